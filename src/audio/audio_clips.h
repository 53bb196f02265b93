/*
 * Keeps the flight's sounds in one table and hands them out by a typed id. An id's place in the
 * enumeration is its number and its index in the table, and its name leads to its file, so the
 * list and the two constants after it have to change together. A caller gets a filled table from
 * the loader, which needs the mixer to be running already, and then looks clips up with the
 * subscript operator.
 */
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "engine/sound/sound_clip.h"

namespace qlor {

/// The flight's clips, one for each `Clips` id: 0 is no sound, 1 to 80 the radio lines, 81 to 93 the effects. The
/// files are `audio/<id name in lower case>.ogg` among the assets; a missing one is reported by its id and plays as
/// silence.
class QLorAudioClips {
public:
    // The values are implicit and count up from 0, so a new id shifts all that follow it, along
    // with the numbers by which they are indexed and reported.
    enum class Clips {
        AUDIOCLIP_NO_SOUND,
        AUDIOCLIP_1000,
        AUDIOCLIP_12000,
        AUDIOCLIP_14000,
        AUDIOCLIP_2000_GEAR_ARMED,
        AUDIOCLIP_2000_PREFLARE,
        AUDIOCLIP_20_SEC_TO_LEFT_HAND_ROLL_CORRECTED,
        AUDIOCLIP_20_SEC_TO_RIGHT_HAND_ROLL,
        AUDIOCLIP_3000,
        AUDIOCLIP_3KNACKER,
        AUDIOCLIP_3_2_1_ROLLING_LEFT,
        AUDIOCLIP_3_2_1_ROLLING_RIGHT,
        AUDIOCLIP_400,
        AUDIOCLIP_500,
        AUDIOCLIP_5000,
        AUDIOCLIP_600,
        AUDIOCLIP_6000,
        AUDIOCLIP_700,
        AUDIOCLIP_7000,
        AUDIOCLIP_8000,
        AUDIOCLIP_9000,
        AUDIOCLIP_ABOUT_7_SEC_LEFT_ROLL_EDITED_CORRECTED,
        AUDIOCLIP_ABOUT_7_SEC_RIGHT_ROLL_EDITED,
        AUDIOCLIP_ADDED_ONE,
        AUDIOCLIP_ADDED_TWO,
        AUDIOCLIP_ALTITUDE_IS_GOOD,
        AUDIOCLIP_ALTITUDE_LOOKS_GOOD,
        AUDIOCLIP_ATLANTIS_HOUSTON_COPY_FIELD_IN_SIGHT,
        AUDIOCLIP_ATLANTIS_HOUSTON_ENERGY_APPROACHING_HAC,
        AUDIOCLIP_ATLANTIS_HOUSTON_ON_AT_180,
        AUDIOCLIP_ATLANTIS_HOUSTON_YOURE_ON_AT_90,
        AUDIOCLIP_COMING_DOWN_ON_BALL_BAR,
        AUDIOCLIP_COMING_UP_ON_THE_180,
        AUDIOCLIP_COPY_ON_AT_180,
        AUDIOCLIP_COPY_ON_AT_90,
        AUDIOCLIP_DEROTATING,
        AUDIOCLIP_EXPLOSION,
        AUDIOCLIP_FIVE,
        AUDIOCLIP_FOUR,
        AUDIOCLIP_GEAR_DOWN,
        AUDIOCLIP_HERE_COMES_THE_GEAR,
        AUDIOCLIP_HOUSTON_RUNWAY_IS_IN_SIGHT,
        AUDIOCLIP_I_AM_DITCHING_THEM_AS_WELL,
        AUDIOCLIP_I_AM_DITCHING_UP_FOR_NOW,
        AUDIOCLIP_I_AM_GONNA_DECLUTTER_DOWN,
        AUDIOCLIP_I_HAVE_PRETTY_DARN_GOOD_OVERLAYS,
        AUDIOCLIP_I_SEE_2_ON_2,
        AUDIOCLIP_LITTLE_INSIDE,
        AUDIOCLIP_LITTLE_OUTSIDE,
        AUDIOCLIP_LOOKS_GOOD,
        AUDIOCLIP_NOT_YET,
        AUDIOCLIP_NO_POST_LANDING_DELTAS,
        AUDIOCLIP_OK,
        AUDIOCLIP_OKAY,
        AUDIOCLIP_OK_40000,
        AUDIOCLIP_OK_5000_YOUR_RADAR_GOOD_MY_RADAR_GOOD,
        AUDIOCLIP_OK_COMING_16000_FOR_MLS,
        AUDIOCLIP_OK_TOUCH,
        AUDIOCLIP_ON_GLIDESLOPE,
        AUDIOCLIP_ON_THE_HAC,
        AUDIOCLIP_PASSING_12000,
        AUDIOCLIP_SEE_THE_NOSE_COMING_UP,
        AUDIOCLIP_SEVEN,
        AUDIOCLIP_SIX,
        AUDIOCLIP_SPEEDBREAKS_MOVING3,
        AUDIOCLIP_STAND_BY_ON_THE_CHUTE,
        AUDIOCLIP_THATS_THE_CHUTE,
        AUDIOCLIP_THERE_IS_THE_CHUTE,
        AUDIOCLIP_THERE_WE_GO,
        AUDIOCLIP_THE_100FT,
        AUDIOCLIP_THIRTY_TWO_THIRTY,
        AUDIOCLIP_THREE,
        AUDIOCLIP_TOUCH,
        AUDIOCLIP_TWO_FIFTY_FIVE,
        AUDIOCLIP_WELCOME_BACK_ECT,
        AUDIOCLIP_WELCOME_BACK_EDWARDS,
        AUDIOCLIP_WHEEL_STOP_HOUSTON,
        AUDIOCLIP_WIND,
        AUDIOCLIP_YOURE_ON_AND_ON,
        AUDIOCLIP_YOU_CAN_START_SET_IT_DOWN,
        AUDIOCLIP_YOU_GOT_IT,
        // The first effect has to keep the value of kFirstEffect: one more radio line above it
        // makes it 82, and the constant must follow.
        AUDIOCLIP_WIND_LOOP,
        AUDIOCLIP_GEAR_DEPLOY,
        AUDIOCLIP_FLIGHTDECK_LOOP,
        AUDIOCLIP_GEAR_DEPLOY_OUTSIDE,
        AUDIOCLIP_SQUEAK_MAIN,
        AUDIOCLIP_SQUEAK_NOSE,
        AUDIOCLIP_RUMBLE_MAIN,
        AUDIOCLIP_RUMBLE_NOSE,
        AUDIOCLIP_CHUTE_DEPLOY_OUTSIDE,
        AUDIOCLIP_CHUTE_JETTISON_OUTSIDE,
        AUDIOCLIP_CHUTE_DEPLOY_INSIDE,
        AUDIOCLIP_WIND_INSIDE_AMBI,
        AUDIOCLIP_ALARM_SOUND
    };
    // One more than the last id: AUDIOCLIP_ALARM_SOUND is 93, which makes 94 slots with the silent
    // one. If an id is added and this stays as it is, looking up the last id throws.
    static constexpr int kCount = 94;
    // Splits the ids by a plain comparison: from 1 up to here, exclusive, they are radio lines.
    static constexpr int kFirstEffect = 81;

    /// The id's name without its prefix, as in the file name.
    static std::string_view Name(Clips clip);
    /// Loads every clip from `folder` through the running mixer.
    static QLorAudioClips Load(const std::filesystem::path& folder);

    // The index is checked: a number cast to Clips from outside 0 to 93 throws std::out_of_range
    // instead of reading past the array. The reference points into this object, so it must not
    // outlive it.
    const SoundClipPtr& operator[](Clips clip) const { return clips.at(static_cast<size_t>(clip)); }

    // Slot 0 belongs to AUDIOCLIP_NO_SOUND, which lets a lookup use the id's value without an
    // offset.
    std::array<SoundClipPtr, kCount> clips;
};

using Clip = QLorAudioClips::Clips;

}  // namespace qlor
