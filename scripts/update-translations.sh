#!/usr/bin/env bash
# Brings the translation files up to date with the texts in the sources: translations/
# waitline_<lang>.ts for the window's texts (tr and QCoreApplication::translate in the Qt
# folders), waitline_core_<lang>.ts for the toolkit-free core's (Tr and TrNoop of
# platform/Messages.h). New texts come in unfinished, texts no longer used are dropped; then
# translate the unfinished entries (Qt Linguist, or by hand) and rebuild.
# With --check nothing is changed: exits 1 and names the texts without a finished translation
# (a new text nobody has translated yet, or an entry left unfinished).
# One file of each kind per language; a new language is a copy of the German files under its
# own name, translated.
# Usage: scripts/update-translations.sh [--check] [LUPDATE]   (LUPDATE, the path of Qt 6's
# lupdate, may also be given in the environment)
set -euo pipefail
cd "$(dirname "$0")/.."
check=no
if [ "${1:-}" = "--check" ]; then
  check=yes
  shift
fi
lupdate=${1:-${LUPDATE:-/usr/lib/qt6/bin/lupdate}}

window_sources() { find desktop case/qt results/qt animation platform/qt app -name '*.cpp' -o -name '*.h' | sort; }
# The toolkit-free core: its rooms without their qt/ folders, whose tr() texts are the window's.
core_sources() {
  find case engine platform results session staffing -path '*/qt' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
shopt -s nullglob
for ts in translations/*.ts; do
  name=$(basename "$ts" .ts)
  case "$name" in
    waitline_core_*) window_sources=no ;;
    waitline_*) window_sources=yes ;;
    *) continue ;;
  esac
  if [ "$window_sources" = yes ]; then
    window_sources >"$work/$name.lst"
    options=()
  else
    core_sources >"$work/$name.lst"
    options=(-tr-function-alias "translate+=Tr,QT_TRANSLATE_NOOP+=TrNoop")
  fi
  target=$ts
  if [ "$check" = yes ]; then
    target=$work/$name.ts
    cp "$ts" "$target"
  fi
  # -I.: the sources include each other from the root; lupdate follows them to know the classes.
  "$lupdate" -silent -no-obsolete -locations none -I . "${options[@]}" "@$work/$name.lst" -ts "$target"
  if [ "$check" = yes ]; then
    if grep -q 'type="unfinished"' "$target"; then
      echo "$ts: texts without a finished translation (run scripts/update-translations.sh and translate them):"
      # The source text of each unfinished entry: the <source> line before its <translation>.
      grep -B1 'type="unfinished"' "$target" | sed -n 's/^ *<source>\(.*\)<\/source>$/  \1/p'
      status=1
    fi
  fi
done
exit $status
