# Through the game's own scene: a north wind blows down the runway, so on final the true airspeed exceeds the ground
# speed, and a south wind the reverse; and all through a flight the selected runway's landing direction in scene axes
# is its true heading, level, at every site.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Reports from the hand-over down to the ground, and once the landing is scored. $1: site, $2: runway, $3: approach,
# $4: wind speed, $5: wind direction.
fly() {
    {
        printf '%s\n' 'wait 4' 'press Trigger' 'wait 2' 'set settings.player AUTO' "set newFlight.landingSite $1" \
            "set newFlight.runway$1 $2" "set newFlight.approach.approach $3" "set newFlight.approach.wind.speed $4" \
            "set newFlight.approach.wind.direction $5" 'action START_FLIGHT' 'until simulatedTime > 11' 'report'
        for altitude in 30000 20000 12000 9000 6000 4000 2500 1500 800 400 150; do
            printf '%s\n' "until altitudeFt < $altitude" 'report'
        done
        printf '%s\n' 'until scored = true' 'report'
    } | timeout 60 "$bin/qlor-drive" --no-gl --data "$data/$1$2$3$4$5" 2>"$data/log" || { cat "$data/log"; false; }
}

# "wind" is "head" when the true airspeed must exceed the ground speed in every report above 100 ft, "tail" when it
# must fall short of it, "-" when either may be.
while read -r site runway heading approach speed from wind; do
    reports=$(fly "$site" "$runway" "$approach" "$speed" "$from" | jq -s -c .)
    jq -r --arg row "$runway $approach $speed $from" '[.[] | select(.altitudeFt > 100)]
        | "\($row): \(length) reports in flight, airspeed minus ground speed \(map(.trueAirspeedKts - .groundSpeedKts)
            | min | floor) to \(map(.trueAirspeedKts - .groundSpeedKts) | max | ceil) kt; runway axis \(map(.runwaySceneAxis[0])
            | min * 100 | round / 100) to \(map(.runwaySceneAxis[0]) | max * 100 | round / 100)°, climb up to \(map(.runwaySceneAxis[1] | fabs) | max * 100 | round / 100)°"' <<<"$reports"
    jq -e --argjson heading "$heading" --arg wind "$wind" '
        def off(a): a - $heading | . - 360 * (. / 360 + 0.5 | floor) | fabs;
        (map(select(.altitudeFt > 100)) | length > 5)
        and all(.[]; .runwaySceneAxis != null and off(.runwaySceneAxis[0]) < 0.5 and (.runwaySceneAxis[1] | fabs) < 0.5)
        and all(.[] | select(.altitudeFt > 100); if $wind == "head" then .trueAirspeedKts > .groundSpeedKts
            elif $wind == "tail" then .trueAirspeedKts < .groundSpeedKts else true end)
        and .[-1].scored == true and .[-1].errors == 0' <<<"$reports" >/dev/null
done <<'CASES'
EAFB EAFB22L 238.24 FINAL    SEVERE N head
EAFB EAFB04R  58.24 FINAL    SEVERE N head
KSC  KSC33   330.02 FINAL    SEVERE N head
KSC  KSC15   150.02 FINAL    SEVERE N head
WSSH WSSH35    0    FINAL    SEVERE N head
WSSH WSSH17  180    FINAL    SEVERE N head
KSC  KSC33   330.02 FINAL    SEVERE S tail
EAFB EAFB04R  58.24 OVERHEAD CALM   N -
CASES
