#pragma once

#include <memory>

#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace qlor {

/// Gives the moon's material the direction toward the sun in the moon's own frame, `_MoonSunDirection` (w = 0), every
/// frame, from which its shader draws the phase; and gives the ground its moonlight as the global `_MoonLight`: the
/// direction toward the moon in scene axes, and in w the lit part of its disc.
class MoonRenderer : public Component {
public:
    struct Setup {
        Handle<SceneObject> sunTransform;   ///< The sun's pivot, whose −z points toward the sun.
        Handle<SceneObject> moonTransform;  ///< The moon.
        std::shared_ptr<Material> moonMaterial;
    };

    explicit MoonRenderer(Setup setup) : mSetup(std::move(setup)) {}

    const Setup& Parts() const { return mSetup; }

private:
    void OnUpdate() override;

    Setup mSetup;
};

/// A sphere of `radius` metres, its poles on y, with `rings` bands of latitude and twice as many of longitude.
MeshData MakeMoonSphere(float radius, int rings);

/// Gives `moon`, a child of the sky's moon pivot whose +z runs from the moon toward the viewer, its globe at twice
/// a thousandth of the true size (it stands at a thousandth of the true distance), lit by the sun of `sun`. The
/// near side faces the viewer. Drawn behind everything but the stars and the sky, which it brightens.
MoonRenderer& BuildMoon(SceneObject& moon, SceneObject& sun);

}  // namespace qlor
