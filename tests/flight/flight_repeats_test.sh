# A flight repeats bit for bit from its seed, and another seed flies another; at a 90 Hz display rate it lands as well.
set -euo pipefail
bin=$1
fly=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/landing" && pwd)/fly
row=(KSC KSC33 OVERHEAD LIGHT NE LEFT NOMINAL 250)

hash() { "$fly" "$bin" "${row[@]}" "$1" | jq -r '.report.stateHash'; }
first=$(hash 5) again=$(hash 5) other=$(hash 6)
echo "seed 5: $first, again: $again; seed 6: $other"
[[ $first =~ ^[0-9a-f]{16}$ && $first == "$again" && $other != "$first" ]]

# Another rate is another flight, so its hash differs too.
flown=$(QLOR_DRIVE_RATE=90 "$fly" "$bin" "${row[@]}" 5)
landed=$(jq '. + {least: "SAFE_LANDING"}' <<<"$flown" | jq -r -f "$(dirname "$fly")/judge.jq")
echo "at 90 Hz: $landed"
[[ $(cut -f 9 <<<"$landed") == ok && $(jq -r '.report.stateHash' <<<"$flown") != "$first" ]]
