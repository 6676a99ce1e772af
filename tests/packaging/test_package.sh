#!/bin/sh
# Builds the Debian package from a build folder, checks its fields and
# contents, validates its desktop entry and metainfo, and starts the
# installed program from a scratch root in a virtual display.
set -eu
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/kvorinta_*.deb) || fail "no .deb made"
[ "$(basename "$deb")" = "kvorinta_${version}_$(dpkg --print-architecture).deb" ] || fail "named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kvorinta ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), expected $version"
[ "$(field Section)" = education ] || fail "Section is $(field Section)"
field Maintainer | grep -q '@' || fail "no maintainer address"
field Description | grep -q 'meridian diagnostic chart' || fail "no description"
# dependencies computed from the shared libraries the program links
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks Qt Widgets: $(field Depends)"
field Depends | grep -q 'libc6' || fail "Depends lacks libc6: $(field Depends)"
# the SQLite driver is a plugin loaded at run time, which the computed list cannot see
field Depends | grep -q 'libqt6sql6-sqlite' || fail "Depends lacks the SQLite driver: $(field Depends)"

dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
for f in bin/kvorinta share/applications/ru.kvorinta.Kvorinta.desktop \
         share/metainfo/ru.kvorinta.Kvorinta.metainfo.xml \
         share/icons/hicolor/scalable/apps/kvorinta.svg \
         share/icons/hicolor/48x48/apps/kvorinta.png \
         share/icons/hicolor/256x256/apps/kvorinta.png; do
  [ -e "$root/$f" ] || fail "missing /usr/$f"
done
if dpkg-deb -c "$deb" | grep -qE 'test_|quiz-play|contentgen'; then fail "ships build tools or tests"; fi
file "$root/bin/kvorinta" | grep -q 'stripped' || fail "executable not stripped"
file "$root/bin/kvorinta" | grep -q 'not stripped' && fail "executable not stripped"

desktop-file-validate "$root/share/applications/ru.kvorinta.Kvorinta.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$root/share/metainfo/ru.kvorinta.Kvorinta.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log" >&2; fail "metainfo invalid"; }

# A learner who keeps a journal: its file is there, and the installed program
# continues it (a journal of ours, with its first daily backup beside it).
home=$work/home
mkdir -p "$home/data/kvorinta"
: >"$home/data/kvorinta/journal.sqlite"
HOME=$home XDG_DATA_HOME=$home/data xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  "$1" & pid=$!
  if timeout 20 xdotool search --sync --onlyvisible --name "^Кворинта: обучающая программа\$" >/dev/null; then
    sleep 1; kill $pid; exit 0
  fi
  kill $pid 2>/dev/null; exit 1' sh "$root/bin/kvorinta" || fail "the installed program showed no window"
[ "$(sqlite3 "$home/data/kvorinta/journal.sqlite" 'PRAGMA application_id')" = 1263948366 ] \
  || fail "the installed program did not open its journal on disk"
ls "$home/data/kvorinta/backups/"journal-*.sqlite >/dev/null 2>&1 || fail "no daily backup of the journal"
echo "package: $(basename "$deb") checked"
