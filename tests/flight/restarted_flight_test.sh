# A flight restarted three times is one flight: its touchdown handlers run once, so the wheels' stop is logged once,
# and the HUD shows "GR-DN" for 5 s once the gear is locked, as in a first flight.
set -euo pipefail
drive=$1/qlor-drive
out=${TMPDIR:-/tmp}/restarted.$$
trap 'rm -f "$out".*' EXIT

{
    printf '%s\n' 'wait 4' 'press Trigger' 'wait 2' 'set settings.player AUTO' \
        'set newFlight.approach.approach FINAL' 'set newFlight.landingSite KSC' 'action START_FLIGHT' 'wait 3'
    for _ in 1 2 3; do printf '%s\n' 'action RESTART_FLIGHT' 'wait 3'; done
    printf '%s\n' 'until hudGearStatus = GR-DN' 'report' 'until hudGearStatus != GR-DN 30' 'report' \
        'until wheelsStopped = true' 'wait 1' 'report' 'expect errors = 0'
} | "$drive" --no-gl 2>"$out.log" | jq -c '{simulatedTime, hudGearStatus, wheelsStopped, errors}' >"$out.json"
cat "$out.json"

restarts=$(grep -c "Reinitializing .* ApplicationMain" "$out.log" || true)
stops=$(grep -c "Wheels stop$" "$out.log" || true)
echo "restarts: $restarts, wheels stopped: $stops"
((restarts == 3 && stops == 1))
jq -s -e '(.[1].simulatedTime - .[0].simulatedTime) as $shown | ($shown > 4.97 and $shown < 5.03)
    and .[1].hudGearStatus != "GR-DN" and .[2].wheelsStopped' "$out.json" >/dev/null
