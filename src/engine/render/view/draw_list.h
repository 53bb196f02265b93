#pragma once

#include <vector>

#include "engine/render/view/view.h"

namespace qlor {

class Material;
class Mesh;
class PropertyBlock;

/// One draw of one view. It owns nothing: what it points to must last until the view has been drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    float4x4 matrix{1};  ///< Mesh to scene.
    int subMesh = 0;
    const PropertyBlock* properties = nullptr;
    /// Within a queue lower orders come first, whatever their distance.
    int order = 0;
    /// What it is drawn for, to which its cost counts (LayerCosts).
    Layer layer = Layer::DEFAULT;
};

/// The draws that one view can see, in the order of drawing. Its memory is kept from view to view.
class DrawList {
public:
    void Begin(const View& view);
    const View& GetView() const { return mView; }

    /// Adds the draw unless the mesh's box is out of sight.
    void Add(const DrawItem& item);
    void Add(const DrawItem& item, const Bounds& sceneBounds);

    /// Orders the draws by queue, order and distance, and equal ones as they were added.
    void Sort();
    size_t Size() const { return mKeys.size(); }
    /// How many draws were offered since `Begin`, seen or not, and the layer of the last.
    size_t Offered() const { return mOffered; }
    Layer LastOfferedLayer() const { return mLastOfferedLayer; }
    const DrawItem& operator[](size_t index) const { return mItems[mKeys[index].item]; }

private:
    struct SortKey {
        int queue;
        int order;
        float depth;
        uint32_t item;
    };

    View mView;
    Frustum mFrustum;
    std::vector<DrawItem> mItems;
    std::vector<SortKey> mKeys;
    size_t mOffered = 0;
    Layer mLastOfferedLayer = Layer::DEFAULT;
};

/// Something that is asked for its draws by every view that is really drawn, between `Renderer::AddSource` and
/// `RemoveSource`. Work done here, such as building a mesh, costs nothing on the frames that are not drawn.
class DrawSource {
public:
    /// Should add nothing unless `list.GetView().Sees()` its layer. It must not add or remove sources.
    virtual void AddDraws(DrawList& list) = 0;

protected:
    ~DrawSource() = default;
};

}  // namespace qlor
