# The project's includes point down the layers, and the check finds one that points up or reaches a library.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/check_includes" "$root/src"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine" "$tree/flight" "$tree/scenes"
printf '#pragma once\n' >"$tree/scenes/cockpit.h"
printf '#include "engine/clock.h"\n' >"$tree/flight/model.cpp"
printf '#pragma once\n' >"$tree/engine/clock.h"
"$root/tools/check_includes" "$tree"

printf '#include "scenes/cockpit.h"\n#include <SDL2/SDL.h>\n' >>"$tree/flight/model.cpp"
if faults=$("$root/tools/check_includes" "$tree"); then exit 1; fi
[[ $faults == *"flight/model.cpp:2: includes scenes/cockpit.h, which lies in a higher layer"* ]]
[[ $faults == *"flight/model.cpp:3: includes <SDL2/SDL.h>, which only src/engine may use"* ]]
