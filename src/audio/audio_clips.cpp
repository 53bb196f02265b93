/*
 * Turns clip ids into names, and names into sound files that the mixer loads. One table serves
 * both uses: Name reads it directly, while Load lowers each name to a file name and puts the
 * loaded sound in the slot with the same index. An id, its name and its slot therefore belong
 * together through their position alone. A clip that can't be had does not stop the loading; it is
 * logged and its slot is left without a sound, so code that plays clips has to expect such slots.
 */
#include "audio/audio_clips.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/sound/mixer.h"

namespace qlor {

namespace {

// The position in this table is the clip's number: NO_SOUND is 0, "1000" is 1, "12000" is 2, and
// "2000_GEAR_ARMED" is 4. The order has to match the Clips enumeration, so a name put in or taken
// out in the middle shifts the ones behind it and needs the same change there. Sorting is no
// option either, as the entries from WIND_LOOP on do not follow the alphabet. The compiler rejects
// more names than kCount, but with fewer it fills the end with empty names and says nothing. Each
// name also determines a file name, so renaming an entry means renaming its sound file.
constexpr std::array<std::string_view, QLorAudioClips::kCount> kNames = {"NO_SOUND",
                                                                         "1000",
                                                                         "12000",
                                                                         "14000",
                                                                         "2000_GEAR_ARMED",
                                                                         "2000_PREFLARE",
                                                                         "20_SEC_TO_LEFT_HAND_ROLL_CORRECTED",
                                                                         "20_SEC_TO_RIGHT_HAND_ROLL",
                                                                         "3000",
                                                                         "3KNACKER",
                                                                         "3_2_1_ROLLING_LEFT",
                                                                         "3_2_1_ROLLING_RIGHT",
                                                                         "400",
                                                                         "500",
                                                                         "5000",
                                                                         "600",
                                                                         "6000",
                                                                         "700",
                                                                         "7000",
                                                                         "8000",
                                                                         "9000",
                                                                         "ABOUT_7_SEC_LEFT_ROLL_EDITED_CORRECTED",
                                                                         "ABOUT_7_SEC_RIGHT_ROLL_EDITED",
                                                                         "ADDED_ONE",
                                                                         "ADDED_TWO",
                                                                         "ALTITUDE_IS_GOOD",
                                                                         "ALTITUDE_LOOKS_GOOD",
                                                                         "ATLANTIS_HOUSTON_COPY_FIELD_IN_SIGHT",
                                                                         "ATLANTIS_HOUSTON_ENERGY_APPROACHING_HAC",
                                                                         "ATLANTIS_HOUSTON_ON_AT_180",
                                                                         "ATLANTIS_HOUSTON_YOURE_ON_AT_90",
                                                                         "COMING_DOWN_ON_BALL_BAR",
                                                                         "COMING_UP_ON_THE_180",
                                                                         "COPY_ON_AT_180",
                                                                         "COPY_ON_AT_90",
                                                                         "DEROTATING",
                                                                         "EXPLOSION",
                                                                         "FIVE",
                                                                         "FOUR",
                                                                         "GEAR_DOWN",
                                                                         "HERE_COMES_THE_GEAR",
                                                                         "HOUSTON_RUNWAY_IS_IN_SIGHT",
                                                                         "I_AM_DITCHING_THEM_AS_WELL",
                                                                         "I_AM_DITCHING_UP_FOR_NOW",
                                                                         "I_AM_GONNA_DECLUTTER_DOWN",
                                                                         "I_HAVE_PRETTY_DARN_GOOD_OVERLAYS",
                                                                         "I_SEE_2_ON_2",
                                                                         "LITTLE_INSIDE",
                                                                         "LITTLE_OUTSIDE",
                                                                         "LOOKS_GOOD",
                                                                         "NOT_YET",
                                                                         "NO_POST_LANDING_DELTAS",
                                                                         "OK",
                                                                         "OKAY",
                                                                         "OK_40000",
                                                                         "OK_5000_YOUR_RADAR_GOOD_MY_RADAR_GOOD",
                                                                         "OK_COMING_16000_FOR_MLS",
                                                                         "OK_TOUCH",
                                                                         "ON_GLIDESLOPE",
                                                                         "ON_THE_HAC",
                                                                         "PASSING_12000",
                                                                         "SEE_THE_NOSE_COMING_UP",
                                                                         "SEVEN",
                                                                         "SIX",
                                                                         "SPEEDBREAKS_MOVING3",
                                                                         "STAND_BY_ON_THE_CHUTE",
                                                                         "THATS_THE_CHUTE",
                                                                         "THERE_IS_THE_CHUTE",
                                                                         "THERE_WE_GO",
                                                                         "THE_100FT",
                                                                         "THIRTY_TWO_THIRTY",
                                                                         "THREE",
                                                                         "TOUCH",
                                                                         "TWO_FIFTY_FIVE",
                                                                         "WELCOME_BACK_ECT",
                                                                         "WELCOME_BACK_EDWARDS",
                                                                         "WHEEL_STOP_HOUSTON",
                                                                         "WIND",
                                                                         "YOURE_ON_AND_ON",
                                                                         "YOU_CAN_START_SET_IT_DOWN",
                                                                         "YOU_GOT_IT",
                                                                         "WIND_LOOP",
                                                                         "GEAR_DEPLOY",
                                                                         "FLIGHTDECK_LOOP",
                                                                         "GEAR_DEPLOY_OUTSIDE",
                                                                         "SQUEAK_MAIN",
                                                                         "SQUEAK_NOSE",
                                                                         "RUMBLE_MAIN",
                                                                         "RUMBLE_NOSE",
                                                                         "CHUTE_DEPLOY_OUTSIDE",
                                                                         "CHUTE_JETTISON_OUTSIDE",
                                                                         "CHUTE_DEPLOY_INSIDE",
                                                                         "WIND_INSIDE_AMBI",
                                                                         "ALARM_SOUND"};

}  // namespace

// The lookup is checked: a value beyond the table throws std::out_of_range, and so does a negative
// one, which the cast turns into a huge index. The returned view points at a string literal, so it
// stays valid for the whole run and the caller may keep it.
std::string_view QLorAudioClips::Name(Clips clip) { return kNames.at(static_cast<size_t>(clip)); }

// Builds a complete set in one pass and returns it by value, without touching any set loaded
// before. The folder is used as given, so a relative one is resolved against the current directory
// of the process. Missing sounds show up in the log and as slots that test false, not as an
// exception or an error result.
QLorAudioClips QLorAudioClips::Load(const std::filesystem::path& folder) {
    QLorAudioClips asset;
    // Starts at 1 because id 0 is NO_SOUND, which stands for silence and has no file. Starting at
    // 0 would look for no_sound.ogg and log an error at each load if it were not there. Slot 0
    // keeps the value it was constructed with.
    for (int id = 1; id < kCount; ++id) {
        // Takes a copy, since the table is constant and its views can't be lowered in place. The
        // spelling in the table is still needed for the error message.
        std::string file(kNames[static_cast<size_t>(id)]);
        // The files are named in lower case, which matters where the file system tells cases
        // apart: "2000_GEAR_ARMED" becomes "2000_gear_armed", with digits and underscores
        // unchanged. The parameter is unsigned char because std::tolower is undefined for negative
        // values other than EOF, and a plain char may be negative.
        std::ranges::transform(file, file.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::filesystem::path path = folder / (file + ".ogg");
        // Asking first keeps the mixer from being called for a file that is not there; the slot
        // then stays as it was constructed. This form of exists returns false for a missing file
        // but throws filesystem_error when the file's status can't be determined, and that would
        // end the whole load.
        if (std::filesystem::exists(path)) asset.clips[static_cast<size_t>(id)] = Mixer::Get().Load(path);
        // Tests the slot rather than the file, so one message covers both an absent file and a
        // load whose result tests false. It gives the id as well as the table name, so that the
        // entry can be found from either. The loop then goes on, and a single run reports every
        // clip that is lacking.
        if (!asset.clips[static_cast<size_t>(id)])
            LogError("[AUDIO] clip {0} ({1}) is missing", id, kNames[static_cast<size_t>(id)]);
    }
    return asset;
}

}  // namespace qlor
