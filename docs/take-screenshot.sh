#!/usr/bin/env bash
# Retakes docs/screenshot-main.png: the main window with the export window open, over a
# fresh demo workspace, on a virtual X display (xvfb-run).
#   docs/take-screenshot.sh            (build folder: build)
#   BUILD=build-x docs/take-screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target sagres sagres-export
demo="$PWD/$BUILD/screenshot-demo"
rm -rf "$demo"
"$BUILD/sagres-export" demo "$demo" >/dev/null
VORA_INI_DIR="$demo" xvfb-run -a -s "-screen 0 1280x800x24" \
    "$BUILD/sagres" --screenshot "$PWD/docs/screenshot-main.png"
echo "docs/screenshot-main.png written"
