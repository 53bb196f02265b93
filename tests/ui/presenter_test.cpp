/*
 * Checks how a menu is laid on a curved surface, first through the whole application and then on a
 * bare cylinder with a raycaster. The switcher derives the dimensions of the drawn section and of
 * its collider from the panel's size and the display mode. The raycaster sends the pointer's ray
 * to the collider, turns the hit into a canvas position and places a mark there. Drawn section and
 * collider have separate scales, so the tests check both.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "support/application_fixture.h"
#include "ui/surface/cylinder.h"
#include "ui/surface/overlay_camera.h"
#include "ui/surface/ui_cylinder_raycaster.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {
namespace {

using Mode = UiSwitcher::EUiDisplayMode;
using Dimensions = Cylinder::CylinderDimensions;

// Starts the application past its titles and adds an inactive panel of its own to the canvas. The
// panel's fractional width shows where sizes are cut to whole texels and where the exact ratio is
// kept.
class PresenterTest : public ApplicationFixture {
protected:
    PresenterTest() {
        SkipTitles();
        panel = ui->uiCanvas->AddChild("Wide panel", {.active = false});
        panel->Add<CanvasRect>(CanvasRectSettings::Fixed({1200.7f, 800}));
    }

    const Cylinder& Surface() const { return *ui->uiCylinder; }
    float SurfaceHeight() const { return Surface().Object().LocalPosition().y; }
    float ColliderHeight() const { return Surface().meshCollider->Object().LocalPosition().y; }

    Handle<SceneObject> panel;
};

TEST_F(PresenterTest, ShapesTheSurfaceForEachView) {
    // The menu is hidden first so that the next call is not one made while a menu shows. The
    // single warning counted at the end belongs to the last `ShowMenu`.
    ui->HideMenu();
    ui->ShowMenu(Mode::EXTERNAL_VIEW, panel, 0.875f);
    // The texture width is cut, not rounded: 1200.7 gives 1200, where rounding would give 1201.
    EXPECT_EQ(ui->overlayCamera->width, 1200);
    EXPECT_EQ(ui->overlayCamera->height, 800);
    // In order: radius, height, arc length, scale and texture scale. The height follows from the
    // exact panel ratio, 7.5 / 1.500875, or about 4.997.
    const Dimensions drawn{9, 7.5f / (1200.7f / 800), 7.5f, 0.5f, {1, 1}};
    EXPECT_EQ(Surface().RenderDimensions(), drawn);
    // The collider reaches past the picture by the same length both ways: 0.2 x 7.5 = 1.5 across
    // and 0.3002 x 4.997 = 1.5 up.
    EXPECT_EQ(Surface().ColliderDimensions().uvScale, float2(1.2f, 1 + 0.2f * 1200.7f / 800));
    EXPECT_FLOAT_EQ(SurfaceHeight(), 0.875f);
    EXPECT_FLOAT_EQ(ColliderHeight(), 0.875f);
    EXPECT_TRUE(ui->controller->IsActive());

    ui->ToggleDisplay(Mode::COCKPIT_VIEW);
    EXPECT_FLOAT_EQ(Surface().RenderDimensions().scale, 0.055f);
    EXPECT_FLOAT_EQ(Surface().ColliderDimensions().scale, 0.5f) << "hit at the size it is seen";
    // The height shrinks with the drawn scale, 0.875 x 0.055 / 0.5 = 0.09625, so the small near
    // surface lies in the same direction from the origin as the collider.
    EXPECT_FLOAT_EQ(SurfaceHeight(), 0.09625f);
    EXPECT_FLOAT_EQ(ColliderHeight(), 0.875f);
    EXPECT_FALSE(ui->controller->IsActive());
    EXPECT_EQ(ui->uiCamera->clearMode, ClearMode::Nothing);
    EXPECT_TRUE(panel->IsActive());

    // Called while a menu shows, it logs a warning yet still switches: the old panel goes off and
    // the collider returns to height 0.
    ui->ShowMenu(Mode::MAIN_MENU, ui->mainUi, 0);
    EXPECT_EQ(log.Warnings("Ui is already showing"), 1);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FLOAT_EQ(ColliderHeight(), 0) << "the main menu brings the collider back";
    EXPECT_TRUE(ui->planetCamera->IsActive());
}

/// A curved surface with its collider, a canvas 1200 × 800 with nothing on it, and the pointer's mark.
class SurfaceTest : public EngineTest {
protected:
    SurfaceTest() {
        SceneObject& rig = SceneObject::Create("Rig");
        // Surface and collider are siblings under the rig, so either can be moved or scaled
        // without carrying the other along. The mark is a child of the surface, and its expected
        // positions are local to it.
        SceneObject& surface = rig.AddChild("Surface");
        surface.Add<MeshRenderer>();
        auto& overlay = surface.AddChild("Layer").Add<CompositorLayer>({.shape = LayerShape::Cylinder});
        auto& collider = rig.AddChild("Collider").Add<MeshCollider>();
        cylinder = &surface.Add<Cylinder>({overlay, collider});
        mark = &surface.AddChild("Mark");
        SceneObject& canvas = rig.AddChild("Canvas");
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1200, 800}));
        canvas.Add<Canvas>();
        raycaster = &canvas.Add<UiCyliderRaycaster>({*cylinder, *mark});
    }

    // The event is taken by reference because the raycaster writes the canvas position into it,
    // which the tests read afterwards.
    std::vector<PointerHit> Cast(PointerEvent& event) {
        std::vector<PointerHit> hits;
        raycaster->Raycast(event, hits);
        return hits;
    }

    Cylinder* cylinder = nullptr;
    SceneObject* mark = nullptr;
    UiCyliderRaycaster* raycaster = nullptr;
};

TEST_F(SurfaceTest, BuildsTheSectionFromItsDimensions) {
    const MeshData& drawn = cylinder->Object().Get<MeshRenderer>().mesh->Data();
    // 130 vertices are 65 columns of two, and 384 indices are 64 quads of two triangles each.
    ASSERT_EQ(drawn.positions.size(), 130u);
    EXPECT_EQ(drawn.indices.size(), 384u);
    // The first vertex is the lower left corner and the last the upper right. An arc of 1 rad
    // reaches 0.5 rad to either side.
    EXPECT_TRUE(Near(drawn.positions[0], {std::sin(-0.5f) * 9, -2, std::cos(0.5f) * 9}, 1e-5f))
        << "1 rad at 9 m, 4 high";
    EXPECT_TRUE(Near(drawn.positions[129], {std::sin(0.5f) * 9, 2, std::cos(0.5f) * 9}, 1e-5f));
    EXPECT_EQ(drawn.uvs[129], float2(1, 1));

    cylinder->SetRenderDimensions({9, 5, 7.5f, 0.5f});
    // The layer is scaled by half of arc length, height and radius: 7.5, 5 and 9 become 3.75, 2.5
    // and 4.5.
    EXPECT_TRUE(Near(cylinder->overlay->Object().LocalScale(), {3.75f, 2.5f, 4.5f}, 1e-6f));
    EXPECT_EQ(drawn.uvs[129], float2(1, 1)) << "texture coordinates stay";
    // Half the arc spans 7.5 / 9 / 2 = 0.4167 rad, or 23.873 degrees, which is the yaw at the
    // right edge. The top edge lies at 5 / 2 x 0.5 = 1.25.
    const struct {
        float2 uv;
        float3 position;
        float yaw;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0, 4.5f}, 0},
        {{1, 0.5f}, {std::sin(7.5f / 18) * 4.5f, 0, std::cos(7.5f / 18) * 4.5f}, 23.873f},
        {{0.5f, 1}, {0, 1.25f, 4.5f}, 0},
    };
    for (const auto& c : cases) {
        float yaw = 0;
        EXPECT_TRUE(Near(cylinder->RenderDimensions().PositionForUv(c.uv, yaw), c.position, 1e-5f)) << c.uv.x;
        EXPECT_NEAR(yaw, c.yaw, 1e-3f);
    }
}

TEST_F(SurfaceTest, PointsAtTheCanvasThroughTheCollider) {
    cylinder->SetRenderDimensions({9, 5, 7.5f, 0.5f});
    cylinder->SetColliderDimensions({9, 5, 7.5f, 0.5f, {1.2f, 1.3f}});
    RunFrames(1);
    PointerEvent event{.ray = Ray{float3(0), kForward}};
    std::vector<PointerHit> hits = Cast(event);
    ASSERT_EQ(hits.size(), 1u) << "nothing drawn there: the surface itself";
    EXPECT_EQ(hits[0].object.Get(), &cylinder->meshCollider->Object());
    EXPECT_FALSE(hits[0].isGraphic);
    // A ray through the middle of the surface lands in the middle of the canvas: half of 1200 x
    // 800.
    EXPECT_TRUE(Near(event.position, {600, 400}, 0.5f));
    EXPECT_TRUE(mark->IsActive());
    EXPECT_TRUE(Near(mark->LocalPosition(), {0, 0, 4.5f * 0.995f}, 1e-3f)) << "on the surface, a little in front";
    EXPECT_TRUE(Near(mark->LocalScale(), float3(0.125f * 0.5f), 1e-5f));

    cylinder->SetRenderDimensions({9, 5, 7.5f, 0.055f});
    PointerEvent away{.ray = Ray{float3(0), -kForward}};
    EXPECT_TRUE(Cast(away).empty());
    // A missed ray still moves the mark: at this small drawn scale it goes 5 units along the ray,
    // with a fixed size of 0.05.
    EXPECT_TRUE(Near(mark->Position(), -kForward * 5.0f, 1e-4f)) << "parked near in the cockpit";
    EXPECT_TRUE(Near(mark->LocalScale(), float3(0.05f), 1e-6f));

    PointerEvent mouse{.position = {600, 400}};
    EXPECT_TRUE(Cast(mouse).empty()) << "a pointer without a ray";
}

}  // namespace
}  // namespace qlor
