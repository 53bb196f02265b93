# The settings store, killed at random moments of saving, loads the old state or the new; a full or read-only disk
# gives an error that names the file and keeps the old one. QLOR_STORE_KILLS sets how many kills (default 100).
set -euo pipefail
bin=$1
kills=${QLOR_STORE_KILLS:-100}
data=$(mktemp -d)
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
folder=$data/store
store=$folder/preferences.json
saver=$bin/qlor-store-saver
fail() { echo "$*" >&2; exit 1; }

"$saver" once "$store"
last=1 olds=0 news=0 drafts=0
RANDOM=11
for ((kill = 1; kill <= kills; ++kill)); do
    "$saver" loop "$store" >"$data/saved" &
    sleep "0.0$((RANDOM % 60 + 10))"
    kill -KILL $!
    wait $! 2>/dev/null || true
    saved=$(tail -n 1 "$data/saved")
    saved=${saved:-$last}
    drafts=$((drafts + $(find "$folder" -name 'preferences.json.*.new' | wc -l)))
    loaded=$("$saver" check "$store" 2>"$data/log") || fail "kill $kill: the store holds neither generation $saved nor the next: $(cat "$data/log")"
    case $loaded in
    "$saved") olds=$((olds + 1)) ;;
    $((saved + 1))) news=$((news + 1)) ;;
    *) fail "kill $kill: the store holds generation $loaded; the last saved was $saved" ;;
    esac
    [[ -z $(find "$folder" -name 'preferences.json.*') ]] || fail "kill $kill left $(ls "$folder")"
    last=$loaded
done
echo "$kills kills: $olds loaded the old state, $news the new; $drafts drafts were left and removed on loading"
((olds > 0 && news > 0 && drafts > 0)) || fail "the kills did not land in every part of saving"

# A full disk, here a limit on the size of files, whose signal is ignored as a disk that fills up sends none.
if (trap '' XFSZ; ulimit -f 8; "$saver" once "$store") 2>"$data/log"; then fail "a save past the limit succeeded"; fi
grep -F "Can't save $store: File too large" "$data/log" || fail "$(cat "$data/log")"
[[ $("$saver" check "$store") == "$last" ]] || fail "the full disk lost generation $last"
[[ -z $(find "$folder" -name 'preferences.json.*') ]] || fail "the failed save left $(ls "$folder")"

# A read-only folder, which the superuser meets only as another user.
chmod a-w "$folder"
chmod a+x "$data"
as=()
[[ $(id -u) != 0 ]] || as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if "${as[@]}" "$saver" once "$store" 2>"$data/log"; then fail "a save into a read-only folder succeeded"; fi
grep -F "Can't save $store: Permission denied" "$data/log" || fail "$(cat "$data/log")"
[[ $("$saver" check "$store") == "$last" ]] || fail "the read-only folder lost generation $last"
