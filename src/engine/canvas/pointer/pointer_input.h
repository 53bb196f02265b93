#pragma once

#include "engine/canvas/pointer/pointer_trigger.h"

namespace qlor {

/// Shows where the pointer is.
class PointerCursor : public Component {
public:
    /// The pointer hits nothing. It leaves the hand along `ray`.
    virtual void SetCursorRay(const Ray& ray) = 0;
    virtual void SetCursorStartDest(const float3& start, const float3& dest, const float3& normal) = 0;
};

/// The one object that has the focus, which the thumbstick's moves go to.
class Selection {
public:
    static Selection& Get();

    SceneObject* Current() const { return mCurrent.Get(); }
    /// The old object's trigger hears `Deselect` and the new one's `Select`. Null selects nothing.
    void Set(SceneObject* object);

    /// Gets the focus when pointer input is enabled.
    Handle<SceneObject> first;

private:
    Handle<SceneObject> mCurrent;
};

/// Turns the controller's ray, trigger and thumbstick into pointer events. Its object stands for tracking space.
/// Disabling it ends a press without a click.
class PointerInput final : public Component {
public:
    Handle<PointerCursor> cursor;

    /// What the pointer was on in this frame, or null.
    SceneObject* Pointed() const { return mHits.empty() ? nullptr : mHits.front().object.Get(); }

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void CastRay();
    void UpdateHover();
    void Press();
    void Release();
    void UpdateMove(float2 stick);
    void UpdateCursor(const float3& hand);

    PointerEvent mEvent;
    std::vector<PointerHit> mHits;
    std::vector<Handle<Raycaster>> mRaycasters;
    std::vector<Handle<PointerTrigger>> mHovered;  ///< From the hit upward.
    std::vector<Handle<PointerTrigger>> mHoveredBefore;
    Handle<PointerTrigger> mPressed;
    bool mStickIsOut = false;
};

}  // namespace qlor
