# A setting changed by pointing at the settings page is there at the next start, and its page shows it chosen.
set -euo pipefail
drive="$1/qlor-drive --no-gl"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

$drive --data "$data" 2>"$data/first.log" <<'SCRIPT' || { cat "$data/first.log" >&2; exit 1; }
wait 4
press Trigger
wait 3
get settings.comfortLevel MODERATE
click Settings
wait 1
click Comfortable
click Back
wait 1
expect planetState = INTRO
expect errors = 0
expect missingTranslations = 0
SCRIPT

$drive --data "$data" 2>"$data/second.log" <<'SCRIPT' || { cat "$data/second.log" >&2; exit 1; }
get settings.comfortLevel COMFORTABLE
wait 4
press Trigger
wait 3
click Settings
wait 1
expect planetState = SETTINGS
get settings.comfortLevel COMFORTABLE
expect errors = 0
SCRIPT
