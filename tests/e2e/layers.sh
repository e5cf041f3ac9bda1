#!/usr/bin/env bash
# layers.sh SOURCE_DIR : the folder include graph has no cycle, every arrow runs down the layers
# (tools/layers.py names them) and the rules use no engine folder beyond base and math.
set -euo pipefail
exec python3 "$1/tools/layers.py" --check "$1"
