#!/usr/bin/env bash
# first-start.sh PROGRAM WORKDIR : the first start writes the three settings as true and dumps
# page ID 0 after the logo; a second start writes nothing new to the data folder.
set -euo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
data="$work/data"

run() { "$game" --headless --frames 400 --state "$1" --data-dir "$data" --seed 7 --now 1798000000; }

run "$work/first.json"
dump=$(cat "$work/first.json")
for key in pageID; do grep -Eq "\"$key\" *: *0[,}]?" <<<"$dump" || { echo "dump lacks $key 0"; echo "$dump"; exit 1; }; done
for key in FirstEnerGame BGM EFFECT; do
  grep -Eq "\"$key\" *: *true" <<<"$dump" || { echo "dump settings lack $key true"; echo "$dump"; exit 1; }
done
grep -Eq '"frame" *: *400' <<<"$dump" || { echo "dump is not at frame 400"; exit 1; }

# Every file in the data folder with its size, time and checksum, before and after a second run.
listing() { (cd "$data" && find . -type f -printf '%p %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
before=$(listing)
[ -n "$before" ] || { echo "the first run stored nothing"; exit 1; }
sleep 1
run "$work/second.json"
after=$(listing)
if [ "$before" != "$after" ]; then
  echo "the second run changed the data folder:"; diff <(echo "$before") <(echo "$after") || true; exit 1
fi
echo "ok"
