/*
 * Runs the titles from a coroutine and a per-frame update that share the title clock and the
 * paused flag. Enabling starts the coroutine, which waits for steady frames, starts the music,
 * zeroes the clock and lifts the pause. From then on each update advances the clock, pulls the
 * music to it and sets the cards, until the last timing entry ends the titles. Headset events stop
 * and restart clock and music together.
 */
#include "app/title_sequence.h"

#include "app/application_main.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/headset.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/sound/sound_source.h"
#include "engine/time/time.h"
#include "foundation/task_utils.h"

namespace qlor {
namespace {

/// A frame longer than this is a stutter.
constexpr float kSteadyFrameSeconds = 0.05f;
/// The music may drift this far from the title clock before it is put back.
constexpr float kMaxMusicDrift = 0.1f;

Task<> CountSteadyFrames(int frames, int maxFrames) {
    for (int fast = 0, total = 0; total < maxFrames && fast < frames; ++total) {
        // One slow frame sets the run back to 0. With 60 and 180, a steady start takes 60 frames,
        // and a start that never settles is given up after 180.
        fast = Time::RealDelta() < kSteadyFrameSeconds ? fast + 1 : 0;
        co_await NextFrame();
    }
}

// The clamp is needed because both fades run far past 1 while a card is fully shown.
float EaseInOutSine(float x) { return CURVE_EASE_IN_OUT_SINE(Clamp01(x)); }

}  // namespace

Task<> TitleSequence::WaitForConstantFramerate(int frames, int maxFrames) {
    return TaskUtils::WrapCoroutine(CountSteadyFrames(frames, maxFrames));
}

void TitleSequence::OnCreate() {
    for (SceneObject* card : Object().Children()) {
        card->SetActive(false);
        mTitleCards.emplace_back(card);
    }
    // Holds the clock at 0 in OnUpdate until the frame rate has been waited for.
    mPaused = true;
    mCompleted = false;
}

void TitleSequence::OnEnable() {
    StartRoutine(PlayTitleSequence());
    Headset::Get().unmounted.Add({this, &TitleSequence::Pause});
    Headset::Get().mounted.Add({this, &TitleSequence::Resume});
}

Task<> TitleSequence::PlayTitleSequence() {
    LogInfo("[TitleSequence] waiting for constant framerate...");
    co_await WaitForConstantFramerate(60, 180);
    LogInfo("[TitleSequence] starting audio");
    if (audioSource) {
        audioSource->mute = false;
        audioSource->Play();
    }
    mTime = 0;
    mPaused = false;
    // The callback holds a Handle, not a bare pointer, so it gives 0 once this component is gone.
    ApplicationMain::INSTANCE()->StartIntro(
        [self = Handle<TitleSequence>(this)] { return self ? self->timingSource() : 0.0; });
}

void TitleSequence::OnUpdate() {
    if (mPaused || mCompleted || !Headset::Get().HasFocus() || !Headset::Get().HasInputFocus()) return;
    // The frame is drawn with the time before its own delta is added, so the first one shows
    // exactly 0.
    const float t = mTime;
    mTime += Time::RealDelta();
    KeepMusicInTime(t);
    ShowCards(t);
    if (time && time->Object().IsActiveInHierarchy()) time->text = Format("t={0}", t);
    if (timing.empty()) throw InvalidOperationError("{0} has no timing", Name());
    if (t >= timing.back()) Stop();
}

void TitleSequence::KeepMusicInTime(float t) {
    if (audioSource && std::abs(t - audioSource->Position()) > kMaxMusicDrift) audioSource->SetPosition(t);
}

void TitleSequence::ShowCards(float t) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty timing, which
    // OnUpdate reports only after this call.
    for (std::size_t i = 0; i + 1 < timing.size() && i < mTitleCards.size(); ++i) {
        // For entries 0 and 10, fadeOut is 1 at 6 s and 0 at 8.5 s, while fadeIn is 0 at -0.125 s,
        // 0.5 at 0 s and 1 at 0.125 s.
        const float fadeOut = (timing[i + 1] - 1.5f - t) / 2.5f;
        const float fadeIn = (t - timing[i] + 0.125f) * 4;
        const bool shown = fadeOut > 0 && fadeIn > 0;
        mTitleCards[i]->SetActive(shown);
        if (!shown) continue;
        SetOpacity(EaseInOutSine(std::min(fadeIn, fadeOut)));
        // Uses the unclamped fadeIn, which rises by 4 a second, so the zoom value keeps growing by
        // 0.1 a second after the fade is over.
        SetZoom(fadeIn * 0.025f);
    }
}

void TitleSequence::SetOpacity(float value) {
    if (overlay) {
        overlay->opacity = value;
        return;
    }
    for (CanvasText* text : Object().FindAllInTree<CanvasText>()) text->color = {1, 1, 1, value};
}

void TitleSequence::SetZoom(float value) {
    if (overlayTransform) {
        overlayTransform->SetLocalPosition(LerpUnclamped(startPosition, endPosition, value));
    } else {
        Object().SetLocalScale(float3(1 + 0.1f * value));
    }
}

void TitleSequence::Stop() {
    if (mCompleted) return;
    // Set before onComplete runs, so that a Stop called from inside it returns at once.
    mCompleted = true;
    if (rootObject) rootObject->SetActive(false);
    if (onComplete) onComplete();
    Headset::Get().unmounted.Remove({this, &TitleSequence::Pause});
    Headset::Get().mounted.Remove({this, &TitleSequence::Resume});
}

void TitleSequence::Pause() {
    if (mCompleted || mPaused) return;
    mPaused = true;
    if (audioSource) audioSource->Stop();
}

void TitleSequence::Resume() {
    if (mCompleted || !mPaused) return;
    mPaused = false;
    if (audioSource) {
        // The clock stood still during the pause, so the music picks up at the moment where the
        // cards stopped.
        audioSource->SetPosition(mTime);
        audioSource->Play();
    }
}

}  // namespace qlor
