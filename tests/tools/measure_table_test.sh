# The table of costs is measured to the end, and its counts hold: no more draws and triangles than a frame may take,
# no allocation in the physics step, and nothing compiled or read on the main thread once the flight's first frame is
# drawn. Its times depend on the machine and are not checked.
set -euo pipefail
table=$("$(dirname "$0")/../../tools/measure/table" --frames 2 --json "$1")
jq -c . <<<"$table"
jq -e '.drawCalls > 0 and .drawCalls <= 300 and .triangles > 0 and .triangles <= 350000 and .stepAllocations == 0
    and .compilesInFlight == 0 and .fileReadsInFlight == 0 and .startSeconds > 0 and .peakMiB > 0
    and ([.stepMicros, .frameMillisNoGl, .cockpitDayMillis, .chaseNightMillis] | all(. > 0))' <<<"$table" >/dev/null
