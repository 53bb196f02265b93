# The landing table (landing_table.txt): every row flown by the autopilot at once, a table of the results in the log,
# and a failure for any row that misses its grade or leaves the runway, unless the row is marked as a known failure.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
landing=$here/../../tools/landing
jobs=${QLOR_JOBS:-$(nproc)}

# Each row becomes: its number, then the fly arguments; the results come back in any order.
results=$(grep -v -e '^#' -e '^ *$' "$here/landing_table.txt" | awk '{ print NR, $1, $2, $3, $4, $5, $6, $7, $8, $9 }' |
    xargs -P "$jobs" -L 1 bash -c 'n=$2; fly=$0 bin=$1; shift 2; printf "%s\t%s\n" "$n" "$("$fly" "$bin" "$@")"' "$landing/fly" "$bin" |
    sort -n | cut -f 2-)
known=$(grep -v -e '^#' -e '^ *$' "$here/landing_table.txt" | awk '$10 == "known" { print $1, $2, $3, $4, $5, $6, $7, $8, $9 }')

judged=$(jq -c '
    . + {least: (if (.row | split(" ")[3]) == "CALM" then "GOOD_LANDING" else "SAFE_LANDING" end)}' <<<"$results" |
    jq -r -f "$landing/judge.jq")
printf 'site runway approach wind from side entry angle seed\tgrade\tscore\tsink ft/s\tzone ft\tcentre ft\tstop x ft\tstop z ft\tverdict\n%s\n' \
    "$judged" | awk -F '\t' -v known="$known" '
    BEGIN { split(known, k, "\n"); for (i in k) marked[k[i]] = 1 }
    { verdict = $9
      if (NR > 1 && $1 in marked) { verdict = (verdict == "ok" ? "ok, but marked known: remove the mark" : "KNOWN: " verdict); marks++ }
      else if (NR > 1 && verdict != "ok") { verdict = "FAILED: " verdict; failed++ }
      printf "%-56s %-15s %8s %9s %8s %9s %9s %9s  %s\n", $1, $2, $3, $4, $5, $6, $7, $8, verdict }
    END { printf "%d rows, %d new failures, %d marked known\n", NR - 1, failed, marks
          exit failed > 0 }'
