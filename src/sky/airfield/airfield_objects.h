#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace qlor {

class MeshRenderer;
class Mesh;
class QLorTerrain;
class FixedReferenceFrame;

/// The precision approach path indicator: one camera-facing quad per light unit, built once when the component is
/// created from `PapiSpots`, for a shader that grows each quad toward the camera and colours it by the angle between
/// the view and the unit's beam. Each unit gives four coincident vertices at its position in this object's frame,
/// its forward axis (the way it shines, in this frame, scaled as the frames are) as their normal, and corner
/// coordinates (-1, -1), (-1, 1), (1, 1), (1, -1) in the texture coordinates. Moving a unit later changes nothing. The
/// object's `MeshRenderer` takes the mesh; 16-bit indices bound it to 16,383 units.
class PAPI : public Component {
public:
    struct Setup {
        std::vector<Handle<SceneObject>> PapiSpots;
    };
    explicit PAPI(Setup setup) : mSetup(std::move(setup)) {}

    /// The mesh of units at `positions` shining along `directions`, both in the mesh's frame.
    static std::shared_ptr<Mesh> BuildMesh(const std::vector<float3>& positions, const std::vector<float3>& directions);

private:
    void OnCreate() override;
    Setup mSetup;
};

/// Animates a windsock every frame on real time: Gaussian waves that travel along a row of blend shapes, a wobble of
/// its joints from simplex noise, and a slow yaw of its own object. It ignores the flight's wind.
///
/// With n = `windBlendShapeCount`, blend shape `windBlendShapeStart` + i gets 30 times the sum, over the waves, of a
/// bump exp(-(i - mu)²) and its two images a row's length away, so a wave wraps round the row's ends. A wave's centre
/// advances by the frame's time times its `wavelengths` entry at each blend shape, n times a frame, wrapping at n.
class WindSockAnimator : public Component {
public:
    struct Setup {
        Handle<MeshRenderer> skinnedMeshRenderer;
        int windBlendShapeStart = 0;
        int windBlendShapeCount = 0;
        std::vector<Handle<SceneObject>> joints;
        std::vector<float> wavelengths;
    };
    explicit WindSockAnimator(Setup setup) : mSetup(std::move(setup)) {}

    /// exp(-(x - mu)²).
    static float distributionFunction(float x, float mu);

    /// The wave centres, each in [0, n).
    const std::vector<float>& mu() const { return mMu; }

    /// One frame's animation, `dt` seconds after the last one, at `time` seconds of real time.
    void Animate(float dt, float time);

private:
    void OnUpdate() override;
    Setup mSetup;
    std::vector<float> mMu;
};

/// What a scenery is. Before the first frame it tilts its sky by its latitude and turns its stars to a random
/// heading; nothing else reads it.
class SceneryDescriptor : public Component {
public:
    enum class TIME_OF_DAY { DAY = 0, NIGHT = 1 };
    enum class RUNWAY_TYPE { CONCRETE = 0, LAKEBED = 1 };

    struct Setup {
        std::string SceneryName;
        TIME_OF_DAY TimeOfDay = TIME_OF_DAY::DAY;
        RUNWAY_TYPE RunwayType = RUNWAY_TYPE::CONCRETE;
        Handle<MeshRenderer> Glideslope;
        std::vector<Handle<SceneObject>> Runways;
        std::vector<float4> XenonLocations;
        float Latitude = 0, Longitude = 0;  ///< degrees
        float MagneticDeviation = 0;        ///< degrees
        Handle<SceneObject> Sun;
        Handle<SceneObject> Sky;
        Handle<SceneObject> Stars;
    };
    explicit SceneryDescriptor(Setup setup) : setup(std::move(setup)) {}

    Setup setup;

private:
    void OnStart() override;
};

/// The settings of a projection of a point cloud onto the ground, which nothing runs.
class PointcloudToGroundProjector : public Component {
public:
    Handle<SceneObject> pointcloudTransform;
    std::shared_ptr<Mesh> srcPointcloud;
    std::shared_ptr<Mesh> dstPointcloud;
    Handle<FixedReferenceFrame> fixedReference;
    Handle<QLorTerrain> terrain;
    int subdivLevel = 13;
    float searchRadius = 100;
};

}  // namespace qlor
