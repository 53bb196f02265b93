# The real program: it says what it lacks, runs without sound, and saves however its session ends.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export ALSOFT_DRIVERS=wave # With no file to write to, this finds no device on any machine.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

if XDG_DATA_HOME=$data/blind XR_RUNTIME_JSON=$data/none.json "$bin/qlor" 2>"$data/log"; then exit 1; fi
[[ $(grep -c 'Playing at the desk' "$data/log") == 1 ]]
grep 'needs .* OpenGL ES 3.2' "$data/log"

# The runtime ends the game after three frames: in the normal way, or by losing the session or itself.
export XR_RUNTIME_JSON=$bin/test-runtime.json QLOR_TEST_RUNTIME_FRAMES=3
for ending in exit session-loss instance-loss; do
    XDG_DATA_HOME=$data/$ending QLOR_TEST_RUNTIME_ENDING=$ending "$bin/qlor" 2>"$data/log"
    grep '3 frames drawn, 0 faults' "$data/log"
    [[ $(grep -ci 'sound device' "$data/log") == 1 ]]
    [[ $(grep -c 'session is lost' "$data/log") == $([[ $ending == exit ]] && echo 0 || echo 1) ]]
    [[ -s $data/$ending/qlor/preferences.json ]]
done
