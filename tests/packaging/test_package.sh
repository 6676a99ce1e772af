#!/bin/sh
# Builds the Debian package from a build folder, checks its fields and
# contents, has lintian judge it (any error or warning fails), validates its
# desktop entry and metainfo, and starts the installed program from a
# scratch root in a virtual display.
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

# Debian's own checker: no error, no warning. Tags the package overrides on
# purpose are overridden in the package itself, each with its reason.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log" >&2; fail "lintian rejects the package"; }

dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
doc=$root/share/doc/kvorinta
for f in bin/kvorinta bin/quiz-play share/applications/ru.kvorinta.Kvorinta.desktop \
         share/metainfo/ru.kvorinta.Kvorinta.metainfo.xml \
         share/icons/hicolor/scalable/apps/kvorinta.svg \
         share/icons/hicolor/48x48/apps/kvorinta.png \
         share/icons/hicolor/256x256/apps/kvorinta.png \
         share/man/man1/kvorinta.1.gz share/man/man1/quiz-play.1.gz \
         share/doc/kvorinta/copyright share/doc/kvorinta/changelog.gz; do
  [ -e "$root/$f" ] || fail "missing /usr/$f"
done
if dpkg-deb -c "$deb" | grep -qE 'test_|contentgen|window-picture|kvorinta-icon'; then
  fail "ships build tools or tests"
fi
for f in kvorinta quiz-play; do
  file "$root/bin/$f" | grep -q 'stripped' || fail "$f not stripped"
  file "$root/bin/$f" | grep -q 'not stripped' && fail "$f not stripped"
done

# The changelog holds one entry per release in the metainfo, newest first,
# and the newest is this package's version.
zcat "$doc/changelog.gz" >"$work/changelog"
dpkg-parsechangelog -l "$work/changelog" --format rfc822 --all -S Version | grep . >"$work/changelog.versions"
grep -o '<release version="[^"]*"' "$root/share/metainfo/ru.kvorinta.Kvorinta.metainfo.xml" \
  | sed 's/.*="//; s/"$//' >"$work/metainfo.versions"
cmp -s "$work/changelog.versions" "$work/metainfo.versions" \
  || fail "changelog versions $(tr '\n' ' ' <"$work/changelog.versions")differ from the release notes' $(tr '\n' ' ' <"$work/metainfo.versions")"
[ "$(head -1 "$work/changelog.versions")" = "$version" ] || fail "the changelog's newest entry is not $version"

# The copyright file is machine-readable: the format's header, and every
# licence that a Files paragraph names has its text somewhere in the file.
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "copyright is not in the machine-readable format"
grep -q '^Files: \*$' "$doc/copyright" || fail "copyright has no paragraph for the program itself"
for name in $(awk '/^Files:/ { f = 1 } /^$/ { f = 0 } f && /^License:/ { print $2 }' "$doc/copyright" | sort -u); do
  awk -v n="$name" '$1 == "License:" && $2 == n { l = 1; next } l && /^ / { found = 1 } { l = 0 }
                    END { exit !found }' "$doc/copyright" || fail "copyright names licence $name without its text"
done

# The installed driver plays from its own embedded content.
printf 'set 4\ncheck 2\nanswer\n' | "$root/bin/quiz-play" 2>/dev/null | tail -1 >"$work/play.log"
grep -q '"cmd":"answer","q":4' "$work/play.log" || fail "the installed quiz-play did not answer: $(cat "$work/play.log")"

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
