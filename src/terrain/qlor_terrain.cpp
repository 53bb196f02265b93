/*
 * Runs the planet's ground, sky and sunlight from the engine's callbacks. Initialize picks the
 * flat or curved world and builds the drawing, texture database, tile selection and sky, which the
 * later callbacks use without checking. The fixed step refits the collider under the eye and asks
 * the selection to subdivide, the update continues a running build, and the late update draws the
 * selection's front list. Before a camera renders, its own eye and the sun's shadow map are handed
 * on for the shaders.
 */
#include "terrain/qlor_terrain.h"

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "flight/qlor_time.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/lights/vd_lightsource.h"
#include "sky/lights/vd_shadow_camera.h"
#include "terrain/tile_addressing.h"
#include "terrain/tile_drawing.h"
#include "terrain/tile_selection.h"
#include "terrain/tile_texture_database.h"

namespace qlor {
namespace {

const UniformId kWaterTime = "_WaterTime", kSunlightColor = "_SunlightColor", kAmbientColors = "_AmbientColors",
                kVignetteColor = "_VignetteColor", kShadowmap = "_Shadowmap",
                kWorldToShadowMatrix = "_WorldToShadowMatrix", kCloudClearing = "_CloudClearing";
constexpr float kWaterTimeRatio = 1.7253f;
/// Metres round the airfield without cloud; the clouds thicken to their full cover at twice this. The eye's ray to the
/// runway crosses the clouds' height within it from anywhere on an approach, so that the runway is never hidden.
constexpr float kCloudClearingRadius = 12000;
constexpr float kVignetteExposure = 0.5f;

/// Metres above the flat world's plane where its ground lies under `position` (planet-fixed metres, within `tile`),
/// from the elevation texture of `found`, the tile itself or an ancestor.
double FlatElevationAt(const QLorTerrain::Tile& tile, const double3& position, const Texture& elevation,
                       const QLorTerrain::Tile& found) {
    const double m = FixedReferenceFrame::INSTANCE()->geoid.mercatorSize, n = std::ldexp(1.0, tile.level);
    // The world spans −m to m on both axes, cut into n tiles a side, with row 0 at z = +m, hence
    // the minus. At level 1 (n = 2) x = 0 gives (0 + 1) / 2 · 2 = 1, the left edge of column 1.
    // The tile is subtracted in double, so the float grid keeps its precision.
    const double2 fromTopLeft = (double2(position.x, -position.z) / m + 1.0) / 2.0 * n - double2(tile.column, tile.row);
    const float2 grid = glm::clamp(float2(fromTopLeft), float2(0), float2(1));
    const float2 uv = terrain::FlatTextureCoordinate(grid, terrain::FlatTextureOffsetScale(tile, found));
    return terrain::CollisionMesh::SampleElevation(elevation,
                                                   uv * terrain::elevationBorderScale + terrain::elevationBorderOffset);
}

// Maps light from 0 upward into the range 0 to 1: with exposure 0.5, light 2 gives 1 − exp(−1) ≈
// 0.63. The fourth component goes through too, so a w of 1 comes out as about 0.39.
float4 Exposed(const float4& light, float exposure) {
    return float4(1) - float4(std::exp(-exposure * light.x), std::exp(-exposure * light.y),
                              std::exp(-exposure * light.z), std::exp(-exposure * light.w));
}

}  // namespace

QLorTerrain::QLorTerrain(Handle<SceneObject> sunDirection, Handle<MeshCollider> terrainCollider,
                         std::optional<Path> bundleFolder)
    : sunDirection(std::move(sunDirection)),
      terrainCollider(std::move(terrainCollider)),
      mBundleFolder(std::move(bundleFolder)) {
    SetEnabled(false);
}

QLorTerrain::~QLorTerrain() = default;

QLorTerrain::Tile QLorTerrain::GetTileAt(const double3& fixedPosition, int level) {
    const Handle<FixedReferenceFrame> frame = FixedReferenceFrame::INSTANCE();
    return terrain::GetTileAt(frame->geoid, frame->flat, fixedPosition, level);
}

void QLorTerrain::OnCreate() {
    Singleton<QLorTerrain>::SetINSTANCE(this);
    Initialize();
}

void QLorTerrain::Initialize() {
    if (mInitialized) LogWarning("Terrain is already initialized");
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    mDrawing = std::make_unique<terrain::TileDrawing>(frame.geoid, 2 * renderMeshResolution);
    const char* root = frame.flat ? "terrain/flat" : "terrain/curved";
    mTileTextureDB = mBundleFolder ? terrain::TileTextureDatabase::Create(root, *mBundleFolder)
                                   : terrain::TileTextureDatabase::Create(root);
    mSelection = std::make_unique<terrain::TileSelection>(frame.geoid, frame.flat, this);
    mColliderMesh = terrain::CollisionMesh();
    // The null tile and the false match make the next UpdateCollider build a mesh.
    mColliderTile = Tile::nullTile;
    mColliderTextureBestMatch = false;
    mElevationTexture.reset();
    mSky = std::make_unique<terrain::SkyDrawing>(mSkyMeshParameters);
    // The rest is built, so that the planet is still drawn; but without a collider the wheels have no ground.
    if (!terrainCollider) throw NullReferenceError("The terrain has no terrainCollider: there is no ground to land on");
    mInitialized = true;
}

void QLorTerrain::SetSkyMeshParameters(const SkyMeshParameters& parameters) {
    // Kept even before the sky exists, so that Initialize builds it with them.
    mSkyMeshParameters = parameters;
    if (mSky) mSky->SetMesh(parameters);
}

// The sun's object looks along the rays, so the direction toward the sun is the opposite: forward
// (0, −1, 0) gives (0, 1, 0), a sun overhead. The curved world can't be drawn without a
// sunDirection, as this throws.
float3 QLorTerrain::SunDirectionNow() const {
    if (!sunDirection) throw NullReferenceError("The terrain has no sunDirection to light the planet and the sky by");
    return -sunDirection->Forward();
}

terrain::SkyEye QLorTerrain::SkyEyeNow() const {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    return terrain::SkyEye::At(frame.FixedOrigin(), frame.geoid.dimensions, SunDirectionNow());
}

void QLorTerrain::SampleAtmosphericLightAt(const double3& fixedPosition, const quaternion& fixedToScene,
                                           float3& sunColor) {
    const double3 dims = FixedReferenceFrame::INSTANCE()->geoid.dimensions;
    // Stretching y by dims.x / dims.y turns the ellipsoid into the sphere that Sample expects: the
    // pole (0, dims.y, 0) becomes (0, dims.x, 0). It acts along the planet's own axis, so it has
    // to come before the rotation into scene axes.
    const float3 p = fixedToScene * float3(fixedPosition * double3(1, dims.x / dims.y, 1));
    const float3 sunlight = mLight.Sample(p, SunDirectionNow(), float(dims.x));
    Renderer& renderer = Renderer::Get();
    renderer.globals.SetVector(kSunlightColor, float4(sunlight, 0));
    if (sunLight) sunLight->color = Color{sunlight.x, sunlight.y, sunlight.z, 0};
    std::array<float4, terrain::AtmosphericLight::kFaces> ambient;
    for (int k = 0; k < terrain::AtmosphericLight::kFaces; ++k) ambient[k] = float4(mLight.AmbientColors()[k], 1);
    renderer.globals.SetVectors(kAmbientColors, ambient);
    renderer.globals.SetVector(kVignetteColor, Exposed(ambient[terrain::AtmosphericLight::kPlusZ], kVignetteExposure));
    sunColor = mLight.SunAndAmbient();
}

const double3& QLorTerrain::currentSubdivisionOrigin() const { return mSelection->currentSubdivisionOrigin(); }

const terrain::TileRenderList& QLorTerrain::TileRenderList() const { return mSelection->FrontList(); }

void QLorTerrain::OnEnable() { Camera::AnyPreRender().Add({this, &QLorTerrain::CustomPreRender}); }

// Has to name the same object and method as OnEnable, or the event would keep calling a disabled
// terrain.
void QLorTerrain::OnDisable() { Camera::AnyPreRender().Remove({this, &QLorTerrain::CustomPreRender}); }

void QLorTerrain::OnFixedStep() {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    const double3 eye = frame.FixedOrigin();
    // An unplaced frame: no step work at all.
    if (eye == double3(0)) return;
    if (drawTiles) mDrawing->SetMeshSize(2 * renderMeshResolution);
    // Stands before the bundle check, so that the sky is prepared while the tiles' textures are
    // still being read.
    if (useComputeShaders && !frame.flat) mSky->PrerenderSky(SkyEyeNow(), maxSkyGroups);
    // Until every bundle is read a tile would find no texture, and the ground none of its height.
    if (!drawTiles || !mTileTextureDB->AssetBundlesLoaded()) return;
    UpdateCollider(eye);
    mSelection->Subdivide(eye, {.seedRadius = seedRadius,
                                .subdivideOnCoroutine = subdivideOnCoroutine,
                                .maxTilesPerFrame = maxTilesPerFrame,
                                .forceTextureLoad = forceTextureLoad});
}

QLorTerrain::Tile QLorTerrain::ColliderTileAt(const double3& eye) const {
    // One level deeper halves the tile's side, so a resolution of 8 gets a smaller collider tile
    // than 7, which stays at level 12.
    return GetTileAt(eye, renderMeshResolution > 7 ? 13 : 12);
}

void QLorTerrain::UpdateCollider(const double3& eye) {
    if (!terrainCollider) return;
    const Tile tile = ColliderTileAt(eye);
    // The same tile is rebuilt step after step until the database reports its best match, because
    // an earlier mesh may rest on an ancestor's coarser elevation. After that, a rebuild waits for
    // the eye to enter another tile.
    if (tile == mColliderTile && mColliderTextureBestMatch) return;
    mColliderTile = tile;
    // The vertices are measured from this point and ApplyCollider puts the node there, so it keeps
    // its value until the next rebuild, however far the eye moves.
    mColliderOrigin = eye;
    UpdateCollisionMesh(tile, mColliderOrigin, mColliderTextureBestMatch, false);
    ApplyCollider();
}

void QLorTerrain::UpdateCollisionMesh(const Tile& tile, const double3& origin, bool& elevationBestMatch,
                                      bool forceTextureLoad) {
    Tile found = Tile::nullTile;
    bool bestMatch = true;
    // A null texture is allowed: the flat ground then lies at height 0, and the curved mesh is
    // given a null elevation. `found` receives the tile whose texture it is, which may be an
    // ancestor of `tile`.
    auto texture = mTileTextureDB->GetTextureForTile(terrain::TileTextureType::ELEVATION, tile, found, bestMatch,
                                                     forceTextureLoad);
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    if (frame.flat) {
        // A level plane at the height of the ground under the origin.
        const double height = texture ? FlatElevationAt(tile, origin, *texture, found) : 0.0;
        mColliderMesh.UpdateLevel(frame.geoid.mercatorSize, tile, origin, height);
    } else {
        mColliderMesh.Update(frame.geoid.dimensions, tile, origin, texture.get(), found);
    }
    mElevationTexture = std::move(texture);
    elevationBestMatch = bestMatch;
}

// Builds a mesh on demand for a caller that keeps its own tile: `colliderTile` is the memory
// between calls, and false means the position is still within it and nothing was built. The
// texture load is forced, and the result stays in mColliderMesh without being handed to the
// collider.
bool QLorTerrain::UpdateColliderMesh(const float3& colliderScenePosition, Tile& colliderTile, int subdivLevel) {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    const Tile tile = GetTileAt(frame.ToFixed(colliderScenePosition), subdivLevel);
    if (tile == colliderTile) return false;
    colliderTile = tile;
    mColliderMesh = terrain::CollisionMesh();
    bool discarded = false;
    UpdateCollisionMesh(tile, frame.FixedOrigin(), discarded, true);
    return true;
}

void QLorTerrain::ApplyCollider() {
    // A refused mesh is logged and the step goes on, so the shown mesh and the node still move to
    // the new tile.
    try {
        terrainCollider->SetMesh(mColliderMesh.Vertices(), mColliderMesh.Indices());
    } catch (const std::exception& error) {
        LogError("The terrain's collider refused its mesh: {0}", error);
    }
    if (auto* shown = terrainCollider->Object().Find<MeshRenderer>()) {
        if (!shown->mesh) shown->mesh = std::make_shared<Mesh>();
        MeshData& data = shown->mesh->Edit();
        data.positions.assign(mColliderMesh.Vertices().begin(), mColliderMesh.Vertices().end());
        data.indices.assign(mColliderMesh.Indices().begin(), mColliderMesh.Indices().end());
        data.RecalculateNormals();
        shown->mesh->RecalculateBounds();
    }
    if (auto* node = terrainCollider->Object().Find<FixedPositionNode>()) {
        // The vertices lie along the planet's axes, so the node needs no rotation, and its
        // position has to be the origin the mesh was built from: any other would shift the ground
        // by the difference. The lock is lifted just for this move.
        node->lockFixedPosition = false;
        node->SetFixedRotation(kNoRotation);
        node->SetFixedPosition(mColliderOrigin);
        node->lockFixedPosition = true;
    }
}

void QLorTerrain::OnUpdate() {
    if (!mSelection->BuildRunning()) return;
    mSelection->ContinueBuild({.seedRadius = seedRadius,
                               .subdivideOnCoroutine = subdivideOnCoroutine,
                               .maxTilesPerFrame = maxTilesPerFrame,
                               .forceTextureLoad = forceTextureLoad});
}

void QLorTerrain::OnLateUpdate() {
    const float t = QLorTime::SimulatedTime();
    Renderer::Get().globals.SetVector(kWaterTime, float4(t, kWaterTimeRatio * t, 0, 0));
    // The flat world has no sky.
    if (FixedReferenceFrame::INSTANCE()->flat) {
        // The flat world goes through FlatRender whatever useComputeShaders says, and needs no
        // sunDirection.
        if (drawTiles) mDrawing->FlatRender(mSelection->FrontList(), DrawnFrame());
        return;
    }
    if (useComputeShaders) {
        mSky->RenderSkyProcedural(SkyEyeNow(), Object().layer);
    } else {
        mSky->RenderSky(SkyEyeNow(), Object().layer);
    }
    if (drawTiles) Render();
}

terrain::TileDrawing::Frame QLorTerrain::DrawnFrame() const {
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    // The flat world's ground is lit from overhead when no sun is given.
    const bool overhead = frame.flat && !sunDirection;
    // The tiles are listed relative to the subdivision origin, and the translation makes up for
    // the distance between it and the frame's present origin. At 6,400,000 m from the centre a
    // float steps by 0.5 m, so the two are subtracted as doubles and the small difference is
    // narrowed afterwards.
    return {.fixedToScene = frame.fixedToSceneRotation,
            .translation = frame.fixedToSceneRotation * float3(currentSubdivisionOrigin() - frame.FixedOrigin()),
            .sunDirection = overhead ? float3(0, 1, 0) : SunDirectionNow(),
            .moonDirection = moonDirection ? -moonDirection->Forward() : float3(0, 1, 0),
            .layer = Object().layer,
            .sunLit = sunLight && sunLight->IsRunning(),
            .sunShadow = sunShadowCamera && sunShadowCamera->IsRunning(),
            .sunShadowCameraOn = sunShadowCamera && sunShadowCamera->isShadowCamActive(),
            .shadowMatrix = sunShadowCamera ? sunShadowCamera->shadowMatrix : float4x4(1),
            .chooseVariants = enableShaderVariants};
}

void QLorTerrain::Render() {
    const double3 dims = FixedReferenceFrame::INSTANCE()->geoid.dimensions;
    // The place is scaled from the ellipsoid to the sphere and kept as a unit vector, with the
    // clearing's radius in w. Without a place the vector still has unit length and the radius is
    // 0.
    Renderer::Get().globals.SetVector(
        kCloudClearing, cloudClearing
                            ? float4(glm::normalize(float3(*cloudClearing * dims.x / dims)), kCloudClearingRadius)
                            : float4(0, 1, 0, 0));
    const terrain::TileDrawing::Frame drawn = DrawnFrame();
    if (useComputeShaders) {
        mDrawing->CurvedRenderProcedural(mSelection->FrontList(), drawn);
    } else {
        mDrawing->CurvedRender(mSelection->FrontList(), drawn);
    }
}

void QLorTerrain::CustomPreRender(Camera& camera) {
    // The event covers any camera, so one that does not draw this layer is passed over before the
    // shared eye is overwritten.
    if (!HasLayer(camera.cullingMask, Object().layer)) return;
    const FixedReferenceFrame& frame = *FixedReferenceFrame::INSTANCE();
    const double3 dims = frame.geoid.dimensions;
    const double3 eye = frame.ToFixed(camera.Object().Position());
    // Over the flat world's plane the air is that over a sphere of the equator's radius, with the eye straight above
    // its centre at the eye's height.
    const double3 scaled = frame.flat ? double3(0, dims.x + eye.y, 0) : eye * dims.x / dims;
    mDrawing->SetEye(float3(scaled), useComputeShaders);
    // The light manager aims the sun's camera late in the frame, after the tiles were listed.
    if (sunShadowCamera && sunShadowCamera->shadowMap) {
        Renderer::Get().globals.SetTexture(kShadowmap, sunShadowCamera->shadowMap);
        Renderer::Get().globals.SetMatrix(kWorldToShadowMatrix, sunShadowCamera->shadowMatrix);
    }
}

void QLorTerrain::OnDestroy() {
    // The lists go with the selection, and with them every record's compute data.
    mSelection.reset();
    mDrawing.reset();
    mSky.reset();
}

// On a miss match.texture stays null, so callers can test the pointer: no wrapper is made round a
// null texture.
terrain::TextureMatch QLorTerrain::FindTexture(terrain::TileTextureType type, const Tile& tile, bool forceLoad) {
    terrain::TextureMatch match;
    auto texture = mTileTextureDB->GetTextureForTile(type, tile, match.found, match.bestMatch, forceLoad);
    if (texture) match.texture = std::make_shared<const terrain::TileTexture>(std::move(texture));
    return match;
}

// The procedural draw works from data prepared per record, so it is made as the tile is listed;
// with compute shaders off the record is left as it is.
void QLorTerrain::OnTileListed(terrain::TileRenderData& record) {
    if (useComputeShaders) mDrawing->PreRenderTile(record);
}

}  // namespace qlor
