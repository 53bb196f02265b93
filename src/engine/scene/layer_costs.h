#pragma once

#include <array>
#include <chrono>

#include "engine/scene/layers.h"

namespace qlor {

/// What each layer of the scene costs the main thread, gathered only while `enabled`, so that a part of the scene
/// that keeps to its own layers can be measured apart from the rest. A component's frame callbacks count to its
/// object's layer; a draw counts, with its triangles, to the layer it is drawn on, and so does the time taken to
/// gather it for a view and hand it to the back end. What no layer owns (the clock, physics, sorting the views'
/// draws, the back end's own work) is not counted.
class LayerCosts {
public:
    static constexpr int kLayers = 32;

    struct Cost {
        double micros = 0;
        int draws = 0;
        int triangles = 0;
    };

    /// The running engine's.
    static LayerCosts& Get();

    bool enabled = false;

    void Reset() { mCosts = {}; }
    const Cost& Of(Layer layer) const { return mCosts[Index(layer)]; }

    void AddTime(Layer layer, std::chrono::steady_clock::duration time) {
        mCosts[Index(layer)].micros += std::chrono::duration<double, std::micro>(time).count();
    }
    void AddDraw(Layer layer, int triangles) {
        Cost& cost = mCosts[Index(layer)];
        ++cost.draws;
        cost.triangles += triangles;
    }

private:
    static int Index(Layer layer) { return static_cast<int>(layer) & (kLayers - 1); }

    std::array<Cost, kLayers> mCosts{};
};

}  // namespace qlor
