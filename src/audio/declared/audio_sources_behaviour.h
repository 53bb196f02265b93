#pragma once

#include <array>
#include <vector>

#include "audio/audio_clips.h"
#include "audio/declared/audio_declarations.h"
#include "engine/scene/component.h"
#include "engine/sound/sound_source.h"

namespace qlor {

/// The two ways the bank starts a radio line that keep quiet while the HUD asks the call-outs to be silent.
struct AudioSourceExtension {
    /// Makes `clip` the source's clip and starts it from the beginning.
    static void PlayOneShotExtension(SoundSource& source, const SoundClipPtr& clip);
    /// Starts the source with the clip it holds.
    static void PlayExtension(SoundSource& source);
};

/// The playing half of the declared audio design: one source per EAudioSources member, one clip slot per effect clip
/// and radio line, and per source the clips played since the last reset and the clips waiting. A clip plays at most
/// once on a source between two resets. Nothing in the running game holds one; AudioController would drive it.
///
/// Set-up (`Play()`) must run before any request. Clips are compared by identity, so two slots that hold the same clip
/// share their played status on a source.
class AudioSourcesBehaviour final : public Component {
public:
    using AudioReplayFrame = qlor::AudioReplayFrame;
    using AudioReplayEntry = qlor::AudioReplayEntry;

    /// Fills the 92 slots with the live clips: radio line n is live id n + 1, from line 76 on n + 2 (past the live
    /// wind), and each effect its live namesake; the squeaks of both main wheels share one clip.
    void AssignClips(const QLorAudioClips& live);
    /// Makes or reconfigures the 21 sources from their declarations and starts the automatic loops.
    void Play();
    /// The play operation of that clip; a number that is no member does nothing.
    void Play(EAudioClips collection, EAudioPriority queue, int prio);
    void Play(ERadioClips collection, EAudioPriority queue, int prio);

#define QLOR_PLAY_EFFECT(name, ...) \
    void Play##name(EAudioPriority queue, int prio) { PlayClip(EAudioClips::name, queue, prio); }
    QLOR_AUDIO_CLIPS(QLOR_PLAY_EFFECT)
#undef QLOR_PLAY_EFFECT
#define QLOR_PLAY_LINE(name) \
    void Play##name(EAudioPriority queue, int prio) { PlayLine(ERadioClips::name, queue, prio); }
    QLOR_RADIO_CLIPS(QLOR_PLAY_LINE)
#undef QLOR_PLAY_LINE

    /// Empties every source's played list and queue; what plays goes on, and recorded entries stay.
    void Reset();
    void EnableRadio() { SetGroup("Radio", true); }
    void DisableRadio() { SetGroup("Radio", false); }
    void EnableInside() { SetGroup("Inside", true); }
    void DisableInside() { SetGroup("Inside", false); }
    void EnableOutside() { SetGroup("Outside", true); }
    void DisableOutside() { SetGroup("Outside", false); }
    /// "Radio", "Inside" or "Outside", exactly; another tag throws ArgumentError and changes nothing.
    void Enable(std::string_view tag);
    void Disable(std::string_view tag);
    /// Pauses every source; nothing resumes them but a new start.
    void Pause();

    // The clip slots, set in the scene; only element 0 is used.
#define QLOR_CLIP_SLOT(name, ...) std::array<SoundClipPtr, 1> Clips##name{};
    QLOR_AUDIO_CLIPS(QLOR_CLIP_SLOT)
#undef QLOR_CLIP_SLOT
#define QLOR_LINE_SLOT(name) std::array<SoundClipPtr, 1> Clips##name{};
    QLOR_RADIO_CLIPS(QLOR_LINE_SLOT)
#undef QLOR_LINE_SLOT

    // The sources, set in the scene or made by set-up.
#define QLOR_SOURCE_FIELD(name, ...) Handle<SoundSource> Source##name;
    QLOR_AUDIO_SOURCES(QLOR_SOURCE_FIELD)
#undef QLOR_SOURCE_FIELD

    /// Each may be absent.
    Handle<SoundListener> ListenerRadio, ListenerInside, ListenerOutside;

    SoundSource& SourceOf(EAudioSources source) const;
    std::span<const SoundClipPtr> PlayedOn(EAudioSources source) const { return Lists(source).played; }
    std::span<const SoundClipPtr> QueuedOn(EAudioSources source) const { return Lists(source).queue; }

private:
    struct SourceLists {
        std::vector<SoundClipPtr> played;
        std::vector<SoundClipPtr> queue;
    };

    void OnUpdate() override;

    void PlayClip(EAudioClips clip, EAudioPriority queue, int prio);
    void PlayLine(ERadioClips line, EAudioPriority queue, int prio);
    /// The steps of a request for one clip on one source. Gives whether it started there.
    bool Request(EAudioSources source, const SoundClipPtr& clip, EAudioPriority queue, bool silenceChecked);
    const SoundClipPtr& SlotOf(EAudioClips clip) const;
    const SoundClipPtr& SlotOf(ERadioClips line) const;
    void SetGroup(std::string_view tag, bool enabled);
    SourceLists& Lists(EAudioSources source) { return mLists[static_cast<std::size_t>(source)]; }
    const SourceLists& Lists(EAudioSources source) const { return mLists[static_cast<std::size_t>(source)]; }

    std::array<SourceLists, kAudioSourceCount> mLists;
};

}  // namespace qlor
