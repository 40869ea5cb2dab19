#!/usr/bin/env bash
# Installs a configured and built Waitline as a distribution would and checks it as a desktop
# would: the programs, the desktop entry, the metainfo, the MIME type, the icon, the manual page
# and the examples; then builds the Debian package and installs and removes it in a scratch
# package database (never the machine's own).
# Usage: scripts/install-test.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

id=org.waitline.Waitline
dest=$work/dest
share=$dest/usr/share
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
for file in usr/bin/waitline usr/bin/waitline-run \
  usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
  usr/share/mime/packages/$id.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/man/man1/waitline-run.1.gz usr/share/man/man1/waitline.1.gz \
  usr/share/doc/waitline/copyright usr/share/doc/waitline/changelog.gz \
  usr/share/doc/waitline/results.schema.json usr/share/doc/waitline/guide.md \
  usr/share/doc/waitline/case-file.md usr/share/doc/waitline/main-charts.png \
  usr/share/waitline/examples/bank.sim \
  usr/share/waitline/examples/helpdesk.sim usr/share/waitline/examples/clinic.sim \
  usr/share/bash-completion/completions/waitline-run usr/share/bash-completion/completions/waitline; do
  [ -e "$dest/$file" ] || fail "cmake --install did not install /$file"
done

# The desktop entry and the metainfo as the distribution tools see them.
desktop-file-validate "$share/applications/$id.desktop"
grep -qx 'Exec=waitline %f' "$share/applications/$id.desktop" || fail "the entry does not pass the file"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the entry names another icon"
grep -qx 'Categories=Education;Science;' "$share/applications/$id.desktop" ||
  fail "the entry is not under Education and Science"
grep -qx 'MimeType=application/x-waitline-case;' "$share/applications/$id.desktop" ||
  fail "the entry does not open case files"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
grep -q '<screenshot' "$share/metainfo/$id.metainfo.xml" || fail "the metainfo has no screenshot"

# The MIME type, built into a database of its own: *.sim by name, and the [General] section
# by content.
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/$id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null  # it notes that the folder is not searched
grep -q ':application/x-waitline-case:\*\.sim$' "$work/mime/globs2" || fail "*.sim is not a case file"
grep -aq '\[General\]' "$work/mime/magic" || fail "the [General] section does not mark a case file"
grep -q 'application/x-waitline-case' "$work/mime/types" || fail "the MIME type is missing"

# The manual pages say what --help says, with the exit status and the installed examples.
man=$(zcat "$share/man/man1/waitline-run.1.gz")
for option in --seed --replications --format --details 130 143 /usr/share/waitline/examples; do
  grep -q -- "${option//-/\\\\-}" <<<"$man" || grep -q -- "$option" <<<"$man" ||
    fail "the manual page of waitline-run lacks $option"
done
grep -q -- '\\-\\-version' <<<"$(zcat "$share/man/man1/waitline.1.gz")" ||
  fail "the manual page of waitline lacks --version"

# The licence, in the metainfo and in the package's copyright file.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo names no project licence"
grep -q '^License: GPL-3+$' "$share/doc/waitline/copyright" || fail "the copyright file names no licence"

# The completion offers the options and the fixed values of --format.
words=$(bash -c 'source "$1"; COMP_WORDS=(waitline-run --form); COMP_CWORD=1; _waitline_run
  echo "${COMPREPLY[*]}"; COMP_WORDS=(waitline-run --format j); COMP_CWORD=2; _waitline_run
  echo "${COMPREPLY[*]}"' _ "$share/bash-completion/completions/waitline-run")
[ "$words" = $'--format\njson' ] || fail "the bash completion offered: $words"

# The installed batch runner on an installed example.
out=$("$dest/usr/bin/waitline-run" "$share/waitline/examples/bank.sim" --seed 42)
grep -q '^Server Summary' <<<"$out" && grep -q '^Seed: 42' <<<"$out" ||
  fail "waitline-run printed no results for the installed bank.sim"

# The Debian package: its dependencies declared, its files, installed and removed cleanly.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/waitline_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library"
done
# The cluster libraries are the MPI runner's package's alone.
! grep -qi 'mpi' <<<"$depends" || fail "the desktop package depends on MPI: $depends"
mpideb=$(ls "$work"/package/waitline-mpi_*.deb 2>/dev/null || true)
if [ -x "$build/cli/waitline-run-mpi" ]; then
  [ -n "$mpideb" ] || fail "no waitline-mpi package was made beside waitline-run-mpi"
  grep -qi 'mpi' <<<"$(dpkg-deb -f "$mpideb" Depends)" || fail "waitline-mpi does not depend on MPI"
  grep -q './usr/bin/waitline-run-mpi$' <<<"$(dpkg-deb -c "$mpideb")" ||
    fail "waitline-mpi lacks /usr/bin/waitline-run-mpi"
  lintian --fail-on error "$mpideb" >/dev/null 2>&1 || fail "lintian found errors in waitline-mpi"
fi
# Lintian, Debian's package checker, finds no error (the warnings are printed for the reader).
# Its changelog is the package's own version.
[ "$(zcat "$share/doc/waitline/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = \
  "$(dpkg-deb -f "$deb" Version)" ] || fail "the changelog's first entry is not the package's version"
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' ||
  true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian found errors in the package"
contents=$(dpkg-deb -c "$deb")
grep -q "./usr/share/applications/$id.desktop" <<<"$contents" || fail "the package lacks the entry"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The scratch database holds none of the dependencies; that they can be met is checked apart.
fakeroot dpkg --root="$root" --force-depends --force-not-root -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg could not install the package"
[ -x "$root/usr/bin/waitline" ] || fail "the installed package has no /usr/bin/waitline"
fakeroot dpkg --root="$root" --force-not-root -r waitline >/dev/null || fail "dpkg could not remove it"
left=$(cd "$root" && find . -path ./var -prune -o -mindepth 1 -print)
[ -z "$left" ] || fail "removing the package left $left"
apt-get install --simulate "$deb" 2>/dev/null | grep -q '^Inst waitline' ||
  fail "the package's dependencies cannot be met on this system"
echo "Install test passed."
