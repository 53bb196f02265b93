/*
 * Checks that the compositor layer and the cylinder's mesh share one material, and that its main
 * texture is the layer's own picture, so both ways of showing the menus agree.
 */
#include "engine/render/components/compositor_layer.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "support/application_fixture.h"
#include "ui/surface/cylinder.h"
#include "ui/surface/overlay_camera.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {
namespace {

using MenuSurfaceTest = ApplicationFixture;

TEST_F(MenuSurfaceTest, OneMaterialShowsTheMenusOnTheLayerAndOnTheMesh) {
    SkipTitles();
    RunSeconds(1);
    const CompositorLayer& layer = *ui->uiCylinder->overlay;
    const std::shared_ptr<Material> material = layer.material;
    ASSERT_TRUE(material);
    EXPECT_EQ(ui->uiCylinder->Object().Get<MeshRenderer>().materials, std::vector{material});
    // Without this check two null textures would compare equal on the next line and prove nothing.
    ASSERT_TRUE(layer.texture) << "the menus are shown";
    EXPECT_EQ(material->GetTexture(kMainTexture), layer.texture) << "the mesh shows the same picture";
}

}  // namespace
}  // namespace qlor
