/*
 * Expands the source and clip tables into constexpr arrays indexed by enumeration number, and
 * answers queries on them. The per-source lookups go through one range-checked accessor, which
 * gives a null pointer for anything that is no member, and each query turns that into its own
 * neutral answer. Nothing here changes at run time, so calls may come in any order and the
 * returned tag views stay valid.
 */
#include "audio/declared/audio_declarations.h"

#include <algorithm>
#include <array>

#include "engine/core/error.h"

namespace qlor {
namespace {

// Reorders a row's arguments, because designated initialisers must follow the field order of
// AudioSourceAttribute. The name is dropped: a row's position alone ties it to its enumeration
// member.
#define QLOR_SOURCE_ATTRIBUTE(name, tags, loop, volume, clip, automatic) \
    AudioSourceAttribute{.Default = (clip), .Tags = (tags), .Loop = (loop), .Volume = (volume), .Auto = (automatic)},
constexpr std::array<AudioSourceAttribute, kAudioSourceCount> kSources{{QLOR_AUDIO_SOURCES(QLOR_SOURCE_ATTRIBUTE)}};
#undef QLOR_SOURCE_ATTRIBUTE

/// Up to two sources for each clip, in declared order.
struct ClipSources {
    std::array<EAudioSources, 2> sources;
    // Needed because a single-source clip leaves the second element zero, which is the number of
    // Radio and not an empty mark.
    int count;
};

namespace sources {
using enum EAudioSources;
// The initializer_list only counts the row's sources: WindLoop gives 2, FlightdeckLoop 1. A third
// source would not fit the array and fails to compile.
#define QLOR_CLIP_SOURCES(name, kind, ...) \
    ClipSources{{__VA_ARGS__}, static_cast<int>(std::initializer_list<EAudioSources>{__VA_ARGS__}.size())},
constexpr std::array<ClipSources, kAudioClipCount> kClipSources{{QLOR_AUDIO_CLIPS(QLOR_CLIP_SOURCES)}};
#undef QLOR_CLIP_SOURCES
}  // namespace sources

template <class E>
void AppendMembers(std::vector<EnumValue>& values) {
    // Relies on the members being numbered from 0 without gaps.
    for (int i = 0; i < kEnumCount<E>; ++i) values.emplace_back(static_cast<E>(i));
}

}  // namespace

std::vector<EnumValue> AFH::GetClips() {
    std::vector<EnumValue> clips;
    AppendMembers<EAudioClips>(clips);
    AppendMembers<ERadioClips>(clips);
    return clips;
}

std::vector<const EnumType*> AFH::GetClipCollections() { return {&kEnumType<EAudioClips>, &kEnumType<ERadioClips>}; }

std::vector<EnumValue> AFH::GetSources() {
    std::vector<EnumValue> sources;
    AppendMembers<EAudioSources>(sources);
    return sources;
}

std::vector<EAudioSources> AFH::GetSourceForClip(EnumValue clip) {
    if (clip.type == &kEnumType<ERadioClips>) return {EAudioSources::Radio};
    if (clip.type == &kEnumType<EAudioClips> && clip.number >= 0 && clip.number < kAudioClipCount) {
        const ClipSources& declared = sources::kClipSources[static_cast<std::size_t>(clip.number)];
        return {declared.sources.begin(), declared.sources.begin() + declared.count};
    }
    return {};
}

const AudioSourceAttribute* AFH::Declared(std::optional<EAudioSources> source) {
    // No source becomes -1, so one range test covers it and stray numbers alike.
    const int index = source ? static_cast<int>(*source) : -1;
    return index >= 0 && index < kAudioSourceCount ? &kSources[static_cast<std::size_t>(index)] : nullptr;
}

std::optional<EAudioClips> AFH::GetDefaultClip(std::optional<EAudioSources> source) {
    const AudioSourceAttribute* declared = Declared(source);
    return declared ? declared->Default : std::nullopt;
}

bool AFH::IsLoop(std::optional<EAudioSources> source) {
    const AudioSourceAttribute* declared = Declared(source);
    return declared && declared->Loop;
}

bool AFH::IsAuto(std::optional<EAudioSources> source) {
    const AudioSourceAttribute* declared = Declared(source);
    return declared && declared->Auto;
}

float AFH::Volume(std::optional<EAudioSources> source) {
    const AudioSourceAttribute* declared = Declared(source);
    return declared ? declared->Volume : 1.0f;
}

std::optional<std::vector<std::string_view>> AFH::GetTags(std::optional<EAudioSources> source) {
    const AudioSourceAttribute* declared = Declared(source);
    if (!declared) return std::nullopt;
    std::vector<std::string_view> words;
    // Splits at single spaces: "A B" gives "A" and "B". Without a space, npos makes substr take
    // the whole rest and ends the loop.
    for (std::string_view rest = declared->Tags;;) {
        const std::size_t space = rest.find(' ');
        words.push_back(rest.substr(0, space));
        if (space == std::string_view::npos) return words;
        rest.remove_prefix(space + 1);
    }
}

std::vector<std::string_view> AFH::GetAllTags() {
    std::vector<std::string_view> all;
    for (const EnumValue& source : GetSources()) {
        const auto tags = GetTags(static_cast<EAudioSources>(source.number));
        for (std::string_view tag : tags.value_or(std::vector<std::string_view>{})) {
            if (std::ranges::find(all, tag) == all.end()) all.push_back(tag);
        }
    }
    return all;
}

}  // namespace qlor
