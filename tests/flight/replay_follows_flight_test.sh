# A replay shows the path that was flown: at the same simulated times the orbiter stands where it stood in flight,
# the controls play, pause and leave for the debriefing, and a second replay goes on where the first was left.
set -euo pipefail
drive=$1/qlor-drive
times=(20 50 80 110)

{
    printf '%s\n' 'wait 4' 'press Trigger' 'wait 2' 'set settings.player AUTO' \
        'set newFlight.approach.approach FINAL' 'set newFlight.landingSite KSC' 'action START_FLIGHT'
    for t in "${times[@]}"; do printf 'until simulatedTime > %s\nreport\n' "$t"; done
    printf '%s\n' 'until scored = true' 'until gameState = SIMULATION_PAUSED 60' 'action ENTER_REPLAY' 'report'
    for t in "${times[@]}"; do printf 'until simulatedTime > %s\nreport\n' "$t"; done
    printf '%s\n' 'action EXIT_REPLAY' 'report' 'action ENTER_REPLAY' 'report' 'wait 1' 'report' 'expect errors = 0'
} | "$drive" --no-gl 2>/dev/null | jq -c '{simulatedTime, gameState, replayFrame, replayLastFrame, runwayFt}' >"${TMPDIR:-/tmp}/replay.$$"
trap 'rm -f "${TMPDIR:-/tmp}/replay.$$"' EXIT
cat "${TMPDIR:-/tmp}/replay.$$"

jq -s --argjson n "${#times[@]}" '
    def distance(a; b): ((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1])) | sqrt;
    .[0:$n] as $flown | .[$n] as $entered | .[$n + 1:2 * $n + 1] as $replayed | .[2 * $n + 1:] as $after
    | ($entered.gameState == "REPLAY_RUNNING" and $entered.replayFrame == 0 and $entered.replayLastFrame > 6000)
      and ([range($n)] | all(. as $i
            | ($replayed[$i].simulatedTime - $flown[$i].simulatedTime | fabs) < 0.2
            and distance($replayed[$i].runwayFt; $flown[$i].runwayFt) < 0.02 * ($flown[$i].runwayFt[1] | fabs) + 40))
      and ([range($n - 1)] | all($replayed[. + 1].replayFrame > $replayed[.].replayFrame))
      and $after[0].gameState == "REPLAY_PAUSED"
      and $after[1].gameState == "REPLAY_RUNNING" and $after[1].replayFrame >= $replayed[$n - 1].replayFrame
      and $after[2].replayFrame > $after[1].replayFrame' -e "${TMPDIR:-/tmp}/replay.$$" >/dev/null
