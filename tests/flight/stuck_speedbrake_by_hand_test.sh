# A landing flown by hand with the speed brake stuck open: the autopilot comes down short and hard, and a pilot at the
# stick (tools/landing/pilot) lands SAFE_LANDING or better and stops on the runway, as judged for the landing table.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
landing=$here/../../tools/landing
row=(KSC KSC33 FINAL CALM N LEFT NOMINAL 0 1)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The autopilot, for contrast: it cannot keep the speed with the brake open.
auto=$(timeout 120 "$bin/qlor-drive" --no-gl --data "$data" 2>"$data/log" <<'SCRIPT' | tail -n 1
wait 4
press Trigger
wait 2
set settings.player AUTO
set newFlight.landingSite KSC
set newFlight.approach.approach FINAL
set newFlight.approach.failures.speedbrake OPEN
action START_FLIGHT
until scored = true
report
SCRIPT
) || { cat "$data/log"; false; }
jq -r '"autopilot: \(.grade) \(.failure), \(.touchdownZoneFt) ft from the zone, \(.touchdownKeas) KEAS"' <<<"$auto"
jq -e '.grade | IN("CRASH", "CRASH_LANDING", "HARD_LANDING")' <<<"$auto" >/dev/null

judged=$("$landing/pilot" "$bin" "${row[@]}" OPEN | jq -c '. + {least: "SAFE_LANDING"}' | jq -r -f "$landing/judge.jq")
printf 'by hand: %s\n' "$judged"
[[ $(cut -f 9 <<<"$judged") == ok ]]
