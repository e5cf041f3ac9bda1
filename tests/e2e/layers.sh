#!/usr/bin/env bash
# layers.sh SOURCE_DIR : the folder include graph has no cycle, every arrow runs down the layers
# (tools/layers.py names them), the rules use no engine folder beyond base and math, and only
# SaveChanges stores the save.
set -euo pipefail
src="$1"
# The checker itself on a small tree: the level page may be made of the board's view, but one
# screen folder including another is refused.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/board" "$tree/game/level" "$tree/game/shop" "$tree/game/map"
echo '#pragma once' > "$tree/game/board/Tiles.h"
echo '#pragma once' > "$tree/game/shop/Shop.h"
echo '#include "game/board/Tiles.h"' > "$tree/game/level/Page.cpp"
python3 "$src/tools/layers.py" --check "$tree" > /dev/null
echo '#include "game/shop/Shop.h"' > "$tree/game/map/Map.cpp"
if out=$(python3 "$src/tools/layers.py" --check "$tree"); then
    echo "a screen including another screen's folder passed the check" >&2
    exit 1
fi
grep -q '^not down the layers: game/map -> game/shop (1)$' <<< "$out" || { echo "unexpected: $out" >&2; exit 1; }
# A screen storing the save by hand, not through a rule's SaveChange, is refused too.
rm "$tree/game/map/Map.cpp"
printf 'void f() {\n    data->storeSave(save);\n}\n' > "$tree/game/map/Bar.cpp"
if out=$(python3 "$src/tools/layers.py" --check "$tree"); then
    echo "a screen storing the save by hand passed the check" >&2
    exit 1
fi
grep -q "^the save stored without a rule's SaveChange: game/map/Bar.cpp:2$" <<< "$out" || { echo "unexpected: $out" >&2; exit 1; }
exec python3 "$src/tools/layers.py" --check "$src"
