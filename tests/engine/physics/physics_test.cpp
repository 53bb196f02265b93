/*
 * Checks body motion, ray casts and contact reports against values worked out by hand. The first
 * test steps the world directly for exact numbers, while the falling crate runs through whole
 * engine frames. Colliders are moved after creation, so the queries must follow the objects'
 * current places.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

struct PhysicsTest : EngineTest {
    /// A kilometre square that faces up.
    static MeshCollider& AddGround(const Placement& placement = {}) {
        // Clockwise seen from above, which makes the upper side the front. Texture coordinates run
        // with x and z, so x = 250 gives 0.75.
        const float3 corners[] = {{-500, 0, -500}, {-500, 0, 500}, {500, 0, 500}, {500, 0, -500}};
        const float2 coords[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        MeshCollider& ground = SceneObject::Create("ground", placement).Add<MeshCollider>();
        ground.SetMesh(corners, indices, coords);
        return ground;
    }

    PhysicsWorld& world = PhysicsWorld::Get();
};

TEST_F(PhysicsTest, ForcesActForOneStepInTheBodysCurrentPose) {
    RigidBody& body = SceneObject::Create("body").Add<RigidBody>({.mass = 2, .useGravity = false});
    body.SetInertiaTensor({4, 100, 100});
    body.Object().SetScenePose({{0, 5, 0}, FromEuler(0, 90, 0)});
    body.AddForceAtPoint({0, -8, 0}, body.Object().PointToScene(kForward));
    world.Step(0.01f);
    world.Step(0.01f);
    // -8 / 2 * 0.01 = -0.04, unchanged by the second step because the force is spent after the
    // first.
    EXPECT_TRUE(Near(body.Velocity(), {0, -0.04f, 0}));
    // The torque of 8 about the body's own x axis meets the inertia of 4: 8 / 4 * 0.01 = 0.02.
    // Using scene axes would meet 100 instead.
    EXPECT_TRUE(Near(body.Object().DirectionToLocal(body.AngularVelocity()), {0.02f, 0, 0}));
    // Velocity changes before position, so both steps move the body by 0.0004.
    EXPECT_TRUE(Near(body.Object().Position(), {0, 4.9992f, 0}));
    EXPECT_NEAR(body.PointVelocity(body.Object().PointToScene(kForward)).y, -0.06f, 1e-4);
}

TEST_F(PhysicsTest, RaysFindTheNearestFrontFaceOnTheirLayers) {
    MeshCollider& ground = AddGround({.layer = Layer{3}});
    BoxCollider& box = SceneObject::Create("box", {.position = {250, 1, 0}, .scale = float3(2)}).Add<BoxCollider>();
    const Ray down{{250, 100, 0}, -kUp};
    EXPECT_EQ(world.Raycast(down, 1e9f)->collider, &box);
    EXPECT_NEAR(world.Raycast(down, 1e9f)->distance, 98, 0.01);

    ground.Object().SetPosition({0, -1, 0});
    const auto hit = world.Raycast(down, 1e9f, MaskOf(Layer{3}));
    EXPECT_NEAR(hit->distance, 101, 1e-4);
    EXPECT_TRUE(Near(hit->normal, kUp));
    EXPECT_TRUE(Near(hit->textureCoord, {0.75f, 0.5f}));
    // The ground is 101 away, just out of reach.
    EXPECT_FALSE(ground.Raycast(down, 100));
    // Only 8 away, but seen from behind.
    EXPECT_FALSE(ground.Raycast({{0, -9, 0}, kUp}, 100));
    ground.SetEnabled(false);
    EXPECT_FALSE(ground.Raycast(down, 1e9f));
}

TEST_F(PhysicsTest, AFallingBodyReportsItsFirstContactAndComesToRest) {
    struct Feeler : Component {
        void OnContact(const Contact& contact) override { contacts.push_back(contact); }
        std::vector<Contact> contacts;
    };
    MeshCollider& ground = AddGround({.position = {0, 50, 0}});
    SceneObject& crate = SceneObject::Create("crate", {.position = {0, 2, 0}});
    crate.Add<RigidBody>();
    // This sphere stays clear of the ground, so the first contact must name the box on the child.
    crate.Add<SphereCollider>(0.1f, float3(0, 1, 0));
    BoxCollider& base = crate.AddChild("base").Add<BoxCollider>();
    const auto& contacts = crate.Add<Feeler>().contacts;
    ground.Object().SetPosition(float3(0));
    RunSeconds(3);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.03);
    ASSERT_FALSE(contacts.empty());
    // Resting contact is not reported step after step; the margin allows for small bounces.
    EXPECT_LT(contacts.size(), 4);
    EXPECT_EQ(contacts[0].own, &base);
    EXPECT_EQ(contacts[0].other, &ground);
}

}  // namespace
}  // namespace qlor
