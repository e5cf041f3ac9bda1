#!/usr/bin/env bash
# sdl-headers.sh SOURCE_DIR : only the engine layer includes SDL headers.
set -euo pipefail
cd "$1"
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' \
          --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
          game host tools tests bench 2>/dev/null || true)
if [ -n "$found" ]; then echo "SDL included outside engine/:"; echo "$found"; exit 1; fi
echo ok
