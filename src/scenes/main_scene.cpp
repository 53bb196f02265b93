#include "scenes/main_scene.h"

#include "app/settings/settings_manager.h"
#include "foundation/geodesy/fixed_reference_frame.h"

namespace qlor {
namespace {

void BuildMainScene() {
    SceneObject::Create("World").Add<FixedReferenceFrame>();
    SceneObject::Create("Settings").Add<SettingsManager>();
}

}  // namespace

void LoadFirstScene() {
    Scene::Get().Register("MainScene", BuildMainScene);
    Scene::Get().Load("MainScene");
}

}  // namespace qlor
