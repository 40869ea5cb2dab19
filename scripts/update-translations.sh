#!/usr/bin/env bash
# Gathers the texts of the toolkit-free core (the Tr and TrNoop calls, platform/Messages.h) into
# the translation files, keeping the translations already made. The qt/ folders of these rooms
# hold the window's own tr() texts and are left out here.
# Usage: scripts/update-translations.sh [LUPDATE]; LUPDATE defaults to Qt 6's lupdate.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate="${1:-/usr/lib/qt6/bin/lupdate}"
mapfile -t sources < <(find case engine platform results session staffing \
  -path '*/qt' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
# One file per language; a new language is one more name here.
for ts in translations/waitline_core_de.ts; do
  "$lupdate" -locations none -tr-function-alias translate+=Tr,QT_TRANSLATE_NOOP+=TrNoop \
    "${sources[@]}" -ts "$ts"
done
