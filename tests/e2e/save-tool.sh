#!/usr/bin/env bash
# save-tool.sh SAVETOOL WORKDIR : `pairburst-save put` writes through the game's own checks. A
# whole document reaches the file and its backup; one the game would have to repair reaches
# the file only, so the backup still holds the last whole save.
set -euo pipefail
savetool=$1; work=$2
rm -rf "$work"; mkdir -p "$work/data"; cd "$work"
whole='{"items": {"find": 0, "fire": 0, "refresh": 0, "bomb": 0, "coin": 42, "gems": 0, "power": 10,
 "powerCD": 0, "buff_addTime": 0, "buff_ovix": 0, "buff_easy": 0, "scroll_passLv": 0, "scroll_tenLv": 0,
 "scroll_power": 0}, "level": {"1": {"star": 3}}, "stars": 0, "totalStar": 3, "totalScore": 0, "alltime": 0}'
fail() { echo "save-tool: $*" >&2; exit 1; }

echo "$whole" | "$savetool" put data
cmp -s data/data.json data/data.json.bak || fail "a whole document did not reach the backup"
"$savetool" show data | grep -q '"coin" : 42' || fail "the whole document does not show"
cp data/data.json.bak good.bak

# Each is an object, but not a whole save: first-run entries missing, a count that is text.
for doc in '{"items": {"coin": 99}, "level": {"1": {"star": 3}}}' \
           "$(echo "$whole" | sed 's/"coin": 42/"coin": "99"/')"; do
    echo "$doc" | "$savetool" put data 2> put.err || fail "put refused an object: $(cat put.err)"
    grep -q "not a whole save" put.err || fail "put did not say the document is not a whole save"
    cmp -s data/data.json.bak good.bak || fail "a document needing repair replaced the backup"
    cmp -s data/data.json good.bak && fail "the document did not reach the file"
    # What the game will find: the file is damaged, the backup restores the last whole save.
    "$savetool" show data 2> show.err | grep -q '"coin" : 42' || fail "the backup was not restored"
    grep -q "damaged" show.err || fail "the repaired document was not logged as damage"
    cp good.bak data/data.json
    rm -f data/data.json.corrupt-*
done

echo '[1, 2]' | "$savetool" put data 2> put.err && fail "put took a document that is not an object"
cmp -s data/data.json.bak good.bak || fail "a refused document touched the backup"
echo ok
