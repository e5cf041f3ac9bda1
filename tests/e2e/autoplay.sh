#!/usr/bin/env bash
# autoplay.sh PROGRAM WORKDIR : on a level opened at once, the bot links pairs; without it the
# board stays as it was dealt.
set -euo pipefail
game=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
run() { "$game" --headless --start-level 1 --frames 600 --seed 3 --now 1798000000 --data-dir "$work/$1" --state "$work/$1.json" "${@:2}"; }
tiles() { grep -c '"gnp"' "$1" || true; }

run idle
run bot --autoplay
grep -Eq '"pageID" *: *4' "$work/idle.json" || { echo "the level page did not open"; exit 1; }
idle=$(tiles "$work/idle.json"); bot=$(tiles "$work/bot.json")
echo "tiles left: $idle without the bot, $bot with it"
[ "$idle" -gt 0 ] && [ "$bot" -lt "$idle" ]
