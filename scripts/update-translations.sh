#!/usr/bin/env bash
# Brings the translation files up to date with the texts in the sources: translations/
# waitline_<lang>.ts for the window's texts (tr and QCoreApplication::translate in the Qt
# folders), waitline_core_<lang>.ts for the toolkit-free core's (Tr and TrNoop of
# platform/Messages.h). New texts come in unfinished, texts no longer used are dropped; then
# translate the unfinished entries (Qt Linguist, or by hand) and rebuild.
# With --check nothing is changed: exits 1 and names the texts without a finished translation
# (a new text nobody has translated yet, or an entry left unfinished).
# Usage: scripts/update-translations.sh [--check]   (LUPDATE=path overrides the lupdate used)
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
check=no
[ "${1:-}" = "--check" ] && check=yes

window_sources() { find desktop case/qt results/qt animation platform/qt app -name '*.cpp' -o -name '*.h' | sort; }
core_sources() {
  find case results session staffing engine platform \( -name '*.cpp' -o -name '*.h' \) \
    -not -path '*/qt/*' | sort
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
