/*
 * Checks the built vehicle's model against the airframe data: its triangle count, overall size,
 * tyres, gear doors and elevon hinges. The fixture loads the airframe, builds the vehicle from it,
 * and gives the tests helpers that gather a part's vertices in the root object's frame and find
 * their extent along one axis. In that frame x runs to starboard, y up and z forward. Vertices are
 * read through the current transforms, so a test that moves a part must gather them again.
 */
#include <gtest/gtest.h>

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/gear_control.h"
#include "scenes/vehicle/vehicle.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

/// The orbiter as the game builds it, dressed in its baked model.
class VehicleModelTest : public SettingsTest {
protected:
    VehicleModelTest() : airframe(Airframe::Load()), vehicle(BuildVehicle(airframe)) {}

    /// The vertices of the model part on `object`, in body axes as the vehicle stands now.
    std::vector<float3> BodyVertices(SceneObject& object) const {
        // Each vertex goes from its mesh to the scene and from there into the root's frame, so the
        // result includes the part's present rotation but not where the vehicle stands in the
        // scene. Blend shapes are not applied, as the points come from the mesh data itself.
        std::vector<float3> points;
        for (const MeshRenderer* renderer : object.FindAllInTree<MeshRenderer>(Hidden::INCLUDE)) {
            for (const float3& p : renderer->mesh->Data().positions)
                points.push_back(vehicle.root->PointToLocal(renderer->Object().PointToScene(p)));
        }
        return points;
    }
    // The projection compares a single coordinate but yields the whole point, hence the second
    // [axis]. The points must not be empty, since std::ranges::min has no result for an empty
    // range.
    static float Lowest(const std::vector<float3>& points, int axis) {
        return std::ranges::min(points, {}, [axis](const float3& p) { return p[axis]; })[axis];
    }
    static float Highest(const std::vector<float3>& points, int axis) {
        return std::ranges::max(points, {}, [axis](const float3& p) { return p[axis]; })[axis];
    }

    // Declared before the vehicle because members are initialised in order of declaration and
    // BuildVehicle reads this one.
    Airframe airframe;
    Vehicle vehicle;
};

TEST_F(VehicleModelTest, IsWithinItsTriangleBudgetAndWearsEveryPart) {
    size_t triangles = 0;
    for (const MeshRenderer* renderer : vehicle.root->FindAllInTree<MeshRenderer>(Hidden::INCLUDE)) {
        // An assertion that ends the test, since the next line dereferences the mesh.
        ASSERT_TRUE(renderer->mesh) << renderer->Object().name;
        triangles += renderer->mesh->Data().indices.size() / 3;
    }
    EXPECT_LT(triangles, 40000u);
    for (const Handle<SceneObject>& part :
         {vehicle.LeftElevon, vehicle.RightElevon, vehicle.LeftRudder, vehicle.RightRudder, vehicle.BodyFlap})
        EXPECT_FALSE(part->FindAllInTree<MeshRenderer>().empty()) << part->name;
    // The chute's code and its mesh must agree on the number of shapes, so a canopy baked with
    // another count fails here.
    const Mesh& canopy = *vehicle.root->Child("ChuteMount").Child("Chute").Get<MeshRenderer>().mesh;
    EXPECT_EQ(canopy.Data().blendShapes.size(), size_t(ChuteBehaviour::kShapeCount));
    EXPECT_GT(canopy.Data().indices.size(), 0u);
}

TEST_F(VehicleModelTest, SpansAboutThirtySevenByTwentyFourMetres) {
    const std::vector<float3> hull = BodyVertices(vehicle.root->Child("Hull model"));
    EXPECT_NEAR(Highest(hull, 2) - Lowest(hull, 2), 37, 1.5f);
    EXPECT_NEAR(Highest(hull, 0) - Lowest(hull, 0), 24, 0.5f);
}

TEST_F(VehicleModelTest, ItsTyresHaveTheWheelsRadius) {
    const GearControl& gear = *vehicle.root->Child("Gear").Find<GearControl>();
    // The rows hold references into the gear control and the airframe, so both must outlive the
    // table.
    const struct {
        const Handle<SceneObject>& strut;
        const Airframe::Leg& leg;
    } legs[] = {{gear.noseGearStrut, airframe.nose},
                {gear.leftMainGearStrut, airframe.leftMain},
                {gear.rightMainGearStrut, airframe.rightMain}};
    for (const auto& [strut, leg] : legs) {
        SceneObject& wheel = strut->Child("Axle").Child("Suspension").Child("Wheel");
        const float axle = vehicle.root->PointToLocal(wheel.Position()).y;
        // The lowest vertex of the tyre must lie one wheel radius below the axle, to within 2 cm,
        // with both heights taken in the root's frame.
        EXPECT_NEAR(Lowest(BodyVertices(wheel), 1), axle - leg.wheel.radius, 0.02f) << strut->name;
        EXPECT_NEAR(axle, leg.mount.y, 1e-4f);
    }
}

TEST_F(VehicleModelTest, ClosedDoorsLieFlushUnderTheHull) {
    GearControl& gear = *vehicle.root->Child("Gear").Find<GearControl>();
    gear.NoseGearPosition = gear.MainGearLeftPosition = gear.MainGearRightPosition = 0;
    // The positions set above reach the doors only when a frame runs, so the measurement has to
    // come after it.
    RunFrames(1);
    for (const Handle<SceneObject>& door :
         {gear.noseGearLeftDoor, gear.noseGearRightDoor, gear.leftMainGearDoor, gear.rightMainGearDoor}) {
        const std::vector<float3> points = BodyVertices(*door);
        // A door hanging open would span much more than 12 cm in height, so a small span shows
        // that it lies flat.
        EXPECT_LT(Highest(points, 1) - Lowest(points, 1), 0.12f) << door->name;
        EXPECT_LT(Highest(points, 1), door->LocalPosition().y + 0.01f) << door->name;
    }
}

TEST_F(VehicleModelTest, TheElevonsHingeAtTheirObjects) {
    for (const Handle<SceneObject>& elevon : {vehicle.LeftElevon, vehicle.RightElevon}) {
        const std::vector<float3> points = BodyVertices(*elevon);
        // The foremost vertex must lie at the object's own origin, because the elevon turns about
        // that origin.
        EXPECT_NEAR(Highest(points, 2), elevon->LocalPosition().z, 0.1f) << elevon->name;
        // A right roll raises the starboard ("left") elevon.
        EXPECT_EQ(Lowest(points, 0) > 0, elevon == vehicle.LeftElevon) << elevon->name;
        // A positive deflection raises the trailing edge, as it does for the aerodynamic sections.
        const auto trailingEdgeHeight = [&] {
            // Gathered afresh at each call, so that the second call sees the deflected elevon. The
            // rearmost vertex has the smallest z.
            const std::vector<float3> now = BodyVertices(*elevon);
            return std::ranges::min(now, {}, [](const float3& p) { return p.z; }).y;
        };
        const float level = trailingEdgeHeight();
        // Ten degrees raise a point by about 0.17 m for each metre behind the hinge, so a rise of
        // 0.2 m needs a trailing edge some 1.2 m back.
        elevon->SetLocalEulerAngles({10, 0, 0});
        EXPECT_GT(trailingEdgeHeight(), level + 0.2f) << elevon->name;
    }
}

}  // namespace
}  // namespace qlor
