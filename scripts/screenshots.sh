#!/usr/bin/env bash
# Makes the pictures of the main window that the README and the user guide show, from the
# program as it is built now: every page with the bank example opened and run (seed 1).
# Usage: scripts/screenshots.sh [build folder] [folder for the pictures, default docs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs}
shots=$build/tests/gui/waitline_screenshots
[ -x "$shots" ] || { echo "screenshots: build the tests first ($shots is missing)" >&2; exit 1; }
mkdir -p "$out"
# Rendered off screen: the same pixels on every machine with the same fonts, no window manager.
QT_QPA_PLATFORM=offscreen "$shots" "$out" examples/bank.sim 2>/dev/null
for page in introduction case summary detail charts; do
  [ -s "$out/main-$page.png" ] || { echo "screenshots: main-$page.png was not made" >&2; exit 1; }
done
echo "Pictures of every page written to $out/main-*.png"
