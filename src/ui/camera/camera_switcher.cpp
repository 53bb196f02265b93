/*
 * Shows one entry of a list of views and hides the others, along with extra objects that depend on
 * whether the view is internal. Creation registers the singleton and selects the cockpit; later
 * changes of index pass through SwitchCameras, which applies the whole state again.
 */
#include "ui/camera/camera_switcher.h"

#include "engine/headset/headset.h"

namespace qlor {
namespace {

void SetAllActive(const std::vector<Handle<SceneObject>>& objects, bool active) {
    for (const Handle<SceneObject>& object : objects) object->SetActive(active);
}

}  // namespace

void CameraSwitcher::Cameras::SetEnabled(bool enabled) const { SetAllActive(CameraArray, enabled); }

CameraSwitcher::CameraSwitcher(std::vector<Cameras> cams, std::vector<Handle<SceneObject>> disableWhenInternal,
                               std::vector<Handle<SceneObject>> disableWhenExternal)
    : Cams(std::move(cams)),
      DisableWhenInternal(std::move(disableWhenInternal)),
      DisableWhenExternal(std::move(disableWhenExternal)) {
    // The wrapping in SetActiveCameraIndex divides by the number of entries, so the list must not
    // be empty.
    if (Cams.empty()) throw ArgumentError("A camera set needs at least one camera");
}

void CameraSwitcher::OnCreate() {
    Singleton<CameraSwitcher>::SetINSTANCE(this);
    SetActiveCameraIndex(kCockpit);
}

void CameraSwitcher::OnStart() { Headset::Get().Recenter(); }

void CameraSwitcher::SetActiveCameraIndex(int index) {
    if (index == mActiveCameraIndex) return;
    const int count = static_cast<int>(Cams.size());
    // The second remainder brings negative indices into range: with 3 entries, -1 becomes 2 and 3
    // becomes 0.
    mActiveCameraIndex = (index % count + count) % count;
    SwitchCameras();
}

void CameraSwitcher::SwitchCameras() {
    for (int i = 0; i < std::ssize(Cams); ++i) Cams[i].SetEnabled(i == mActiveCameraIndex);
    SetAllActive(DisableWhenInternal, !ActiveCameraIsInternal());
    SetAllActive(DisableWhenExternal, ActiveCameraIsInternal());
}

}  // namespace qlor
