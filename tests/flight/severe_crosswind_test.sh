# The autopilot lands in a severe crosswind from either side: SAFE_LANDING or better, with the wheels stopped on the
# runway, as judged for the landing table.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
landing=$here/../../tools/landing

judged=$(printf '%s\n' "WSSH WSSH35 FINAL SEVERE E LEFT NOMINAL 0 1" "EAFB EAFB22L FINAL SEVERE W LEFT NOMINAL 0 2" |
    xargs -P 2 -L 1 "$landing/fly" "$bin" | jq -c '. + {least: "SAFE_LANDING"}' | jq -r -f "$landing/judge.jq")
printf '%s\n' "$judged"
[[ $(awk -F '\t' '$9 == "ok"' <<<"$judged" | wc -l) == 2 ]]
