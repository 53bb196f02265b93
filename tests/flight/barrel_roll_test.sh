# A barrel roll flown by hand with the stability augmentation off: the stick held hard right rolls the orbiter once
# round, and the flight counts one roll once the wings are level again, and none before.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The player is set first: choosing one resets the augmentation.
mapfile -t rolls < <(timeout 60 "$bin/qlor-drive" --no-gl --data "$data" 2>"$data/log" <<'SCRIPT' | jq -r '"\(.barrelRolls) \(.roll) \(.errors)"'
wait 4
press Trigger
wait 2
set settings.player USER
set settings.showOnboardingAnimation OFF
set settings.stabilityAugmentation NONE
set newFlight.landingSite EAFB
set newFlight.approach.approach FINAL
action START_FLIGHT
until simulatedTime > 32
report
grab 0 30
wait 6
report
until barrelRolls > 0 8
release
wait 1
report
SCRIPT
) || { cat "$data/log"; false; }
printf 'rolls, bank, errors: %s\n' "${rolls[@]}"
read -r before _ <<<"${rolls[0]}"
read -r inverted bank <<<"${rolls[1]}"
read -r after _ errors <<<"${rolls[2]}"
# Six seconds into the roll the orbiter is past its first window and not yet level: nothing is counted yet.
[[ $before == 0 && $inverted == 0 && $after == 1 && $errors == 0 ]]
awk -v bank="$bank" 'BEGIN { exit !(bank < -90 || bank > 90) }'
