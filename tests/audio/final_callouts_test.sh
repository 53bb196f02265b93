#!/usr/bin/env bash
# A final approach has no line about the turn.
set -euo pipefail
bin=$1
here=$(dirname "$0")
"$bin/qlor-drive" --no-gl "$here/final_callouts.drive" 2>/dev/null | python3 -c '
import json, sys
final = json.loads(sys.stdin.readline())["callouts"]
turn = ["20_SEC", "ABOUT_7_SEC", "3_2_1_ROLLING", "ON_AT_180", "ON_AT_90", "COMING_UP_ON_THE_180", "LITTLE_INSIDE",
        "LITTLE_OUTSIDE", "ON_THE_HAC", "YOU_GOT_IT", "YOURE_ON_AND_ON", "APPROACHING_HAC", "ALTITUDE_LOOKS_GOOD",
        "RUNWAY_IS_IN_SIGHT", "COPY_FIELD_IN_SIGHT", "I_SEE_2_ON_2"]
about = [line for line in final if any(word in line for word in turn)]
assert not about, f"a final approach talks of the turn: {about}"
assert "TOUCH" in final and "WHEEL_STOP_HOUSTON" in final, final

print(f"final: {len(final)} lines, none about the turn")
'
