#!/usr/bin/env bash
# Retakes the pictures of docs/ over a fresh demo workspace, on a virtual X display
# (xvfb-run): screenshot-main.png (the main window with the export window open) and one
# picture per utility window (screenshot-<window>.png).
#   docs/take-screenshot.sh            (build folder: build)
#   BUILD=build-x docs/take-screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target sagres sagres-export
demo="$PWD/$BUILD/screenshot-demo"
rm -rf "$demo"
"$BUILD/sagres-export" demo "$demo" >/dev/null
shoot() {
    VORA_INI_DIR="$demo" xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD/sagres" "$@"
}
shoot --screenshot "$PWD/docs/screenshot-main.png"
echo "docs/screenshot-main.png written"
for window in acerto contas-correntes caminho-notas; do
    shoot --window "$window" --screenshot "$PWD/docs/screenshot-$window.png"
    echo "docs/screenshot-$window.png written"
done
