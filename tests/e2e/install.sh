#!/usr/bin/env bash
# install.sh BUILD_DIR WORKDIR : installing under a prefix gives the program, its assets, a menu
# entry and an icon; the installed program, started from elsewhere, finds its assets by itself.
set -euo pipefail
build=$1; work=$2
rm -rf "$work"; mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "$*"; exit 1; }
[ -x "$prefix/bin/pairburst" ] || fail "no program in bin/"
assets="$prefix/share/pairburst/assets"
[ -f "$assets/game/config.json" ] || fail "no assets under share/pairburst/assets"
ls "$assets"/contact*.png >/dev/null 2>&1 && fail "review sheets were installed"
desktop="$prefix/share/applications/pairburst.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
for line in '^\[Desktop Entry\]' '^Type=Application' '^Exec=pairburst' '^Icon=pairburst' '^Name='; do
  grep -Eq "$line" "$desktop" || fail "desktop entry lacks $line"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
icon="$prefix/share/icons/hicolor/scalable/apps/pairburst.svg"
[ -f "$icon" ] && grep -q '<svg' "$icon" || fail "no scalable icon"

# From another folder and without --assets: any missing file would show up on stderr.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
log="$work/run.log"
"$prefix/bin/pairburst" --headless --frames 120 --data-dir "$work/data" --state "$work/s.json" 2>"$log" || {
  cat "$log"; fail "the installed program failed"; }
if grep -Eiq 'no folder|failed|cannot read' "$log"; then cat "$log"; fail "the installed program missed files"; fi
grep -Eq '"pageID" *: *0' "$work/s.json" || fail "no page ID 0 in the dump"
rm -rf "$prefix"
echo ok
