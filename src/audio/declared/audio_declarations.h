#pragma once

/// The vocabulary of the declared audio design, which stands beside the live audio manager (NewAudio): the sources, the
/// effect clips, the radio lines and the play modes, with what each source and clip declares. The source bank
/// (AudioSourcesBehaviour) and its controller (AudioController) are built on these tables; the running game plays
/// through NewAudio and uses none of them.

#include <optional>
#include <string_view>
#include <vector>

#include "audio/audio_replay_frame.h"
#include "engine/core/names.h"

namespace qlor {

// name, tag, loops, volume, default clip, starts by itself
// clang-format off
#define QLOR_AUDIO_SOURCES(X)                                                                  \
    X(Radio, "Radio", false, 1.0f, std::nullopt, false)                                        \
    X(Alarm, "Radio", false, 1.0f, std::nullopt, false)                                        \
    X(AirframeWindInside, "Inside", true, 0.4f, EAudioClips::WindLoop, true)                   \
    X(GearWindInside, "Inside", true, 1.0f, EAudioClips::WindLoop, false)                      \
    X(AirframeWindOutside, "Outside", true, 1.0f, EAudioClips::WindLoop, true)                 \
    X(GearWindOutside, "Outside", true, 1.0f, EAudioClips::WindLoop, false)                    \
    X(FlightdeckInside, "Inside", true, 1.0f, EAudioClips::FlightdeckLoop, true)               \
    X(GearDeployInside, "Inside", false, 1.0f, EAudioClips::GearDeploy, false)                 \
    X(GearDeployOutside, "Outside", false, 1.0f, EAudioClips::GearDeployOutside, false)        \
    X(ApuOutside, "Outside", false, 1.0f, std::nullopt, false)                                 \
    X(TireSqueakMainLeftInside, "Inside", false, 1.0f, EAudioClips::SqueakMainLeft, false)     \
    X(TireSqueakMainRightInside, "Inside", false, 1.0f, EAudioClips::SqueakMainRight, false)   \
    X(TireSqueakNoseInside, "Inside", false, 1.0f, EAudioClips::SqueakNose, false)             \
    X(TireSqueakMainLeftOutside, "Outside", false, 1.0f, EAudioClips::SqueakMainLeft, false)   \
    X(TireSqueakMainRightOutside, "Outside", false, 1.0f, EAudioClips::SqueakMainRight, false) \
    X(TireSqueakNoseOutside, "Outside", false, 1.0f, EAudioClips::SqueakNose, false)           \
    X(RumbleMainInside, "Inside", true, 1.0f, EAudioClips::RumbleMain, false)                  \
    X(RumbleNoseInside, "Inside", true, 1.0f, EAudioClips::RumbleNose, false)                  \
    X(ChuteDeployOutside, "Outside", false, 1.0f, EAudioClips::ChuteDeployOutside, false)      \
    X(ChuteJettisonOutside, "Outside", false, 1.0f, EAudioClips::ChuteJettisonOutside, false)  \
    X(ChuteDeployInside, "Inside", false, 1.0f, EAudioClips::ChuteDeployInside, false)
// clang-format on

// name, kind, the sources it plays on
#define QLOR_AUDIO_CLIPS(X)                                                           \
    X(WindLoop, Loop, GearWindInside, GearWindOutside)                                \
    X(GearDeploy, Effect, GearDeployInside, GearDeployOutside)                        \
    X(FlightdeckLoop, Loop, FlightdeckInside)                                         \
    X(GearDeployOutside, Effect, GearDeployOutside)                                   \
    X(SqueakMainLeft, Effect, TireSqueakMainLeftInside, TireSqueakMainLeftOutside)    \
    X(SqueakMainRight, Effect, TireSqueakMainRightInside, TireSqueakMainRightOutside) \
    X(SqueakNose, Effect, TireSqueakNoseInside, TireSqueakNoseOutside)                \
    X(RumbleMain, Loop, RumbleMainInside)                                             \
    X(RumbleNose, Loop, RumbleNoseInside)                                             \
    X(ChuteDeployOutside, Effect, ChuteDeployOutside)                                 \
    X(ChuteJettisonOutside, Effect, ChuteJettisonOutside)                             \
    X(ChuteDeployInside, Effect, ChuteDeployInside)                                   \
    X(MasterAlarm, Effect, Alarm)

// The radio lines in the order of the live clip ids 1 to 80 without the wind: line n is live id n + 1 up to 75 and
// n + 2 from 76 on.
// clang-format off
#define QLOR_RADIO_CLIPS(X) \
    X(H1000) X(H12000) X(H14000) X(H2000GearArmed) X(H2000Preflare) X(H20SecToLeftHandRollCorrected) X(H20SecToRightHandRoll) \
    X(H3000) X(ThreeKnacker) X(O321RollingLeft) X(O321RollingRight) X(H400) X(H500) X(H5000) X(H600) X(H6000) \
    X(H700) X(H7000) X(H8000) X(H9000) X(About7SecLeftRollEditedCorrected) X(About7SecRightRollEdited) X(AddedOne) \
    X(AddedTwo) X(AltitudeIsGood) X(AltitudeLooksGood) X(AtlantisHoustonCopyFieldInSight) X(AtlantisHoustonEnergyApproachingHac) \
    X(AtlantisHoustonOnAt180) X(AtlantisHoustonYoureOnAt90) X(ComingDownOnBallBar) X(ComingUpOnThe180) X(CopyOnAt180) \
    X(CopyOnAt90) X(Derotating) X(Explosion) X(Five) X(Four) X(GearDown) X(HereComesTheGear) X(HoustonRunwayIsInSight) \
    X(IAmDitchingThemAsWell) X(IAmDitchingUpForNow) X(IAmGonnaDeclutterDown) X(IHavePrettyDarnGoodOverlays) \
    X(ISee2On2) X(LittleInside) X(LittleOutside) X(LooksGood) X(NotYet) X(NoPostLandingDeltas) X(Ok) X(Okay) \
    X(Ok40000) X(Ok5000YourRadarGoodMyRadarGood) X(OkComing16000ForMls) X(OkTouch) X(OnGlideslope) X(OnTheHac) \
    X(Passing12000) X(SeeTheNoseComingUp) X(Seven) X(Six) X(SpeedbreaksMoving3) X(StandByOnTheChute) X(ThatsTheChute) \
    X(ThereIsTheChute) X(ThereWeGo) X(The100Ft) X(ThirtyTwoThirty) X(Three) X(Touch) X(TwoFiftyFive) X(WelcomeBackEct) \
    X(WelcomeBackEdwards) X(WheelStopHouston) X(YoureOnAndOn) X(YouCanStartSetItDown) X(YouGotIt)
// clang-format on

#define QLOR_NAME_OF_SOURCE(name, ...) name,
#define QLOR_NAME_OF_CLIP(name, ...) name,
#define QLOR_NAME_OF_LINE(name) name,
enum class EAudioClips { QLOR_AUDIO_CLIPS(QLOR_NAME_OF_CLIP) };
enum class EAudioSources { QLOR_AUDIO_SOURCES(QLOR_NAME_OF_SOURCE) };
enum class ERadioClips { QLOR_RADIO_CLIPS(QLOR_NAME_OF_LINE) };
#undef QLOR_NAME_OF_SOURCE
#undef QLOR_NAME_OF_CLIP
#undef QLOR_NAME_OF_LINE

inline constexpr int kAudioSourceCount = kEnumCount<EAudioSources>;
inline constexpr int kAudioClipCount = kEnumCount<EAudioClips>;
inline constexpr int kRadioClipCount = kEnumCount<ERadioClips>;

/// What a source declares.
struct AudioSourceAttribute {
    std::optional<EAudioClips> Default;
    std::string_view Tags;  ///< One word: "Radio", "Inside" or "Outside".
    bool Loop = false;
    float Volume = 1;
    bool Auto = false;
};

/// Queries over the declarations. A value that is no member of its enumeration has no declarations: its flags are
/// false, its volume 1, and it has no clip, tags or sources.
class AFH {
public:
    /// The 13 effect clips, then the 79 radio lines, in order.
    static std::vector<EnumValue> GetClips();
    /// The two enumerations of clips.
    static std::vector<const EnumType*> GetClipCollections();
    /// The 21 sources in order.
    static std::vector<EnumValue> GetSources();
    /// The sources an effect clip declares, in order; a radio line plays on the radio.
    static std::vector<EAudioSources> GetSourceForClip(EnumValue clip);
    static std::optional<EAudioClips> GetDefaultClip(std::optional<EAudioSources> source);
    static bool IsLoop(std::optional<EAudioSources> source);
    static bool IsAuto(std::optional<EAudioSources> source);
    static float Volume(std::optional<EAudioSources> source);
    /// The source's tag words; none for no source.
    static std::optional<std::vector<std::string_view>> GetTags(std::optional<EAudioSources> source);
    /// "Radio", "Inside", "Outside".
    static std::vector<std::string_view> GetAllTags();

private:
    static const AudioSourceAttribute* Declared(std::optional<EAudioSources> source);
};

}  // namespace qlor
