/*
 * Builds the simple visible pieces of the developer scenes: lit shapes made from mesh data and a
 * colour, and text labels on a dark panel. Mesh data from a generator such as MakeSphere goes
 * through AddShape, which wraps it in a Mesh, pairs it with a material from MakeShapeMaterial and
 * puts both on the caller's object. Labels take a path of their own, through a canvas object with
 * the text on a child. Nothing is kept here between calls.
 */
#include "devtools/scenes/scene_parts.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

namespace qlor::devtools {
namespace {

/// A label's canvas, in units of a hundredth of its height.
constexpr float kLabelUnits = 100;

}  // namespace

std::shared_ptr<Material> MakeShapeMaterial(const Color& color) {
    auto material = MakeMaterial("engine/preview_lit");
    material->SetColor(kMainColor, color);
    return material;
}

// Both counts are divisors, so they must be at least 1. The defaults give 13 * 25 = 325 vertices.
MeshData MakeSphere(int rings, int segments) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kPi * float(ring) / float(rings);
        // The last vertex of a ring repeats the place of the first, because the seam needs u = 0
        // on one side and u = 1 on the other.
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2 * kPi * float(segment) / float(segments);
            const float3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                std::sin(polar) * std::sin(azimuth)};
            mesh.positions.push_back(normal * 0.5f);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({float(segment) / float(segments), 1 - float(ring) / float(rings)});
        }
    }
    // Clockwise seen from outside: down the ring, then along it.
    const auto row = std::uint32_t(segments + 1);
    for (std::uint32_t ring = 0; ring < std::uint32_t(rings); ++ring) {
        for (std::uint32_t segment = 0; segment < std::uint32_t(segments); ++segment) {
            const std::uint32_t a = ring * row + segment, b = a + row;
            // At each pole a whole ring shares one point, so one triangle of each pair there has
            // practically no area.
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return mesh;
}

SceneObject& AddShape(SceneObject& object, MeshData mesh, const Color& color) {
    object.Add<MeshRenderer>(
        {.mesh = std::make_shared<Mesh>(std::move(mesh)), .materials = {MakeShapeMaterial(color)}});
    return object;
}

SceneObject& AddLabel(SceneObject* parent, std::string text, const float3& position, float height) {
    const Placement placement{.position = position, .scale = float3(height / kLabelUnits)};
    SceneObject& canvas = parent ? parent->AddChild("Label", placement) : SceneObject::Create("Label", placement);
    // Estimated from the character count, and read before `text` is moved from below. Ten
    // characters give 62 * 10 + 40 = 660 units, which is 2.31 m at the default height.
    const float width = kLabelUnits * 0.62f * float(text.size()) + 40;
    canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({width, kLabelUnits * 1.4f}));
    canvas.Add<Canvas>();
    canvas.Add<CanvasImage>({.color = {0.02f, 0.03f, 0.05f, 0.75f}});
    SceneObject& line = canvas.AddChild("Text");
    line.Add<CanvasRect>(CanvasRectSettings::Filling(8));
    line.Add<CanvasText>({.text = std::move(text),
                          .font = Font::Find("B612-Bold"),
                          .style = {.size = kLabelUnits,
                                    .align = TextAlign::Center,
                                    .verticalAlign = TextVerticalAlign::Middle,
                                    .wrap = false,
                                    .minSize = 20},
                          .color = ToLinear({235, 240, 250})});
    return canvas;
}

}  // namespace qlor::devtools
