#!/usr/bin/env bash
# save-tool.sh SAVETOOL GAME WORKDIR : `pairburst-save put` writes only what the game loads as it
# stands. A whole document reaches the file and its backup. One that lacks first-run entries is
# completed the way the game completes a first save, and a real start plays it with the edit in
# place. One holding values the game would have to repair is refused with the reason, and so is
# any put while the game runs on the folder; neither touches a file.
set -euo pipefail
savetool=$1; game=$2; work=$3
rm -rf "$work"; mkdir -p "$work/data"; cd "$work"
whole='{"items": {"find": 0, "fire": 0, "refresh": 0, "bomb": 0, "coin": 42, "gems": 0, "power": 10,
 "powerCD": 0, "buff_addTime": 0, "buff_ovix": 0, "buff_easy": 0, "scroll_passLv": 0, "scroll_tenLv": 0,
 "scroll_power": 0}, "level": {"1": {"star": 3}}, "stars": 0, "totalStar": 3, "totalScore": 0, "alltime": 0}'
fail() { echo "save-tool: $*" >&2; exit 1; }
listing() { (cd data && find . -type f -printf '%p %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
# A real start on the folder; its state dump shows the document it plays with.
play() {
  "$game" --headless --frames 120 --data-dir data --seed 1 --now 1798000000 --state "$1" >"$1.log" 2>&1 ||
    fail "the game ended with $? on the put save: $(tail -3 "$1.log")"
  if grep -Eq "damaged|restored|repaired|is missing|does not match" "$1.log"; then
    cat "$1.log"; fail "the game did not load the put save as it stands"
  fi
}

echo "$whole" | "$savetool" put data
cmp -s data/data.json data/data.json.bak || fail "a whole document did not reach the backup"
"$savetool" show data | grep -q '"coin" : 42' || fail "the whole document does not show"

# An edit that lacks first-run entries: completed, checked, backed up, and played as it stands.
echo '{"items": {"coin": 99, "gems": 7}, "level": {"1": {"star": 3}, "2": {"star": 1}}}' |
  "$savetool" put data 2> put.err || fail "put refused a document it can complete: $(cat put.err)"
grep -q "completed with" put.err || fail "put did not say what it added: $(cat put.err)"
cmp -s data/data.json data/data.json.bak || fail "the completed document did not reach the backup"
play played.json
s='[[:space:]]*'
for want in "\"coin\"$s:${s}99" "\"gems\"$s:${s}7" "\"power\"$s:${s}10" "\"2\"$s:$s\\{$s\"star\"$s:${s}1"; do
  tr -d '\n' < played.json | grep -Eq "$want" || fail "the played save lacks $want"
done
"$savetool" show data | grep -q '"coin" : 99' || fail "the edit is gone after the game ran"
cp data/data.json good.json; cp data/data.json.bak good.bak

# Values the game would have to repair, and text that is not one JSON object: refused, nothing touched.
before=$(listing)
for doc in "$(echo "$whole" | sed 's/"coin": 42/"coin": "99"/')|items.coin is not a number" \
           '{"items": 5}|items has the wrong kind' \
           '{"items": {"coin": 1}}}|does not hold one JSON object' \
           '[1, 2]|does not hold one JSON object'; do
    text=${doc%|*}; why=${doc##*|}
    echo "$text" | "$savetool" put data 2> put.err && fail "put took: $text"
    grep -qF "$why" put.err || fail "put did not say \"$why\": $(cat put.err)"
done
[ "$before" = "$(listing)" ] || fail "a refused put touched the data folder"

# Not while the game runs on the folder.
"$game" --headless --frames 100000000 --data-dir data >running.log 2>&1 &
pid=$!
# Held once the kernel lists the game's lock (probing with flock(1) would take the lock itself for a
# moment, and a game starting in that moment would find the folder busy and end).
for _ in $(seq 200); do grep -Eq "FLOCK +ADVISORY +WRITE +$pid " /proc/locks && break; sleep 0.05; done
grep -Eq "FLOCK +ADVISORY +WRITE +$pid " /proc/locks || { kill -9 $pid; fail "the game never took the folder's lock"; }
echo "$whole" | "$savetool" put data 2> put.err && { kill -9 $pid; fail "put wrote while the game ran"; }
kill -9 $pid; wait $pid 2>/dev/null || true
grep -q "the game is running on" put.err || fail "put did not say the game is running: $(cat put.err)"
"$savetool" show data | grep -q '"coin" : 99' || fail "a put refused for a running game reached the save"
echo ok
