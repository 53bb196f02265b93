/*
 * Keeps one list per engine of the enabled raycasters, adding each as it is enabled and erasing it
 * when disabled.
 */
#include "engine/canvas/pointer/raycaster.h"

#include "engine/core/per_engine.h"

namespace qlor {
namespace {

auto& Running() { return PerEngine<std::vector<Handle<Raycaster>>>(); }

}  // namespace

const std::vector<Handle<Raycaster>>& Raycaster::All() { return Running(); }

void Raycaster::OnEnable() { Running().emplace_back(this); }

void Raycaster::OnDisable() { std::erase(Running(), this); }

}  // namespace qlor
