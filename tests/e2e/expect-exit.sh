#!/usr/bin/env bash
# expect-exit.sh CODE TEXT PROGRAM ARGS... : runs the program and checks its exit code, and that
# what it printed (stdout for --help/--version, stderr otherwise) holds TEXT.
set -u
want=$1; text=$2; shift 2
out=$(mktemp); err=$(mktemp)
"$@" >"$out" 2>"$err"
got=$?
stdout=$(cat "$out"); msg=$(cat "$err"); rm -f "$out" "$err"
if [ "$got" != "$want" ]; then
  echo "exit code $got, expected $want: $*"; echo "$msg"; exit 1
fi
if [ "$want" = 0 ]; then said=$stdout; else said=$msg; fi
if [ "$want" != 0 ] && ! grep -q '^pairburst:' <<<"$msg"; then
  echo "no message on stderr for: $*"; exit 1
fi
if ! grep -qF -- "$text" <<<"$said"; then
  echo "the output lacks \"$text\" for: $*"; echo "$said"; exit 1
fi
echo "ok ($got): $msg"
