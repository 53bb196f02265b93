#pragma once

#include "engine/scene/scene_object.h"

namespace qlor {

class CompositorLayer;
class SoundSource;
class TitleSequence;

/// Builds the opening titles in front of the viewer, below `presenter` (the menus' tracking space): four cards on the
/// titles' layer, timed to `music`.
TitleSequence& BuildTitles(SceneObject& presenter, SoundSource& music);

/// The catalogue's stars on the scenery layer, which every camera of the planet draws behind everything.
void BuildStarfield();

/// Gives the menus' logo layer its picture: the emblem of a delta wing in a ring.
void PaintLogo(CompositorLayer& logo);

}  // namespace qlor
