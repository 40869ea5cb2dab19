#!/usr/bin/env bash
# Checks that the bash completion of waitline-run offers every long option its --help lists,
# and nothing --help does not.
# Usage: scripts/completion-check.sh WAITLINE-RUN COMPLETION-FILE
set -euo pipefail
runner=$1 completion=$2
# The options as --help lists them: each option line starts with its spellings.
help=$("$runner" --help | grep -oE '^  (-[a-z],)?--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | sort -u)
offered=$(bash -c 'source "$1"; COMP_WORDS=(waitline-run --); COMP_CWORD=1; _waitline_run
  printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" | sort -u)
missing=$(comm -23 <(echo "$help") <(echo "$offered"))
extra=$(comm -13 <(echo "$help") <(echo "$offered"))
status=0
if [ -n "$missing" ]; then
  echo "The completion does not offer:" $missing >&2
  status=1
fi
if [ -n "$extra" ]; then
  echo "The completion offers options --help does not list:" $extra >&2
  status=1
fi
[ $status -eq 0 ] && echo "Completion: all $(echo "$help" | wc -l) options of --help offered."
exit $status
