#include "engine/canvas/canvas_rect.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "support/application_fixture.h"
#include "ui/surface/cylinder.h"
#include "ui/surface/overlay_camera.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {
namespace {

using Mode = UiSwitcher::EUiDisplayMode;
using Dimensions = Cylinder::CylinderDimensions;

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
    ui->HideMenu();
    ui->ShowMenu(Mode::EXTERNAL_VIEW, panel, 0.875f);
    EXPECT_EQ(ui->overlayCamera->width, 1200);
    EXPECT_EQ(ui->overlayCamera->height, 800);
    const Dimensions drawn{9, 7.5f / (1200.7f / 800), 7.5f, 0.5f, {1, 1}};
    EXPECT_EQ(Surface().RenderDimensions(), drawn);
    EXPECT_EQ(Surface().ColliderDimensions().uvScale, float2(1.2f, 1 + 0.2f * 1200.7f / 800));
    EXPECT_FLOAT_EQ(SurfaceHeight(), 0.875f);
    EXPECT_FLOAT_EQ(ColliderHeight(), 0.875f);
    EXPECT_TRUE(ui->controller->IsActive());

    ui->ToggleDisplay(Mode::COCKPIT_VIEW);
    EXPECT_FLOAT_EQ(Surface().RenderDimensions().scale, 0.055f);
    EXPECT_FLOAT_EQ(Surface().ColliderDimensions().scale, 0.5f) << "hit at the size it is seen";
    EXPECT_FLOAT_EQ(SurfaceHeight(), 0.09625f);
    EXPECT_FLOAT_EQ(ColliderHeight(), 0.875f);
    EXPECT_FALSE(ui->controller->IsActive());
    EXPECT_EQ(ui->uiCamera->clearMode, ClearMode::Nothing);
    EXPECT_TRUE(panel->IsActive());

    ui->ShowMenu(Mode::MAIN_MENU, ui->mainUi, 0);
    EXPECT_EQ(log.Warnings("Ui is already showing"), 1);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FLOAT_EQ(ColliderHeight(), 0) << "the main menu brings the collider back";
    EXPECT_TRUE(ui->planetCamera->IsActive());
}

}  // namespace
}  // namespace qlor
