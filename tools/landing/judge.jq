# Judges the lines of `fly` (one JSON object each, with `row` and a wanted `least` grade) and gives one line of
# tab-separated columns for each: the row, what it measured, and "ok" or what went wrong.
def rank: {"CRASH": 0, "CRASH_LANDING": 1, "HARD_LANDING": 2, "SAFE_LANDING": 3, "GOOD_LANDING": 4,
           "PERFECT_LANDING": 5}[.] // -1;
def fixed(n): if type == "number" then (. * pow(10; n) | round) / pow(10; n) | tostring else "-" end;
# The runway is 300 ft wide and 15,000 ft long; the touchdown zone's middle is 4900 ft before its centre.
def faults:
    .report as $r
    | if .status == 124 then ["hung"]
      elif $r == null then ["no report: \(.failed)"]
      else [
        (if .status != 0 then "status \(.status): \(.failed)" else empty end),
        (if $r.errors != 0 then "\($r.errors) errors" else empty end),
        (if ($r.grade | rank) < (.least | rank) then "\($r.grade) \($r.failure)" else empty end),
        (if ($r.centerlineFt | type) != "number" or ($r.centerlineFt | fabs) > 150 then "touched off the side"
         else empty end),
        (if ($r.touchdownZoneFt | type) != "number" or ($r.touchdownZoneFt - 4900 | fabs) > 7500
         then "touched off the end" else empty end),
        (if ($r.runwayFt | type) != "array" or ($r.runwayFt[0] | fabs) > 150 or ($r.runwayFt[1] | fabs) > 7500
         then "stopped off the runway" else empty end),
        (if $r.wheelsStopped != true then "wheels still turning" else empty end)
      ] end;
(faults | if length == 0 then "ok" else join("; ") end) as $verdict
| .report as $r
| [.row, ($r.grade // "-"), ($r.score // "-" | tostring), ($r.sinkRate | fixed(2)), ($r.touchdownZoneFt | fixed(0)),
   ($r.centerlineFt | fixed(1)), ($r.runwayFt[0]? | fixed(0)), ($r.runwayFt[1]? | fixed(0)), $verdict]
| @tsv
