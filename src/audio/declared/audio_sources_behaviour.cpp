/*
 * Keeps one sound source per declared source and decides, for each requested clip, whether it
 * starts, waits, interrupts or is refused. Requests for effects and radio lines pass through
 * Request, which changes the source's played and queue lists; the frame update later starts what
 * waits once a source falls idle. Requests that meet an idle source are also noted in a per-engine
 * pending list, which a replay frame collects and can play back through the same requests. The
 * clip slots must be filled before set-up, and set-up must run before requests, updates or group
 * changes.
 */
#include "audio/declared/audio_sources_behaviour.h"

#include <algorithm>

#include "displays/hud/hud_behaviour.h"
#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

using Slot = std::array<SoundClipPtr, 1>;
using Bank = AudioSourcesBehaviour;

// Member pointers in declared order let an enumeration number select the matching field, so the
// loops below need no switch.
#define QLOR_SOURCE_MEMBER(name, ...) &Bank::Source##name,
constexpr std::array<Handle<SoundSource> Bank::*, kAudioSourceCount> kSources{{QLOR_AUDIO_SOURCES(QLOR_SOURCE_MEMBER)}};
#undef QLOR_SOURCE_MEMBER
#define QLOR_CLIP_MEMBER(name, ...) &Bank::Clips##name,
constexpr std::array<Slot Bank::*, kAudioClipCount> kClipSlots{{QLOR_AUDIO_CLIPS(QLOR_CLIP_MEMBER)}};
#undef QLOR_CLIP_MEMBER
#define QLOR_LINE_MEMBER(name) &Bank::Clips##name,
constexpr std::array<Slot Bank::*, kRadioClipCount> kLineSlots{{QLOR_RADIO_CLIPS(QLOR_LINE_MEMBER)}};
#undef QLOR_LINE_MEMBER
// Turns the row's kind into text and compares it at compile time; a kind spelled other than Loop
// counts as an effect.
#define QLOR_CLIP_IS_LOOP(name, kind, ...) (std::string_view(#kind) == "Loop"),
constexpr std::array<bool, kAudioClipCount> kIsLoopClip{{QLOR_AUDIO_CLIPS(QLOR_CLIP_IS_LOOP)}};
#undef QLOR_CLIP_IS_LOOP

// Applied only when a waiting line is taken from the queue, so the queue can be longer while a
// line plays.
constexpr std::size_t kMostQueuedOnTheRadio = 3;

struct PendingEntries {
    std::vector<AudioReplayEntry> entries;
};

bool Silenced() { return HudBehaviour::Cues().audioMustBeSilent; }

bool Contains(const std::vector<SoundClipPtr>& clips, const SoundClipPtr& clip) {
    return std::ranges::find(clips, clip) != clips.end();
}

}  // namespace

void AudioSourceExtension::PlayOneShotExtension(SoundSource& source, const SoundClipPtr& clip) {
    if (Silenced()) return;
    source.SetClip(clip);
    source.SetPosition(0);
    source.Play();
}

void AudioSourceExtension::PlayExtension(SoundSource& source) {
    if (!Silenced()) source.Play();
}

// Replay records ----------------------------------------------------------------------------------------------------

void AudioReplayEntry::SetValue(EnumValue value) {
    if (value.type == &kEnumType<EAudioClips>) {
        mClipType = ClipType::AUDIO;
    } else if (value.type == &kEnumType<ERadioClips>) {
        mClipType = ClipType::RADIO;
    } else {
        throw ArgumentError("Expecting Setup.EAudioClips or Setup.ERadioClips, got {0}", value.type->name);
    }
    mClip = value.number;
}

void AudioReplayFrame::Add(EnumValue value, EAudioPriority queue, int prio) {
    AudioReplayEntry entry{.Queue = queue, .Priority = prio};
    entry.SetValue(value);
    PerEngine<PendingEntries>().entries.push_back(entry);
}

// Hands over the gathered entries and leaves an empty list, so each entry lands in one frame only.
AudioReplayFrame AudioReplayFrame::Collect() { return {std::exchange(PerEngine<PendingEntries>().entries, {})}; }

// Goes through the ordinary requests, so the played lists still refuse repeats and a clip that
// starts is listed as pending again.
void AudioReplayFrame::Play(AudioSourcesBehaviour& bank) const {
    for (const AudioReplayEntry& entry : Entries) {
        if (entry.mClipType == AudioReplayEntry::ClipType::RADIO) {
            bank.Play(static_cast<ERadioClips>(entry.mClip), entry.Queue, entry.Priority);
        } else if (entry.mClipType == AudioReplayEntry::ClipType::AUDIO) {
            bank.Play(static_cast<EAudioClips>(entry.mClip), entry.Queue, entry.Priority);
        }
    }
}

