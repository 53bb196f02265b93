#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {

class CanvasText;
class CompositorLayer;
class SoundSource;

struct TitleSequenceSettings {
    Handle<SoundSource> audioSource;  ///< The music; optional.
    /// Seconds on the title clock: card i is due at `timing[i]`, and the last entry ends the titles, so there is one
    /// card fewer than entries.
    std::vector<float> timing;
    Handle<CanvasText> time;               ///< Optional: shows the clock.
    Handle<CompositorLayer> overlay;       ///< Optional: takes the cards' opacity in place of their texts.
    Handle<SceneObject> overlayTransform;  ///< Optional: the zoom moves it from `startPosition` to `endPosition`.
    float3 startPosition{0};
    float3 endPosition{0};
    /// Hidden when the titles stop; the title object lies below it.
    Handle<SceneObject> rootObject;
};

/// The opening titles: cards timed to the music, over the controller's fly-in. The title clock starts with the music,
/// once the frame rate is steady, and stands while the headset is off. The cards are the direct children of this
/// component's object, in order.
///
/// Card i fades in over the quarter second around `timing[i]` and out between 4 and 1.5 s before the next entry,
/// growing by a tenth a second as it shows.
class TitleSequence final : public Component, public TitleSequenceSettings {
public:
    using Setup = TitleSequenceSettings;

    explicit TitleSequence(Setup setup) : TitleSequenceSettings(std::move(setup)) {}

    /// 0..1, to the overlay or else to every active text below this object.
    void SetOpacity(float value);
    void SetZoom(float value);
    /// The title clock, which drives the fly-in too.
    double timingSource() const { return mTime; }

    /// Waits for a steady frame rate, then starts the music, the clock and the fly-in.
    Task<> PlayTitleSequence();
    /// Ends the titles and runs `onComplete`. A second call does nothing.
    void Stop();
    void Pause();
    void Resume();

    bool IsCompleted() const { return mCompleted; }
    bool IsPaused() const { return mPaused; }
    const std::vector<Handle<SceneObject>>& Cards() const { return mTitleCards; }

    /// Completes after `frames` frames in a row shorter than 0.05 s, or after `maxFrames` frames in all.
    static Task<> WaitForConstantFramerate(int frames, int maxFrames);

    std::function<void()> onComplete;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    void ShowCards(float t);
    void KeepMusicInTime(float t);

    std::vector<Handle<SceneObject>> mTitleCards;
    float mTime = 0;
    bool mPaused = true;
    bool mCompleted = false;
};

}  // namespace qlor
