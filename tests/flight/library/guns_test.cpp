/*
 * Fires guns on a simulated range and follows the bullets from the trigger to their end: rate,
 * tracer share, recoil, drag, hits, lifetime and the drawn streak. A gun turns a request into a
 * bullet owned by the projectile controller, which moves the bullets, strikes targets and builds
 * one mesh for all tracers. Bullets are stored in the earth-fixed frame, so positions go through
 * the reference frame before they are compared with the scene. Calling FireProjectile directly
 * skips the request and its rhythm.
 */
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/components/camera.h"
#include "flight/library/gun.h"
#include "flight/library/projectile_controller.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/picture_test.h"

namespace qlor::Physics {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

/// A rifle-calibre gun: 10 g at 800 m/s, from 600 to 1200 shots a minute.
std::shared_ptr<const GunSpec> Rifle(float muzzleVelocity = 800, float rateMin = 600, float rateMax = 1200) {
    // The cartridge is given in millimetres and grams and the barrel in millimetres, while bullets
    // carry kilograms and square metres. The 500 here is the half metre by which a shot starts
    // ahead of the gun.
    return std::make_shared<const GunSpec>(
        GunSpec{.cartridge = {.diameter = 7.8f, .weight = 10, .muzzleVelocity = muzzleVelocity},
                .barrelLength = 500,
                .rateMin = rateMin,
                .rateMax = rateMax});
}

/// π × (3.9 mm)²
constexpr float kRifleArea = 4.77836e-5f;

/// A range in the desert at 34° N, 117° W: the carrier of a gun 2 m ahead of its centre, firing along scene z.
template <class Base>
class RangeTest : public Base {
protected:
    // The arguments go on to the base, so the same range serves the plain engine tests, which pass
    // none, and the picture test, which passes a display.
    template <class... Arguments>
    explicit RangeTest(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...) {
        SceneObject::Create("World").Add<FixedReferenceFrame>().SetFixedOrigin(
            Geoid::WGS84.GeodeticToEcef(-117, 34, 1000));
        projectiles = &SceneObject::Create("Projectiles").Add<ProjectileController>();
        SceneObject& aircraft = SceneObject::Create("Aircraft");
        carrier = &aircraft.Add<RigidBody>({.mass = 1000, .useGravity = false});
        gun = &aircraft.AddChild("Gun", {.position = {0, 0, 2}})
                   .Add<Gun>({.rigidBody = carrier, .gunSpec = Rifle(), .rounds = 100});
    }

    static FixedReferenceFrame& Frame() { return *FixedReferenceFrame::INSTANCE(); }
    // New bullets go to the front of the list. It must hold at least one when this is called.
    const ProjectileController::Bullet& Newest() const { return projectiles->Bullets().front(); }
    float3 ScenePosition(const ProjectileController::Bullet& bullet) const { return Frame().ToScene(bullet.position); }

    ProjectileController* projectiles;
    RigidBody* carrier;
    Gun* gun;
};

class GunsTest : public RangeTest<EngineTest> {
protected:
    /// A plate of 10 kg, 4 m square and 0.5 m thick, across the line of fire.
    static RigidBody& AddPlate(float distance, Layer layer = ProjectileController::kTargetLayer) {
        SceneObject& plate = SceneObject::Create("Plate", {.position = {0, 0, distance}, .layer = layer});
        RigidBody& body = plate.Add<RigidBody>({.mass = 10, .useGravity = false});
        plate.Add<BoxCollider>(float3(4, 4, 0.5f));
        return body;
    }

    /// Asks for a shot in every frame until one is fired, and tells whether it was a tracer.
    bool Shoot() {
        const int rounds = gun->rounds;
        // The gun may still be waiting out its interval, a tenth of a second at its slowest. The
        // limit of 72 frames ends the loop if no shot comes, and the check below then reports it.
        for (int frame = 0; frame < 72 && gun->rounds == rounds; ++frame) {
            gun->fire = true;
            RunFrames(1);
        }
        EXPECT_EQ(gun->rounds, rounds - 1);
        return Newest().tracer;
    }