// Set-up and the frame ----------------------------------------------------------------------------------------------

void AudioSourcesBehaviour::AssignClips(const QLorAudioClips& live) {
    for (int n = 0; n < kRadioClipCount; ++n) {
        const int id = n <= 75 ? n + 1 : n + 2;
        (this->*kLineSlots[static_cast<std::size_t>(n)])[0] = live[static_cast<Clip>(id)];
    }
    using enum Clip;
    // Must keep the order of QLOR_AUDIO_CLIPS, since the loop below pairs slots and ids by
    // position.
    constexpr std::array<Clip, kAudioClipCount> kLive{AUDIOCLIP_WIND_LOOP,
                                                      AUDIOCLIP_GEAR_DEPLOY,
                                                      AUDIOCLIP_FLIGHTDECK_LOOP,
                                                      AUDIOCLIP_GEAR_DEPLOY_OUTSIDE,
                                                      AUDIOCLIP_SQUEAK_MAIN,
                                                      AUDIOCLIP_SQUEAK_MAIN,
                                                      AUDIOCLIP_SQUEAK_NOSE,
                                                      AUDIOCLIP_RUMBLE_MAIN,
                                                      AUDIOCLIP_RUMBLE_NOSE,
                                                      AUDIOCLIP_CHUTE_DEPLOY_OUTSIDE,
                                                      AUDIOCLIP_CHUTE_JETTISON_OUTSIDE,
                                                      AUDIOCLIP_CHUTE_DEPLOY_INSIDE,
                                                      AUDIOCLIP_ALARM_SOUND};
    for (std::size_t i = 0; i < kLive.size(); ++i) (this->*kClipSlots[i])[0] = live[kLive[i]];
}

// Sources already set in the scene are kept and only reconfigured. The default clips come from the
// slots, so these must be filled first; later loop requests rely on the clip set here because they
// set none themselves.
void AudioSourcesBehaviour::Play() {
    for (int i = 0; i < kAudioSourceCount; ++i) {
        const auto source = static_cast<EAudioSources>(i);
        Handle<SoundSource>& field = this->*kSources[static_cast<std::size_t>(i)];
        if (!field) field = Object().Add<SoundSource>();
        field->loop = AFH::IsLoop(source);
        field->SetVolume(AFH::Volume(source));
        if (const auto clip = AFH::GetDefaultClip(source)) field->SetClip(SlotOf(*clip));
        if (AFH::IsAuto(source)) field->Play();
    }
}

void AudioSourcesBehaviour::OnUpdate() {
    for (int i = 0; i < kAudioSourceCount; ++i) {
        const auto source = static_cast<EAudioSources>(i);
        SourceLists& lists = Lists(source);
        SoundSource& player = SourceOf(source);
        if (lists.queue.empty() || player.IsPlaying()) continue;
        player.SetClip(lists.queue.front());
        // Silence is checked for the radio alone. A line that meets silence here still leaves the
        // queue below, so it is dropped and not delayed.
        if (source == EAudioSources::Radio) {
            AudioSourceExtension::PlayExtension(player);
        } else {
            player.Play();
        }
        lists.queue.erase(lists.queue.begin());
        // With five lines waiting, one is taken and four remain; the fourth is then erased,
        // leaving the three at the front.
        if (source != EAudioSources::Radio) continue;
        while (lists.queue.size() > kMostQueuedOnTheRadio) lists.queue.erase(lists.queue.begin() + 3);
    }
}

SoundSource& AudioSourcesBehaviour::SourceOf(EAudioSources source) const {
    const int index = static_cast<int>(source);
    if (index < 0 || index >= kAudioSourceCount) throw OutOfRangeError("There is no audio source {0}", index);
    const Handle<SoundSource>& field = this->*kSources[static_cast<std::size_t>(index)];
    return field ? *field : throw InvalidOperationError("The source {0} is not set up", source);
}

// Requests ----------------------------------------------------------------------------------------------------------

void AudioSourcesBehaviour::Play(EAudioClips collection, EAudioPriority queue, int prio) {
    // The tables behind PlayClip are indexed unchecked, so stray numbers must stop here.
    const int index = static_cast<int>(collection);
    if (index >= 0 && index < kAudioClipCount) PlayClip(collection, queue, prio);
}

void AudioSourcesBehaviour::Play(ERadioClips collection, EAudioPriority queue, int prio) {
    const int index = static_cast<int>(collection);
    if (index >= 0 && index < kRadioClipCount) PlayLine(collection, queue, prio);
}

