# A guest who looks at nothing but the HUD's guidance cue and velocity vector, and whose hand answers a quarter of a
# second late (tools/landing/hud_pilot), lands a final and an overhead approach SAFE_LANDING or better and stops on
# the runway, as judged for the landing table. The two flights fly side by side.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
landing=$here/../../tools/landing
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$landing/hud_pilot" "$bin" KSC KSC33 FINAL CALM N LEFT NOMINAL 0 1 >"$out/final" &
"$landing/hud_pilot" "$bin" KSC KSC33 OVERHEAD CALM N LEFT NOMINAL 250 1 >"$out/overhead" &
wait
judged=$(cat "$out/final" "$out/overhead" | jq -c '. + {least: "SAFE_LANDING"}' | jq -r -f "$landing/judge.jq")
printf '%s\n' "$judged"
[[ $(grep -c $'\tok$' <<<"$judged") == 2 ]]
