#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says, without changing them.
# Usage: scripts/check-format.sh [REVISION]: every tracked .cpp and .h, or with a revision only
# those changed since it (scripts/check-format.sh main). Prints each file that differs and exits
# 1 if any does; `clang-format -i FILE` lays a file out.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
if [ ${#files[@]} -eq 0 ]; then echo "Format: no C++ file to check."; exit 0; fi
if clang-format --dry-run -Werror "${files[@]}"; then
  echo "Format: ${#files[@]} files as .clang-format lays them out."
else
  echo "Format: the files above differ from .clang-format's layout (clang-format -i FILE)." >&2
  exit 1
fi
