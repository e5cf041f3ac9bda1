#!/usr/bin/env bash
# run.sh SITE_DIR WORK_DIR : the web end-to-end test (web-e2e.mjs) against a web build.
# Installs its browser driver (puppeteer-core, pinned by package-lock.json; it downloads no
# browser) once per machine into the cache, and uses Debian's chromium. Exit 77 (skipped) when
# there is no web build to test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site=$1; work=$2
if [ ! -f "$site/index.html" ] || [ ! -f "$site/pairburst.wasm" ]; then
  echo "no web build in $site (./check makes one; tools/web-build.sh NATIVE WEB by hand)"
  exit 77
fi
for tool in node npm /usr/bin/chromium; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run tools/ensure-deps.sh web"; exit 1; }
done
lock=$(sha256sum "$here/package-lock.json" | cut -c1-16)
driver="${XDG_CACHE_HOME:-$HOME/.cache}/pairburst/web-test/$lock"
if [ ! -f "$driver/.installed" ]; then
  rm -rf "$driver"
  mkdir -p "$driver"
  cp "$here/package.json" "$here/package-lock.json" "$driver/"
  (cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) > "$driver.log" 2>&1 ||
    { cat "$driver.log"; exit 1; }
  touch "$driver/.installed"
fi
PAIRBURST_NODE_MODULES="$driver/node_modules" exec node "$here/web-e2e.mjs" "$site" "$work"
