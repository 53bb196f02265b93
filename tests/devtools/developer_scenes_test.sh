# Each developer scene opens in the scripted player, runs without errors and, once its ground has streamed in,
# shows more than a flat picture; the behaviours report themselves in the log.
set -euo pipefail
drive="$1/qlor-drive"
inspect="$1/qlor-inspect"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

for scene in behaviours orbit terrain-preview terrain-origin; do
    printf 'wait 3\nshot %s.png\nexpect errors = 0\n' "$scene" | "$drive" --scene "$scene" --size 160x90 2>"$scene.log"
    read -r width height colours spread < <("$inspect" "$scene.png")
    [[ "$width $height" == "160 90" ]]
    ((colours > 200 && spread > 100)) || { echo "$scene: $colours colours, spread $spread"; exit 1; }
done

grep -Fx "gRef = 0.25" behaviours.log
ratio=$(grep -F $'n = 1000000    \t  gRef/|g|  = ' behaviours.log | sed 's/.*= //')
awk -v ratio="$ratio" 'BEGIN { exit !(ratio > 0.999 && ratio < 1.001) }'
grep -Fx "Body 2 submeshes" behaviours.log
grep -Fx "Body 1 blendshapes" behaviours.log
grep -Fx "Rover - qlor::ForcesController - no Reinitialize()" behaviours.log
grep -Fx "Camera switcher - qlor::Utils::CameraSwitcher - no Reinitialize()" behaviours.log
# The chase and top cameras are hidden, and so are left out.
if grep -F "Chase camera" behaviours.log; then exit 1; fi
