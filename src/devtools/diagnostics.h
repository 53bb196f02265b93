#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace qlor {

/// Checks by sampling that a uniform solid ellipsoid pulls an outside point like a point mass at its centre. The field
/// is in units of G times the mass, so a ball of radius 1 pulls the point (2, 0, 0) with 1 / 2² = 0.25. From the first
/// frame on it takes a million samples a frame and logs the ratio of that reference to the mean pull after each
/// million, which tends to 1. It runs until the scene ends.
class GravityTest : public Component {
public:
    /// The ellipsoid's semi-axes, and the point that it pulls; scene units.
    float3 dim{1, 1, 1};
    float3 pos{2, 0, 0};
    /// 1 / |pos|², once the first frame has begun.
    double gRef = 0;
    /// Kept from an earlier form of the check, which counted lattice points; unused.
    int num = 0;
    float g = 0;
    static constexpr double G = 6.674083e-11;
    static constexpr double m = 5.9722e24;
    static constexpr int lattice = 1000;

    static constexpr std::int64_t kBatch = 1'000'000;

    /// The samples taken so far, and the mean pull over them (zero before the first).
    std::int64_t SampleCount() const { return mCount; }
    double3 MeanPull() const { return mCount ? mSum / static_cast<double>(mCount) : double3(0); }

private:
    void OnStart() override;
    Task<> Sample();
    void TakeSample();
    /// A uniform number in [0, 1) from a 32-bit xorshift.
    float Draw();

    double3 mSum{0};
    std::int64_t mCount = 0;  // 64 bits: a 32-bit count would overflow after 2147 frames
    std::uint32_t mState = 270'369;
};

/// Logs how many sub-meshes and blend shapes the mesh of its object's MeshRenderer has, before the first frame.
class AnalyzeMesh : public Component {
private:
    void OnStart() override;
};

/// Logs, before the first frame, one line for each running component of the scene, with its object's name and the full
/// name of its class, and whether it resets with a flight (IReinitializable). Hidden objects are left out.
class DumpBehaviours : public Component {
private:
    void OnStart() override;
};

}  // namespace qlor
