# slow
# Random landings by the autopilot: site, runway, approach, side, entry point, turn angle, wind from calm to moderate
# from any direction, and seed. Prints the count of each grade and failure and every case that missed the landing
# table's bar (GOOD_LANDING in calm, else SAFE_LANDING, on the runway); fails if there was one.
#
#   landing_survey_test.sh BIN_DIR [FLIGHTS [SEED]]    (defaults 500 and 1; the same seed draws the same cases)
set -euo pipefail
bin=$1 flights=${2:-500}
RANDOM=${3:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
landing=$here/../../tools/landing
jobs=${QLOR_JOBS:-$(nproc)}

# Each draw is made in this shell: a subshell would draw from a stream of its own.
pick() { local -n pick_into=$1 pick_from=$2; pick_into=${pick_from[RANDOM % ${#pick_from[@]}]}; }
sites=(EAFB KSC WSSH) approaches=(FINAL STRAIGHT_IN OVERHEAD) winds=(CALM LIGHT MODERATE)
directions=(N NE E SE S SW W NW) sides=(LEFT RIGHT) entries=(NOMINAL MINIMUM)
declare -A runways=([EAFB]="EAFB22L EAFB04R" [KSC]="KSC33 KSC15" [WSSH]="WSSH35 WSSH17")
cases=""
for ((i = 1; i <= flights; ++i)); do
    pick site sites
    pick approach approaches
    read -ra two <<<"${runways[$site]}"
    pick runway two
    case $approach in
        FINAL) angle=0 ;;
        STRAIGHT_IN) angle=$((30 + RANDOM % 141)) ;;
        OVERHEAD) angle=$((190 + RANDOM % 141)) ;;
    esac
    pick wind winds
    pick direction directions
    pick side sides
    pick entry entries
    cases+="$site $runway $approach $wind $direction $side $entry $angle $((RANDOM * 32768 + RANDOM + 1))"$'\n'
done

results=$(xargs -P "$jobs" -L 1 "$landing/fly" "$bin" <<<"${cases%$'\n'}" |
    jq -c '. + {least: (if (.row | split(" ")[3]) == "CALM" then "GOOD_LANDING" else "SAFE_LANDING" end)}')
judged=$(jq -r -f "$landing/judge.jq" <<<"$results")

echo "$flights flights"
echo "By grade and failure:"
jq -r '"\(.report.grade // "no report") \(.report.failure // "")"' <<<"$results" | sort | uniq -c | sort -rn
echo "By site, wind and grade:"
jq -r '(.row | split(" ")) as $r | "\($r[0]) \($r[3]) \(.report.grade // "no report")"' <<<"$results" | sort | uniq -c |
    awk '{ printf "  %-6s %-9s %-16s %4d\n", $2, $3, $4, $1 }'
echo "By approach and wind, landed as wanted / flown:"
awk -F '\t' '{ split($1, r, " "); key = r[3] " " r[4]; flown[key]++; if ($9 == "ok") ok[key]++ }
    END { for (k in flown) printf "  %-22s %4d / %d\n", k, ok[k], flown[k] }' <<<"$judged" | sort
missed=$(awk -F '\t' '$9 != "ok"' <<<"$judged")
if [[ -n $missed ]]; then
    echo "Missed:"
    awk -F '\t' '{ printf "  %-56s %-15s %8s %9s %8s %9s %9s %9s  %s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9 }' <<<"$missed"
    exit 1
fi
