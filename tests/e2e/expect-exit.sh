#!/usr/bin/env bash
# expect-exit.sh CODE PROGRAM ARGS... : runs the program and checks its exit code; a usage error
# must also say what was wrong on stderr.
set -u
want=$1; shift
err=$(mktemp)
"$@" >/dev/null 2>"$err"
got=$?
msg=$(cat "$err"); rm -f "$err"
if [ "$got" != "$want" ]; then
  echo "exit code $got, expected $want: $*"; echo "$msg"; exit 1
fi
if [ "$want" != 0 ] && ! grep -q 'pairburst:' <<<"$msg"; then
  echo "no message on stderr for: $*"; exit 1
fi
echo "ok ($got): $msg"
