#!/usr/bin/env bash
# Installs the Debian packages Waitline needs, skipping those already present: by default what
# building, testing and packaging need; with --program only what building the program needs.
# Usage: scripts/deps.sh [--program] [extra packages...]
set -euo pipefail

program=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libcli11-dev nlohmann-json3-dev libglpk-dev
)
# Tests, benchmarks and the sanitizer and fuzz builds; the layout check; the manual pages, the
# Debian package and the checks of what is installed (desktop entry, metainfo, MIME type,
# lintian); the check that the CSV loads and the JSON validates against its schema (Python's csv
# module, jsonschema).
testing=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libopenmpi-dev openmpi-bin
  help2man dpkg-dev fakeroot lintian gzip
  desktop-file-utils appstream shared-mime-info
  python3 python3-jsonschema
)

packages=("${program[@]}")
if [ "${1:-}" = "--program" ]; then
  shift
else
  packages+=("${testing[@]}")
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