void AudioSourcesBehaviour::PlayLine(ERadioClips line, EAudioPriority queue, int prio) {
    if (Request(EAudioSources::Radio, SlotOf(line), queue, true)) AudioReplayFrame::Add(line, queue, prio);
}

// A loop skips the played list, the queue and the replay record, and is only started where it is
// not running. An effect is requested separately on each of its sources, so GearDeploy can start
// on two idle sources and be recorded twice.
void AudioSourcesBehaviour::PlayClip(EAudioClips clip, EAudioPriority queue, int prio) {
    const std::vector<EAudioSources> sources = AFH::GetSourceForClip(clip);
    if (kIsLoopClip[static_cast<std::size_t>(clip)]) {
        for (EAudioSources source : sources) {
            if (SoundSource& player = SourceOf(source); !player.IsPlaying()) player.Play();
        }
        return;
    }
    for (EAudioSources source : sources) {
        if (Request(source, SlotOf(clip), queue, false)) AudioReplayFrame::Add(clip, queue, prio);
    }
}

// A clip on the played list is refused; an idle source takes the clip at once; a busy one follows
// the priority. Queued clips count as played from the moment they are accepted, so a second
// request cannot queue them twice. True comes back only when the source was idle.
bool AudioSourcesBehaviour::Request(EAudioSources source, const SoundClipPtr& clip, EAudioPriority queue,
                                    bool silenceChecked) {
    SourceLists& lists = Lists(source);
    if (Contains(lists.played, clip)) return false;
    SoundSource& player = SourceOf(source);
    if (!player.IsPlaying()) {
        // This start obeys silence for effects as well; silenceChecked matters only for an
        // interruption.
        AudioSourceExtension::PlayOneShotExtension(player, clip);
        lists.played.push_back(clip);
        return true;
    }
    switch (queue) {
        case EAudioPriority::Queue: lists.queue.push_back(clip); break;
        case EAudioPriority::Next:
            // The radio's waiting lines go whatever the source is. On the radio this clip is then
            // the only one waiting; on another source it moves ahead of that source's queue.
            Lists(EAudioSources::Radio).queue.clear();
            lists.queue.insert(lists.queue.begin(), clip);
            break;
        case EAudioPriority::Now:
            Lists(EAudioSources::Radio).queue.clear();
            player.Stop();
            player.SetClip(clip);
            if (silenceChecked) {
                AudioSourceExtension::PlayExtension(player);
            } else {
                player.Play();
            }
            break;
        // Leaves the clip unmarked, so it can be requested again.
        default: return false;
    }
    lists.played.push_back(clip);
    return false;
}

const SoundClipPtr& AudioSourcesBehaviour::SlotOf(EAudioClips clip) const {
    return (this->*kClipSlots[static_cast<std::size_t>(clip)])[0];
}

const SoundClipPtr& AudioSourcesBehaviour::SlotOf(ERadioClips line) const {
    return (this->*kLineSlots[static_cast<std::size_t>(line)])[0];
}

// Groups, pause and reset -------------------------------------------------------------------------------------------

void AudioSourcesBehaviour::Reset() {
    for (SourceLists& lists : mLists) {
        lists.played.clear();
        lists.queue.clear();
    }
}

void AudioSourcesBehaviour::Enable(std::string_view tag) {
    if (tag != "Radio" && tag != "Inside" && tag != "Outside") throw ArgumentError("Invalid Audio Tag selected");
    SetGroup(tag, true);
}

void AudioSourcesBehaviour::Disable(std::string_view tag) {
    if (tag != "Radio" && tag != "Inside" && tag != "Outside") throw ArgumentError("Invalid Audio Tag selected");
    SetGroup(tag, false);
}

// Mutes sources rather than stopping them, and sets the group's listener to match. Callers pass
// one of the three tags, as any other would select the outside listener.
void AudioSourcesBehaviour::SetGroup(std::string_view tag, bool enabled) {
    for (int i = 0; i < kAudioSourceCount; ++i) {
        const auto source = static_cast<EAudioSources>(i);
        const auto tags = AFH::GetTags(source);
        if (tags && std::ranges::find(*tags, tag) != tags->end()) SourceOf(source).mute = !enabled;
    }
    const Handle<SoundListener>& listener = tag == "Radio"    ? ListenerRadio
                                            : tag == "Inside" ? ListenerInside
                                                              : ListenerOutside;
    if (listener) listener->SetEnabled(enabled);
}

void AudioSourcesBehaviour::Pause() {
    for (int i = 0; i < kAudioSourceCount; ++i) SourceOf(static_cast<EAudioSources>(i)).Pause();
}

}  // namespace qlor
