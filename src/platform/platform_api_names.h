/*
 * Holds the texts that name achievements and boards between the game and its service, as
 * compile-time constants in a struct without state, so that a class can inherit them and use them
 * unqualified. The platform component's tables pair these texts with the player's settings, and
 * the local service uses them as keys in its database.
 */
#pragma once

#include <string_view>

namespace qlor {

/// The online service's names of the achievements and the boards, as constants named after their text. Both platform
/// components carry them; the later one adds the achievement that came last.
struct PlatformApiNames {
    // The local database stores unlocks under this text, so an edited text would no longer match
    // the rows already written. The order of these constants carries no meaning; the table
    // kAchievements ties each name to its enum value.
    static constexpr std::string_view ACHIEVEMENT_DAREDEVIL = "ACHIEVEMENT_DAREDEVIL";
    static constexpr std::string_view ACHIEVEMENT_STUNT_PILOT = "ACHIEVEMENT_STUNT_PILOT";
    static constexpr std::string_view ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL =
        "ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL =
        "ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL = "ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_MASTER_ASTRONAUT_BADGE = "ACHIEVEMENT_MASTER_ASTRONAUT_BADGE";
    static constexpr std::string_view ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE = "ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE";
    static constexpr std::string_view ACHIEVEMENT_ASTRONAUT_BADGE = "ACHIEVEMENT_ASTRONAUT_BADGE";
    static constexpr std::string_view ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN = "ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN";
    static constexpr std::string_view ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN = "ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN";
    static constexpr std::string_view ACHIEVEMENT_SPACE_FLIGHT_MEDAL = "ACHIEVEMENT_SPACE_FLIGHT_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_COMMANDER = "ACHIEVEMENT_COMMANDER";
    static constexpr std::string_view ACHIEVEMENT_PILOT = "ACHIEVEMENT_PILOT";
    static constexpr std::string_view ACHIEVEMENT_ASTRONAUT_CANDIDATE = "ACHIEVEMENT_ASTRONAUT_CANDIDATE";
    // Board rows are stored and looked up by this text as well. The views point at string
    // literals, which last for the whole program, so they can be kept without a copy.
    static constexpr std::string_view LEADERBOARD_FINAL_APPROACH = "LEADERBOARD_FINAL_APPROACH";
    static constexpr std::string_view LEADERBOARD_FULL_APPROACH = "LEADERBOARD_FULL_APPROACH";
    static constexpr std::string_view LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS = "LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS";
    static constexpr std::string_view LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS = "LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS";
    static constexpr std::string_view LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS =
        "LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS";
    static constexpr std::string_view LEADERBOARD_AVERAGE_FINAL_APPROACH = "LEADERBOARD_AVERAGE_FINAL_APPROACH";
    static constexpr std::string_view LEADERBOARD_AVERAGE_FULL_APPROACHES = "LEADERBOARD_AVERAGE_FULL_APPROACHES";
};

}  // namespace qlor
