#!/usr/bin/env bash
# daily.sh PROGRAM SCRIPT WORKDIR : check-in and quests from a fresh data folder, by script.
set -euo pipefail
game=$1; script=$2; work=$3
rm -rf "$work"; mkdir -p "$work"; cd "$work"
"$game" --headless --script "$script" --now 1798027200 --seed 4 --data-dir "$work/data" >run.log 2>&1
has() { grep -Eq "$2" "$1" || { echo "$1: expected $2"; exit 1; }; }
has S1.json '"RewardLayer"'              # the map opened with the check-in
has S1.json '"1" *: *2'                  # day 1 waiting
has S2.json '"coin" *: *100'             # day 1 paid
has S2.json '"overlays" *: *\[\]'        # the reveal closed the dialog with it
has S3.json '"times" *: *2'              # a day later day 2 is reached
has S3.json '"RewardLayer"'
has S4.json '"DailyQuestLayer"'          # the mission button opens the quests
echo "check-in and quests ok"
