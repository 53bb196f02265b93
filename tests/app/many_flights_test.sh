# Flight after flight in one run, the resident memory after the last is within 5% of that after an early one: autolands
# on the three sites at each time of day, with a replay now and then, each left for the menus. QLOR_FLIGHTS_EARLY and
# QLOR_FLIGHTS_LATE (default 3 and 15) say after which flights the memory is compared.
set -euo pipefail
bin=$1
early=${QLOR_FLIGHTS_EARLY:-3}
late=${QLOR_FLIGHTS_LATE:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
sites=(KSC EAFB WSSH)
times=(DAY DUSK NIGHT DAWN)

{
    printf 'wait 4\npress Trigger\nwait 2\nset settings.player AUTO\nset newFlight.approach.approach FINAL\n'
    for ((flight = 1; flight <= late; ++flight)); do
        echo "set newFlight.landingSite ${sites[flight % 3]}"
        echo "set newFlight.approach.timeOfDay ${times[flight % 4]}"
        printf 'action START_FLIGHT\nuntil scored = true\nuntil gameState = SIMULATION_PAUSED 60\n'
        if ((flight % 4 == 0)); then
            printf 'action ENTER_REPLAY\nuntil replayFrame > 2000 60\naction EXIT_REPLAY\n'
        fi
        printf 'action EXIT_TO_MAIN_MENU\nuntil planetState = INTRO 30\nwait 5\nexpect errors = 0\n'
        if ((flight == early || flight == late)); then echo report; fi
    done
} | "$bin/qlor-drive" --no-gl >"$data/reports" 2>"$data/log" || { tail -n 20 "$data/log"; exit 1; }

mapfile -t resident < <(grep -o '"residentMiB":[0-9.]*' "$data/reports" | cut -d: -f2)
echo "resident memory after flight $early: ${resident[0]} MiB, after flight $late: ${resident[1]} MiB"
awk -v early="${resident[0]}" -v late="${resident[1]}" 'BEGIN { exit !(late <= early * 1.05) }' ||
    { echo "the memory grew by more than 5%" >&2; exit 1; }
