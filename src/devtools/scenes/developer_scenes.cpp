/*
 * Maps scene names to the functions that build them, and registers a scene with the engine on
 * request.
 */
#include "devtools/scenes/developer_scenes.h"

#include "engine/scene/scene.h"

namespace qlor {
namespace {

struct NamedScene {
    std::string_view name;
    void (*build)();
};

constexpr NamedScene kScenes[] = {{"behaviours", BuildBehavioursScene},
                                  {"orbit", BuildOrbitScene},
                                  {"terrain-preview", BuildTerrainPreviewScene},
                                  {"terrain-origin", BuildTerrainOriginScene},
                                  {"flat-world", BuildFlatWorldScene}};

// Written out by hand from kScenes, so a new scene needs an entry here too or it will be missing
// from the listed names.
constexpr std::array kNames = {kScenes[0].name, kScenes[1].name, kScenes[2].name, kScenes[3].name, kScenes[4].name};

}  // namespace

std::span<const std::string_view> DeveloperSceneNames() { return kNames; }

void RegisterDeveloperScene(std::string_view name) {
    for (const NamedScene& scene : kScenes) {
        // The match is exact and case-sensitive; the builder is handed over here, not called.
        if (scene.name == name) return Scene::Get().Register(std::string(name), scene.build);
    }
    throw ArgumentError("There is no developer scene {0}", name);
}

}  // namespace qlor
