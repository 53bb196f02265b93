#!/usr/bin/env bash
# The replay speaks the flight's radio lines again, in order, each at the simulated time it was spoken in flight (a
# line from before the first recorded frame comes with that frame).
set -euo pipefail
bin=$1
printf '%s\n' 'wait 4' 'press Trigger' 'wait 2' 'set settings.player AUTO' 'set newFlight.approach.approach FINAL' \
    'set newFlight.landingSite KSC' 'action START_FLIGHT' 'until scored = true' 'until gameState = SIMULATION_PAUSED 60' \
    'action ENTER_REPLAY' 'until replayFrame > 9000' 'wait 30' 'expect errors = 0' 'report' |
    "$bin/qlor-drive" --no-gl 2>/dev/null | python3 -c '
import json, sys
report = json.loads(sys.stdin.readline())
flown = list(zip(report["calloutTimes"], report["callouts"]))
replayed = [tuple(item) for item in report["replayCallouts"]]
assert len(flown) > 20, f"too few lines flown: {flown}"
assert [line for _, line in replayed] == [line for _, line in flown], f"flown {flown}\nreplayed {replayed}"
late = [(a, b, line) for (a, line), (b, _) in zip(flown, replayed) if not 0 <= b - a < 0.1]
assert not late, f"replayed at other times: {late}"
print(f"{len(flown)} lines replayed at their times")
'
