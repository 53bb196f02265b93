# The scripted player keeps settings from one run to the next, and says which line of a bad script failed.
set -euo pipefail
drive="$1/qlor-drive --no-gl"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

printf 'set audio.voiceVolume 12.5\nset newFlight.landingSite WSSH\nwait 0.1\n' | $drive --data "$data" 2>/dev/null
kept=$(printf 'get audio.voiceVolume\nget newFlight.landingSite\n' | $drive --data "$data" 2>/dev/null | xargs)
[[ $kept == "12.5 WSSH" ]]

# Taking the headset off pauses the game, which saves there and then, while the script goes on.
coproc player { $drive --data "$data/off" 2>/dev/null; }
printf 'set audio.voiceVolume 7\nunmount\nreport\n' >&"${player[1]}"
read -r report <&"${player[0]}"
[[ $report == *'"paused":true'* ]]
grep -F '"qlor.audio.voiceVolume": 7' "$data/off/preferences.json"
exec {player[1]}>&-
wait "$player_PID"

# Two seconds of 48 kHz 16-bit stereo follow the file's header. In the game's scene the title music has begun by then;
# the sample scene's model hums at half of full scale, which is an RMS of 0.35.
echo 'wait 2' | $drive --rate 90 --wav "$data/sound.wav" 2>/dev/null
[[ $(stat -c %s "$data/sound.wav") == $((44 + 2 * 48000 * 4)) ]]
read -r seconds channels rate rms < <("$1/qlor-inspect" "$data/sound.wav")
[[ "$seconds $channels $rate" == "2 2 48000" ]]
awk -v rms="$rms" 'BEGIN { exit !(rms > 0.005 && rms < 0.3) }'
echo 'wait 2' | $drive --rate 90 --scene sample --wav "$data/hum.wav" 2>/dev/null
read -r seconds channels rate rms < <("$1/qlor-inspect" "$data/hum.wav")
[[ "$seconds $channels $rate" == "2 2 48000" ]]
awk -v rms="$rms" 'BEGIN { exit !(rms > 0.3 && rms < 0.4) }'

while IFS='|' read -r line message; do
    if printf '# a comment\n%s\n' "$line" | $drive 2>"$data/log"; then exit 1; fi
    grep -F "line 2: $line: $message" "$data/log"
done <<'CASES'
fly|There is no command fly
wait soon|The time can't be "soon"
set settings.player NOBODY|player can't be "NOBODY"
get settings.player GUEST|it is USER
action DANCE|GlobalActions has no member DANCE
press Three|There is no button Three
thumb 0 2|A thumbstick goes from -1 to 1
grab 10|The roll is missing
until errors > 0 0.1|errors is 0
click Nowhere|No widget that can be clicked reads "Nowhere"; there are []
aim 34|The longitude is missing
aim 95 -117|There is no place 95 -117
CASES

# The help lists the commands, and the run stops there.
$1/qlor-drive --help </dev/null | grep -F "aim LATITUDE LONGITUDE"

if $drive --scene garden </dev/null 2>"$data/log"; then exit 1; fi
grep -F "There is no scene garden; there are sample, startup, behaviours, orbit, terrain-preview, terrain-origin, flat-world" "$data/log"
