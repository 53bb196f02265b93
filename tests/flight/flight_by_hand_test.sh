# The pilot's stick: pulling raises the nose and rolling right banks right; a pilot who lets go after the autopilot
# hands over, or holds the stick hard over, ends with a graded failure, in time, with finite figures, above the ground.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Runs the script on standard input after starting a flight by hand, and prints its reports. $1: player, $2: site,
# $3: approach.
fly() {
    { printf '%s\n' 'wait 4' 'press Trigger' 'wait 2' "set settings.player $1" 'set settings.showOnboardingAnimation OFF' \
        "set newFlight.landingSite $2" "set newFlight.approach.approach $3" 'action START_FLIGHT'
      cat; } | timeout 60 "$bin/qlor-drive" --no-gl --data "$data/$1-$2-$3" 2>"$data/log" || { cat "$data/log"; false; }
}

# Degrees of pitch, roll and heading at each report, while the full autoland still flies (it stops at the first grab).
mapfile -t attitude < <(fly USER EAFB FINAL <<'SCRIPT' | jq -r '"\(.pitch) \(.roll) \(.heading)"'
until simulatedTime > 14
report
grab 20 0
wait 2
report
release
wait 3
report
grab 0 20
wait 2
report
wait 3
report
grab 0 -20
wait 2
report
grab -20 0
wait 2
report
SCRIPT
)
printf 'pitch roll heading: %s\n' "${attitude[@]}"
awk -v a="${attitude[*]}" 'BEGIN {
    n = split(a, v, " ")
    if (n != 21) exit 1
    pull = v[4] - v[1]; right = v[11] - v[8]; turn = v[15] - v[12]; left = v[17] - v[14]; push = v[19] - v[16]
    printf "pull %+.1f°, roll right %+.1f°, then heading %+.1f°, roll left %+.1f°, push %+.1f°\n", pull, right, turn, left, push
    exit !(pull > 2 && right > 10 && turn > 1 && left < -10 && push < -2) }'

# After the hand-over at 30 s nothing touches the stick, or it is held hard right from then on. The impact is the
# radio's last word: the static of the crash, once, and then nothing.
while read -r player site approach stick; do
    report=$(fly "$player" "$site" "$approach" <<SCRIPT | tail -n 1
until simulatedTime > 31
${stick/none/wait 0}
until scored = true 900
wait 5
report
SCRIPT
)
    jq -r '"\(.simulatedTime) s: \(.grade) \(.failure), \(.altitudeFt) ft, \(.errors) errors, last line \(.callouts[-1])"' <<<"$report"
    jq -e '(.grade | IN("CRASH", "CRASH_LANDING", "HARD_LANDING")) and .failure != "NONE" and .errors == 0
        and ([.altitudeFt, .keas, .pitch, .roll, .heading, .latitude, .longitude, .score, .sinkRate,
              .touchdownZoneFt, .centerlineFt, .runwayFt[]] | all(type == "number"))
        and .altitudeFt > -10
        and .callouts[-1] == "3KNACKER" and (.callouts | map(select(. == "3KNACKER")) | length) == 1' <<<"$report" >/dev/null
done <<'CASES'
USER  KSC  FINAL       none
GUEST WSSH OVERHEAD    none
USER  EAFB STRAIGHT_IN grab 0 60
GUEST KSC  OVERHEAD    grab 0 60
CASES
