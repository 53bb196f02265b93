# The scripted player takes pictures of the size asked for without a display, and says what it needs if it can't.
set -euo pipefail
drive="$1/qlor-drive"
inspect="$1/qlor-inspect"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
unset DISPLAY WAYLAND_DISPLAY

printf 'shot both eyes.png\nexpect errors = 0\n' | "$drive" --size 96x64 --stereo
[[ $(od -An -tu4 --endian=big -j16 -N8 "both eyes.png" | xargs) == "192 64" ]]

# The sample scene fills the picture with many colours from dark to bright; a black or flat one has one or a few.
printf 'wait 1\nshot sample.png\nexpect errors = 0\n' | "$drive" --scene sample --size 160x90 --stereo
read -r width height colours spread < <("$inspect" sample.png)
[[ "$width $height" == "320 90" ]]
((colours > 1000 && spread > 150))

printf 'expect frameMillis = null\nmeasure 3\nexpect frameMillisP99 > 0\nshot none.png\n' | "$drive" --no-gl
[[ ! -e none.png ]]

if MESA_GLES_VERSION_OVERRIDE=3.0 "$drive" </dev/null 2>log; then exit 1; fi
grep -F "OpenGL ES 3.2" log
