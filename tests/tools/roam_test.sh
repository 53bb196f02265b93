# A random player makes a few thousand moves through the whole game with no error logged, no tween left on a page
# that has gone, no page shown over another, no hang and nothing left black; and a seed always makes the same
# moves, to the same game. QLOR_ROAM_MOVES sets the length of the long run.
set -euo pipefail
drive="$1/qlor-drive --no-gl"
moves=${QLOR_ROAM_MOVES:-2500}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "roam $moves" | $drive --seed 11 >"$data/long" 2>"$data/log" || { grep -A 30 'roam --seed' "$data/log" >&2; exit 1; }
cat "$data/long"
grep -q '"errors":0' "$data/long"
grep -q '"flights":[1-9]' "$data/long"

# Without the times and sizes of the machine, the summary and the report after it are the same from one run to the
# next.
for run in 1 2; do
    printf 'roam 400\nreport\n' | $drive --seed 12 2>/dev/null |
        sed -E 's/"(wallSeconds|residentMiB|peakResidentMiB|stepMicros)":[0-9.]+//g' >"$data/run$run"
done
cmp "$data/run1" "$data/run2"
grep -q '"movesHash"' "$data/run1"