    int ShotsInASecond() {
        const int rounds = gun->rounds;
        for (int frame = 0; frame < 72; ++frame) {
            // A shot uses up its request, so the request is renewed in every frame to keep the gun
            // firing.
            gun->fire = true;
            RunFrames(1);
        }
        return rounds - gun->rounds;
    }
};

TEST_F(GunsTest, TracersTakeTheirShareOfTheShots) {
    // The counter starts at zero, so the first shot is plain even when all should be tracers. At a
    // ratio of 0.5 the third shot is the first tracer, and then every second one follows.
    const struct {
        float ratio;
        std::vector<bool> tracers;
    } cases[] = {{0.5f, {false, false, true, false, true, false, true, false}},
                 {1, {false, true, true, true, true}},
                 {0, {false, false, false}}};
    for (const auto& [ratio, tracers] : cases) {
        gun->tracerRatio = ratio;
        // Without this reset the share left over from the previous ratio would shift the pattern.
        gun->tracerCounter = 0;
        std::vector<bool> fired;
        fired.reserve(tracers.size());
        for (std::size_t i = 0; i < tracers.size(); ++i) fired.push_back(Shoot());
        EXPECT_EQ(fired, tracers) << ratio;
    }
}

TEST_F(GunsTest, EachRequestFiresOneShotWhileRoundsLast) {
    gun->rounds = 0;
    gun->fire = true;
    RunSeconds(1);
    EXPECT_TRUE(projectiles->Bullets().empty());
    EXPECT_TRUE(gun->fire) << "the request waits";

    gun->rounds = 5;
    // A single frame is enough, because the gun has been idle and the request has been waiting.
    RunFrames(1);
    EXPECT_EQ(projectiles->Bullets().size(), 1);
    EXPECT_FALSE(gun->fire);
    RunSeconds(1);
    EXPECT_EQ(projectiles->Bullets().size(), 1) << "one request, one shot";
    EXPECT_EQ(gun->rounds, 4);
}

TEST_F(GunsTest, FiresAtItsRate) {
    // Equal limits fix the rate, here to ten shots a second; with different limits the count may
    // fall anywhere between the two.
    gun->gunSpec = Rifle(800, 600, 600);
    EXPECT_EQ(ShotsInASecond(), 10);
    gun->gunSpec = Rifle(800, 600, 1200);
    const int shots = ShotsInASecond();
    EXPECT_TRUE(shots >= 10 && shots <= 20) << shots;
    gun->gunSpec = Rifle(800, 1200, 1200);
    RunSeconds(1);
    // Twenty shots in 72 frames are one every 3.6 frames. Rounding each interval up to 4 would
    // give only 18, so the fraction has to carry over to the next shot.
    EXPECT_EQ(ShotsInASecond(), 20) << "after a rest the rhythm starts again";
}

TEST_F(GunsTest, AShotRecoilsAndLeavesWithTheMotionOfTheMuzzle) {
    carrier->SetVelocity({0, 0, 50});
    carrier->SetAngularVelocity({0, 1, 0});
    gun->fire = true;
    // The direct call also clears the request, or the gun would fire again on its next turn.
    gun->FireProjectile(true);
    EXPECT_FALSE(gun->fire);

    const auto& bullet = Newest();
    EXPECT_TRUE(Near(carrier->Velocity(), {0, 0, 50 - 0.01f * 800 / 1000}, 1e-5)) << "8 N s of recoil";
    // The gun sits 2 m ahead of the centre, so turning at 1 rad/s adds 2 m/s sideways. The forward
    // part is 50 + 800: the carrier's speed is taken before the recoil, which would leave 849.992.
    EXPECT_TRUE(Near(bullet.velocity, {2, 0, 850}, 1e-3));
    EXPECT_TRUE(Near(ScenePosition(bullet), {0, 0, 2.5f}, 1e-3)) << "from the end of the barrel";
    EXPECT_FLOAT_EQ(bullet.mass, 0.01f);
    EXPECT_NEAR(bullet.surfaceArea, kRifleArea, 1e-9f);
    EXPECT_TRUE(bullet.tracer);
    EXPECT_EQ(bullet.age, 0);
    EXPECT_NEAR(bullet.airData.density, 1.11f, 0.05f) << "the air at 1000 m";
    EXPECT_GT(bullet.airData.kinematicViscosityCoefficient, 1e-5f);
}

TEST_F(GunsTest, DragSlowsAndGravityPulls) {
    const float3 gravity = PhysicsWorld::Get().gravity * (1.0f / 72);
    const struct { float muzzleVelocity; } cases[] = {{800}, {0}};
    // The second case is a bullet without speed: its drag is zero, and gravity alone has to move
    // it.
    for (const auto [muzzleVelocity] : cases) {
        gun->gunSpec = Rifle(muzzleVelocity);
        carrier->SetVelocity(float3(0));
        gun->FireProjectile(false);
        // The density is read before the frame, as this is the air that the step works with.
        const float density = Newest().airData.density;
        RunFrames(1);
        const float drag = 0.5f * density * muzzleVelocity * muzzleVelocity * kRifleArea * 0.29f / 0.01f;
        const float3 velocity = float3(0, 0, muzzleVelocity - drag / 72) + gravity;
        EXPECT_TRUE(Near(Newest().velocity, velocity, 1e-3)) << muzzleVelocity;
        // The position advances with the velocity already changed in this step, not with the one
        // it had before.
        EXPECT_TRUE(Near(ScenePosition(Newest()), float3(0, 0, 2.5f) + velocity / 72.0f, 1e-3)) << muzzleVelocity;
        // With about 1.11 kg/m³, half the density times 800², the area and the drag coefficient of
        // 0.29, divided by 0.01 kg, comes to about 490.
        if (muzzleVelocity > 0) {
            EXPECT_NEAR(drag, 490, 25) << "m/s² at 800 m/s";
        }
    }
}

TEST_F(GunsTest, ABulletHitsATargetOnceAndFliesOnThroughIt) {
    RigidBody& target = AddPlate(100);
    const RigidBody& bystander = AddPlate(50, Layer::DEFAULT);
    Shoot();
    RunSeconds(0.5);

    // About 740 m/s remain at 100 m.
    EXPECT_THAT(log.Lines(LogLevel::INFO, "Projectile hit"),
                ElementsAre(MatchesRegex("Projectile hit, impact energy 27[0-9][0-9](\\.[0-9]+)?J")));
    // The plate receives the bullet's whole momentum, 7.4 N s, which moves its 10 kg at 0.74 m/s.
    EXPECT_NEAR(target.Velocity().z, 0.01f * 740 / 10, 0.01f);
    EXPECT_TRUE(Near(bystander.Velocity(), float3(0), 0)) << "it is on no target layer";
    ASSERT_EQ(projectiles->Bullets().size(), 1);
    const float3 position = ScenePosition(Newest());
    EXPECT_GT(position.z, 300);
    // Half a second of fall is 1.23 m. Any drift to the side would point to a wrong conversion
    // between the earth-fixed axes and the scene's.
    EXPECT_TRUE(Near(float2(position.x, position.y), {0, -9.81f * 0.5f * 0.5f * 0.5f}, 0.1))
        << "it flies along the scene's axes wherever the origin lies";
}

TEST_F(GunsTest, ABulletGoesAfterThreeSeconds) {
    Shoot();
    RunSeconds(2.9);
    EXPECT_EQ(projectiles->Bullets().size(), 1);
    RunSeconds(0.2);
    EXPECT_TRUE(projectiles->Bullets().empty());
}

/// Fires a tracer in its update, before the projectiles are drawn, so that the tracer has not yet flown.
struct LateTrigger : Component {
    static constexpr int ExecutionOrder = -1;
    void OnUpdate() override {
        // The exchange clears the pointer first, so later frames do not fire again.
        if (gun) std::exchange(gun, nullptr)->FireProjectile(true);
    }
    Gun* gun = nullptr;
};

TEST_F(GunsTest, ATracerIsAStreakThatFacesTheCamera) {
    SceneObject& eye = SceneObject::Create("Eye", {.position = {10, 3, 0}});
    eye.Add<Camera>();
    gun->FireProjectile(true);
    // The reference stays valid over the frames below because the mesh rewrites its vertices in
    // place.
    const auto& vertices = projectiles->TracerMesh().Data().positions;

    for (const float3 place : {float3(10, 3, 0), float3(-40, 0, 0)}) {
        eye.SetPosition(place);
        RunFrames(1);
        const float3 head = ScenePosition(Newest());
        // A streak is as long as one frame's flight. Its first two vertices lie at the head and
        // the other two at the tail.
        const float3 tail = head - Newest().velocity / 72.0f;
        EXPECT_TRUE(Near((vertices[0] + vertices[1]) / 2.0f, head, 1e-3));
        EXPECT_TRUE(Near((vertices[2] + vertices[3]) / 2.0f, tail, 1e-3));
        const float3 across = vertices[0] - head;
        // Half the width is a thousandth of the distance to the camera, so a far tracer does not
        // vanish. The two checks below make the quad lie square to both the flight and the line of
        // sight.
        EXPECT_NEAR(length(across) / distance(head, place), 0.001f, 1e-6f) << "the same width to the eye";
        EXPECT_NEAR(dot(across, head - tail), 0, 1e-3f);
        EXPECT_NEAR(dot(across, head - place), 0, 1e-3f);
        // Unused vertices are all zero, which collapses their quads to nothing.
        EXPECT_TRUE(std::all_of(vertices.begin() + 4, vertices.end(), [](float3 v) { return v == float3(0); }));
    }

    gun->FireProjectile(false);
    // Three bullets are now in the list, newest first: this tracer, the plain shot and the older
    // tracer. The plain shot takes no place in the mesh, so the older tracer starts at vertex 4
    // and vertex 8 is unused.
    SceneObject::Create("Trigger").Add<LateTrigger>().gun = gun;
    RunFrames(1);
    EXPECT_TRUE(Near(vertices[0], ScenePosition(Newest()), 1e-3)) << "a tracer fired this frame has no length yet";
    EXPECT_TRUE(Near(vertices[3], ScenePosition(Newest()), 1e-3));
    EXPECT_FALSE(Near(vertices[4], float3(0), 0)) << "the older tracer";
    EXPECT_TRUE(Near(vertices[8], float3(0), 0)) << "the shot between them is no tracer";
}

TEST_F(GunsTest, AtMost256TracersAreDrawn) {
    SceneObject::Create("Eye", {.position = {10, 0, 0}}).Add<Camera>();
    for (int i = 0; i < 300; ++i) gun->FireProjectile(true);
    RunFrames(1);
    const auto& vertices = projectiles->TracerMesh().Data().positions;
    // At four vertices each, 256 tracers fill 1024, and the 44 beyond them are left out without
    // any error.
    ASSERT_EQ(vertices.size(), 1024);
    EXPECT_TRUE(std::none_of(vertices.begin(), vertices.end(), [](float3 v) { return v == float3(0); }));
}

class TracerPictureTest : public RangeTest<PictureTest> {
protected:
    TracerPictureTest() : RangeTest(SimulatedDisplay{.size = {1280, 720}}) {}
};

TEST_F(TracerPictureTest, ATracerGlowsAcrossTheView) {
    const float3 eye{0, 0, -30};
    SceneObject::Create("Eye", {.position = eye}).Add<Camera>();
    // The gun is turned to fire along x, so the streak crosses the view from left to right.
    gun->Object().SetLocalEulerAngles({0, 90, 0});
    gun->FireProjectile(true);
    const Image picture = Shoot();
    const float3 head = ScenePosition(Newest());
    const float3 tail = head - Newest().velocity / 72.0f;
    const auto column = [&](const float3& point) {
        const float right = std::tan(30 * kDegToRad) * 16 / 9;  // the half width of the view a metre ahead
        // The gun is 32 m from the eye, where the half width of the view is 32.8 m. One frame's
        // flight of 11.1 m therefore covers about 216 of the 1280 columns.
        return 640 + 640 * (point.x - eye.x) / (point.z - eye.z) / right;
    };

    int2 low{picture.width, picture.height}, high{0};
    int glowing = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color32 pixel = picture.At(x, y);
            // Darker pixels count as background, so the bounds below enclose just the visible part
            // of the streak.
            if (pixel.r < 20) continue;
            ++glowing;
            EXPECT_TRUE(pixel.r >= pixel.g && pixel.g >= pixel.b) << "warm, at " << x << ", " << y;
            low = glm::min(low, int2(x, y));
            high = glm::max(high, int2(x, y));
        }
    }
    EXPECT_GT(glowing, 200);
    EXPECT_NEAR(low.x, column(tail), 4);
    EXPECT_NEAR(high.x, column(head), 4);
    EXPECT_LE(high.y - low.y, 2) << "a thin line";
    EXPECT_NEAR(low.y, 360, 2);
    // Ten pixels back from the head lies within the streak even if the end itself is off by the
    // four pixels allowed above.
    EXPECT_GT(picture.At(int(column(head)) - 10, low.y).r, 200) << "bright near the head";
}

}  // namespace
}  // namespace qlor::Physics
