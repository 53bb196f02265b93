/*
 * Switches decals on and off and reads back what they leave in the renderer's globals: a keyword,
 * textures, a matrix and a stencil setting. The globals are shared, so results turn on which
 * decals are enabled and in what order they were added. Decals given no type publish under the
 * runway markings' names, so two of them write to the same entries.
 */
#include "terrain/terrain_decal.h"

#include "engine/render/renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using Type = TerrainDecal::TerrainDecalType;

struct TerrainDecalTest : EngineTest {
    static std::shared_ptr<Texture> Picture() {
        return std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255),
                                         TextureOptions{.format = TextureFormat::Rgba8});
    }
    // The z of `scale` is only a start: the decal sets its box's depth from nearEnd and farEnd,
    // while x and y stay as passed.
    static TerrainDecal& AddDecal(const char* name, TerrainDecal::Setup setup, float3 scale = float3(1)) {
        SceneObject& object = SceneObject::Create(name);
        object.SetLocalScale(scale);
        return object.Add<TerrainDecal>(std::move(setup));
    }
    static bool Crisscross() { return Renderer::Get().globalKeywords.Has(TerrainDecal::kCrisscrossKeyword); }
    PropertyBlock& globals = Renderer::Get().globals;
};

TEST_F(TerrainDecalTest, TheCrisscrossKeywordIsOnWhileAnyCrisscrossDecalIsEnabled) {
    TerrainDecal& runway = AddDecal("runway", {.decalTexture = Picture()});
    EXPECT_FALSE(Crisscross());
    TerrainDecal& first = AddDecal("first", {.decalType = Type::XenonCrisscross, .decalTexture = Picture()});
    TerrainDecal& second = AddDecal("second", {.decalType = Type::XenonCrisscross, .decalTexture = Picture()});
    EXPECT_TRUE(Crisscross());
    EXPECT_EQ(TerrainDecal::crisscrossActive(), 2);
    first.SetEnabled(false);
    EXPECT_TRUE(Crisscross());
    // Switching a runway decal off and on must not touch the count, which stays at the 1 that
    // `second` holds.
    runway.SetEnabled(false);
    runway.SetEnabled(true);
    EXPECT_EQ(TerrainDecal::crisscrossActive(), 1);
    second.SetEnabled(false);
    EXPECT_FALSE(Crisscross());
    first.SetEnabled(true);
    EXPECT_TRUE(Crisscross());
    first.SetEnabled(false);
}

TEST_F(TerrainDecalTest, PublishesItsPicturesByTypeAndItsBoxAsTheWorldToDecalMatrix) {
    const auto markings = Picture(), detail = Picture(), other = Picture();
    TerrainDecal& decal = AddDecal("runway", {.decalTexture = markings, .tileTexture = detail}, {91, 4572, 1});
    EXPECT_EQ(decal.Object().LocalPosition().z, 0);
    EXPECT_EQ(decal.Object().LocalScale(), float3(91, 4572, 8000));
    EXPECT_EQ(globals.GetTexture("_RunwayMarkingsDecalTexture"), markings);
    EXPECT_EQ(globals.GetTexture("_RunwayMarkingsDecalTileTexture"), detail);
    EXPECT_EQ(TerrainDecal::decalMatrixUniforms()[1].Name(), "_WorldToXenonCrisscrossDecalMatrix");

    // A decal without a tile texture leaves the last one.
    TerrainDecal& later = AddDecal("later", {.decalTexture = other, .nearEnd = -10, .farEnd = 30});
    // The box runs from -10 to 30, so its centre is (-10 + 30) / 2 = 10 and its depth 30 - (-10) =
    // 40.
    EXPECT_EQ(later.Object().LocalPosition().z, 10);
    EXPECT_EQ(later.Object().LocalScale().z, 40);
    EXPECT_EQ(globals.GetTexture("_RunwayMarkingsDecalTexture"), other);
    EXPECT_EQ(globals.GetTexture("_RunwayMarkingsDecalTileTexture"), detail);
    later.SetEnabled(false);

    decal.Object().SetPosition({100, 5, -200});
    RunFrames(1);
    const float4x4 toDecal = globals.GetMatrix("_WorldToRunwayMarkingsDecalMatrix");
    // Half of 91 is 45.5 and half of 4572 is 2286, so this point is on the box's edge in x and y;
    // the matrix takes the box to -0.5 to 0.5 whatever its size.
    const float4 corner = toDecal * float4(100 + 45.5f, 5 + 2286, -200, 1);
    EXPECT_NEAR(corner.x, 0.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 0.5f, 1e-5f);
}

TEST_F(TerrainDecalTest, TheStencilUtilitySetsNotEqualWhileEnabledAndAlwaysOtherwise) {
    PlanetCameraStencilUtil& stencil = SceneObject::Create("stencil").Add<PlanetCameraStencilUtil>();
    // The second turn shows that enabling again writes the 6 back, not just the first enabling.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(globals.GetInt("_SceneryStencilComp"), 6);
        stencil.SetEnabled(false);
        EXPECT_EQ(globals.GetInt("_SceneryStencilComp"), 8);
        stencil.SetEnabled(true);
    }
}

}  // namespace
}  // namespace qlor
