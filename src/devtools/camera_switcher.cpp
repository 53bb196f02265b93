/*
 * Keeps one camera index in step with which camera objects are active, and handles the desk's keys
 * and mouse. Start-up adopts the first camera already active; after that each frame reads the keys
 * before turning the view.
 */
#include "devtools/camera_switcher.h"

#include "engine/headset/headset.h"
#include "engine/scene/scene.h"

namespace qlor::Utils {

void CameraSwitcher::SetActiveCameraIndex(int index) {
    mActiveCameraIndex = index;
    // An index outside the list hides every camera.
    for (int i = 0; i < std::ssize(cameras); ++i) cameras[i]->SetActive(i == index);
}

void CameraSwitcher::OnStart() {
    for (int i = 0; i < std::ssize(cameras); ++i) {
        if (cameras[i]->IsActiveInHierarchy()) {
            SetActiveCameraIndex(i);
            break;
        }
    }
    Headset::Get().Recenter();
    // Gives the first Look() a baseline, so the view does not jump by the pointer's whole
    // position.
    mMousePosition = Headset::Get().MousePosition();
}

void CameraSwitcher::OnUpdate() {
    Headset& headset = Headset::Get();
    const Keyboard& keys = headset.Keys();
    // With no cameras there is nothing to cycle through.
    if (keys.WentUp(Key::C) && !cameras.empty()) {
        SetActiveCameraIndex((mActiveCameraIndex + 1) % std::ssize(cameras));
        mEuler = float3(0);
    }
    if (keys.WentUp(Key::X)) {
        headset.Recenter();
        mEuler = float3(0);
    }
    if (keys.WentUp(Key::R)) Scene::Get().Load(Scene::Get().Name());
    if (!headset.IsPresent()) Look();
}

void CameraSwitcher::Look() {
    const float2 position = Headset::Get().MousePosition();
    const float2 moved = position - mMousePosition;
    mMousePosition = position;
    // Moving 40 pixels along y changes the pitch by 10 degrees; yaw has no limit.
    mEuler.x = std::clamp(mEuler.x - kDegreesPerPixel * moved.y, -kPitchLimit, kPitchLimit);
    mEuler.y += kDegreesPerPixel * moved.x;
    PovCameraTransform->SetLocalEulerAngles(mEuler);
}

}  // namespace qlor::Utils
