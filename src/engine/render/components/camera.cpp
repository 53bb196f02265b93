/*
 * Connects a camera to the compositor, which holds the list of running cameras, the current one
 * and the shared event. Enabling a camera puts it on that list and disabling takes it off, while
 * Render hands the camera over directly and needs no entry. Whether there is a target decides
 * where the projection comes from.
 */
#include "engine/render/components/camera.h"

#include "engine/headset/headset.h"
#include "engine/render/compositor.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"

namespace qlor {

Event<Camera&>& Camera::AnyPreRender() { return Compositor::Get().mAnyPreRender; }

Camera* Camera::Current() { return Compositor::Get().mCurrent; }

Camera* Camera::Main() {
    Camera* main = nullptr;
    for (Camera* camera : Compositor::Get().mCameras) {
        // The strict comparison lets the camera listed first win among equal orders.
        if (!camera->target && (!main || camera->order < main->order)) main = camera;
    }
    return main;
}

void Camera::Render() { Compositor::Get().RenderOnce(*this); }

Projection Camera::GetProjection() const {
    if (!target) return EyeProjection(Headset::Get().Eyes().front(), nearPlane, farPlane);
    // The shape of the part drawn to, not of the whole target: 1024 by 512 with a viewport 0.5
    // wide and 1 high gives 1.
    const float aspect = (float(target->Width()) * viewport.width) / (float(target->Height()) * viewport.height);
    return orthographic ? Projection::Orthographic(orthographicSize, aspect, nearPlane, farPlane)
                        : Projection::Perspective(fieldOfView, aspect, nearPlane, farPlane);
}

// The qualifier is needed because the member hides the free function of the same name.
float4x4 Camera::WorldToCameraMatrix() const { return qlor::WorldToCameraMatrix(Object().ScenePose()); }

void Camera::ListMembers(MemberSearch& members) {
    members.Field("fieldOfView", fieldOfView);
    members.Field("clearColor", clearColor);
}

void Camera::OnEnable() { Compositor::Get().mCameras.push_back(this); }

void Camera::OnDisable() { std::erase(Compositor::Get().mCameras, this); }

}  // namespace qlor
