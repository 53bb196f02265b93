#!/usr/bin/env bash
# The radio talks a calm overhead autoland down in order, and says no line twice.
set -euo pipefail
bin=$1
here=$(dirname "$0")
"$bin/qlor-drive" --no-gl "$here/overhead_callouts.drive" 2>/dev/null | python3 -c '
import json, sys
said = json.loads(sys.stdin.readline())["callouts"]
assert len(said) == len(set(said)), f"a line twice: {said}"
expected = ["20_SEC_TO_LEFT_HAND_ROLL_CORRECTED", "ABOUT_7_SEC_LEFT_ROLL_EDITED_CORRECTED", "3_2_1_ROLLING_LEFT",
            "ATLANTIS_HOUSTON_ON_AT_180", "ATLANTIS_HOUSTON_YOURE_ON_AT_90", "HOUSTON_RUNWAY_IS_IN_SIGHT", "8000",
            "7000", "6000", "3000", "2000_PREFLARE", "1000", "700", "600", "500", "400", "GEAR_DOWN", "THE_100FT",
            "TOUCH", "THERE_IS_THE_CHUTE", "OK_TOUCH", "WHEEL_STOP_HOUSTON", "WELCOME_BACK_ECT"]
position = 0
for line in expected:
    assert line in said[position:], f"{line} missing or out of order in {said}"
    position = said.index(line, position) + 1
'
