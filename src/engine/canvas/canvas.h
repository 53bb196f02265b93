#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/canvas_rect.h"
#include "engine/render/components/drawable.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/shading/material.h"

namespace qlor {

class Texture;

/// How a batch of quads is coloured: by its texture, or by cutting the outline out of a glyph atlas.
enum class CanvasInk { Image, Text };

/// Collects the quads of a canvas's graphics into one mesh, in canvas units, with one sub-mesh for each run of quads
/// that share a texture and an ink.
class CanvasPainter {
public:
    /// Takes effect for the quads that follow. A null texture is plain white.
    void Use(const std::shared_ptr<Texture>& texture, CanvasInk ink = CanvasInk::Image);
    /// `area` is in the frame of the graphic being painted, and `color` straight, in linear light.
    void AddQuad(const Rect& area, const Rect& uv, const Color& color);

private:
    friend class Canvas;

    struct Batch {
        std::shared_ptr<Texture> texture;
        CanvasInk ink = CanvasInk::Image;
        int firstIndex = 0;
    };

    void Begin(MeshData& mesh);
    void Set(const float4x4& toCanvas, const Rect& clip, float opacity);

    MeshData* mMesh = nullptr;
    std::vector<Batch> mBatches;
    std::shared_ptr<Texture> mTexture;
    CanvasInk mInk = CanvasInk::Image;
    float4x4 mToCanvas{1};
    Rect mClip;
    float mOpacity = 1;
};

/// Something drawn on a canvas, within the CanvasRect of its object.
class CanvasGraphic : public Component {
public:
    virtual Color Tint() const = 0;
    /// Whether the pointer can land on it, and not on what lies under it.
    virtual bool IsRaycastTarget() const = 0;
    /// Adds its quads, in its object's frame.
    virtual void Paint(CanvasPainter& painter) = 0;
};

struct CanvasGroupSettings {
    float alpha = 1;
};

/// Multiplies the opacity of everything on its object and below it, groups within groups included.
class CanvasGroup final : public Component, public CanvasGroupSettings {
public:
    using Setup = CanvasGroupSettings;

    explicit CanvasGroup(Setup setup = {}) : CanvasGroupSettings(setup) {}

protected:
    void ListMembers(MemberSearch& members) override { members.Field("alpha", alpha); }
};

/// Cuts what lies below its object to the object's CanvasRect, both in drawing and in pointing. The object's own
/// graphic is not cut. Masks within masks cut to where all of them meet. The rectangle is taken upright in the canvas.
class CanvasMask final : public Component {};

struct CanvasSettings {
    /// Canvases of lower order are drawn first.
    int order = 0;
};

/// The root of a tree of objects that are drawn flat in its object's x-y plane, x right and y up, one canvas unit to
/// one unit of its object: scale the object to give the units their size in metres. Seen along the object's +z, as a
/// camera that looks at it from the front, the canvas is the right way round.
///
/// Late in every frame it lays out the CanvasRects of the tree and lists the graphics in drawing order: an object
/// before its children, and children in their order, so that later ones lie over earlier ones. It is drawn, like
/// any Drawable, by the cameras that see its object's layer, over whatever they have drawn before.
class Canvas final : public Drawable, public CanvasSettings {
public:
    using Setup = CanvasSettings;

    explicit Canvas(Setup setup = {});

    /// A graphic as the canvas saw it at the last refresh.
    struct Item {
        Handle<CanvasGraphic> graphic;
        float4x4 toCanvas{1};  ///< From the graphic's object's frame.
        Rect clip;             ///< In canvas units.
        float opacity = 1;
    };
    const std::vector<Item>& Items() const { return mItems; }

    /// Lays out and lists again at once, as late update does.
    void Refresh();

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDraw(DrawList& list) override;

    void Gather(SceneObject& object, const float4x4& sceneToCanvas, Rect clip, float opacity);
    void Paint();

    std::vector<Item> mItems;
    bool mPainted = false;
    Mesh mMesh;
    CanvasPainter mPainter;
    std::shared_ptr<Material> mImageMaterial;
    std::shared_ptr<Material> mTextMaterial;
    std::vector<PropertyBlock> mBatchProperties;
};

}  // namespace qlor
