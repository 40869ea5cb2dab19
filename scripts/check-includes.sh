#!/usr/bin/env bash
# Checks the direction of the includes between the rooms of the source tree: a room includes
# rooms on its own floor or below, never one above, and the toolkit-free rooms include no Qt
# header and nothing from a Qt folder. The floors, from the bottom:
#   0  platform, engine
#   1  case, animation
#   2  results
#   3  session
#   4  cli, desktop
#   5  app
# A room's Qt folder (case/qt, results/qt, platform/qt) stands on its room's floor. Tests,
# benchmarks and fuzz targets stand outside the house and may include any room.
# Usage: scripts/check-includes.sh [repository root]; prints each wrong include, exits 1 if any.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A floor=([platform]=0 [engine]=0 [case]=1 [animation]=1 [results]=2 [session]=3
                  [cli]=4 [desktop]=4 [app]=5)
# Rooms whose files, outside a qt/ folder, must build without the toolkit.
toolkit_free="engine platform case results session cli"

status=0
for room in "${!floor[@]}"; do
  [ -d "$room" ] || continue
  while IFS= read -r -d '' file; do
    in_qt=no
    case "$file" in */qt/*) in_qt=yes ;; esac
    while IFS=: read -r line text; do
      target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$text")
      if [ -n "${floor[$target]+set}" ] && [ "${floor[$target]}" -gt "${floor[$room]}" ]; then
        echo "$file:$line: $room (floor ${floor[$room]}) includes $target (floor ${floor[$target]}): $text"
        status=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$file" || true)
    if [ "$in_qt" = no ] && [[ " $toolkit_free " == *" $room "* ]]; then
      while IFS=: read -r line text; do
        echo "$file:$line: the toolkit-free $room includes a Qt header: $text"
        status=1
      done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q|"[a-z]+/qt/)' "$file" || true)
    fi
  done < <(find "$room" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done
if [ "$status" -eq 0 ]; then echo "Includes: every room includes only its own floor or below."; fi
exit "$status"
