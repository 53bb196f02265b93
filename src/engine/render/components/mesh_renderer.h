#pragma once

#include <memory>
#include <vector>

#include "engine/render/components/drawable.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"

namespace qlor {

struct MeshRendererSettings {
    std::shared_ptr<Mesh> mesh = {};
    /// One for each sub-mesh. A sub-mesh without one is not drawn.
    std::vector<std::shared_ptr<Material>> materials = {};
    /// Within a queue lower orders are drawn first, whatever their distance.
    int order = 0;
};

/// Draws a mesh at its object's place.
class MeshRenderer : public Drawable, public MeshRendererSettings {
public:
    using Setup = MeshRendererSettings;

    explicit MeshRenderer(Setup setup = {}) : MeshRendererSettings(std::move(setup)) {}

    /// Values that hold for this object alone, over its materials'.
    PropertyBlock properties;

    /// 0 leaves the mesh as it is and 1 gives it the whole shape. The shapes are blended on the processor, and only
    /// for frames that are drawn. Throws OutOfRangeError for a shape that the mesh lacks.
    void SetBlendShapeWeight(int shape, float weight);
    float BlendShapeWeight(int shape) const;

private:
    void OnStart() override;
    void OnDraw(DrawList& list) override;
    const Mesh& Blended();

    std::vector<float> mWeights;
    std::unique_ptr<Mesh> mBlended;
    std::shared_ptr<Mesh> mBlendSource;
    unsigned mBlendedVersion = 0;  ///< Of the source; 0 after a weight has changed.
};

}  // namespace qlor
