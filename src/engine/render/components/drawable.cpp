/*
 * Registers with the renderer as a source of draws while enabled, and lets `OnDraw` fill the lists
 * whose view sees the layer.
 */
#include "engine/render/components/drawable.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void Drawable::OnEnable() { Renderer::Get().AddSource(*this); }

void Drawable::OnDisable() { Renderer::Get().RemoveSource(*this); }

void Drawable::AddDraws(DrawList& list) {
    if (list.GetView().Sees(Object().layer)) Guarded("OnDraw", [&] { OnDraw(list); });
}

}  // namespace qlor
