# Through the real game: a landing that the player flies by hand is filed, unlocks its badges and reaches its boards,
# and all of it is there after a restart; leaving a flight early files an abandoned flight; a guest's flight and the
# autopilot's file nothing; and with the records' database damaged the game flies on and keeps the statistics.
set -euo pipefail
bin=$1
pilot="$(dirname "$0")/../../tools/landing/pilot"
drive="$bin/qlor-drive --no-gl"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

field() { jq -r "$1" <<<"$2"; }

# A final approach at Edwards with the speed brake stuck open, flown by the pilot as the player.
flight=$(PILOT_DATA="$data/pilot" "$pilot" "$bin" EAFB EAFB22L FINAL CALM N LEFT NOMINAL 0 1 OPEN)
[[ $(field .status "$flight") == 0 ]]
[[ $(field .report.grade "$flight") == SAFE_LANDING ]]
[[ $(field .report.errors "$flight") == 0 ]]
score=$(field .report.score "$flight")

# After a restart: the statistics, the two badges it earned and the boards, which the start-up has fetched.
after=$($drive --data "$data/pilot" 2>"$data/restart.log" <<'SCRIPT'
wait 4
get statisticStorage.numberOfFlightsTotal 1
get statisticStorage.safeLandingsTotal 1
get statisticStorage.consecutiveSafeLandingsCount 1
get achievementStorage.astronautCandidate VERIFIED
get achievementStorage.exceptionalAchievementMedal VERIFIED
get achievementStorage.pilot LOCKED
report
SCRIPT
)
[[ $(field .boards.LEADERBOARD_FINAL_APPROACH "$after") == "$score" ]]
[[ $(field .boards.LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS "$after") == 1 ]]
[[ $(field .boards.LEADERBOARD_FULL_APPROACH "$after") == null ]]
echo "get leaderboardStorage.finalApproach $score" | $drive --data "$data/pilot" 2>/dev/null

# Leaving a flight early files it as abandoned and ends the run; a guest's and the autopilot's flights file nothing.
$drive --data "$data/pilot" 2>"$data/others.log" <<'SCRIPT' || { cat "$data/others.log" >&2; exit 1; }
wait 4
press Trigger
wait 2
set newFlight.approach.failures.speedbrake AUTO
action START_FLIGHT
until simulatedTime > 12
action EXIT_TO_MAIN_MENU
wait 4
get statisticStorage.numberOfFlightsTotal 2
get statisticStorage.bailoutsTotal 1
get statisticStorage.lastLandingGrade 6
get statisticStorage.lastScore 0
get statisticStorage.lastScoreFinal 0
get statisticStorage.consecutiveSafeLandingsCount 0
set settings.player GUEST
set settings.showOnboardingAnimation OFF
action START_FLIGHT
until simulatedTime > 12
action EXIT_TO_MAIN_MENU
wait 4
set settings.player AUTO
action START_FLIGHT
until scored = true
action EXIT_TO_MAIN_MENU
wait 4
get statisticStorage.numberOfFlightsTotal 2
get statisticStorage.lastLandingGrade 6
expect errors = 0
SCRIPT

# A damaged database is left as it is, and said so; the landing is still counted, and kept.
head -c 4096 /dev/urandom >"$data/pilot/records.sqlite"
damaged=$(sha256sum <"$data/pilot/records.sqlite")
flight=$(PILOT_DATA="$data/pilot" "$pilot" "$bin" EAFB EAFB22L FINAL CALM N LEFT NOMINAL 0 1 OPEN)
[[ $(field .report.grade "$flight") == SAFE_LANDING ]]
grep -qF "records.sqlite can't be used" "$data/pilot/log"
[[ $(sha256sum <"$data/pilot/records.sqlite") == "$damaged" ]]
echo "get statisticStorage.numberOfFlightsTotal 3" | $drive --data "$data/pilot" 2>/dev/null
