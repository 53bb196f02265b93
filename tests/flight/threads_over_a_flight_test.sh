# A flight with pictures, a restart and quitting. Built with the thread preset (cmake --build build/thread --target
# qlor-drive, then ctest --preset thread -R threads_over_a_flight), the thread sanitizer watches the pages'
# tessellation threads, the airfield's picture decoding and the terrain's texture loads, and any race it reports fails
# the test; in other builds it is a flight, a restart and a clean quit with pictures.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

status=0
timeout 1200 "$bin/qlor-drive" --data "$data" --size 640x360 >"$data/reports" 2>"$data/log" <<SCRIPT || status=$?
wait 4
press Trigger
wait 2
set settings.player AUTO
set newFlight.landingSite KSC
set newFlight.approach.approach FINAL
action START_FLIGHT
until simulatedTime > 11
shot $data/start.png
until altitudeFt < 3000
shot $data/final.png
until scored = true
report
action RESTART_FLIGHT
until simulatedTime > 11
wait 5
shot $data/again.png
report
SCRIPT
if grep -q "WARNING: ThreadSanitizer" "$data/log"; then
    grep -E "WARNING: ThreadSanitizer|SUMMARY|^    #[0-9] " "$data/log" | head -n 60
    exit 1
fi
[[ $status == 0 ]] || { tail -n 20 "$data/log"; exit 1; }
jq -sc 'map({gameState, scored, grade, errors, simulatedTime})' "$data/reports"
jq -se 'length == 2 and .[0].scored and (.[0].grade | IN("CRASH", "CRASH_LANDING") | not) and .[1].scored == false
    and .[1].simulatedTime > 11 and all(.errors == 0)' "$data/reports" >/dev/null
