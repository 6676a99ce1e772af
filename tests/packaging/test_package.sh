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

xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  "$1" & pid=$!
  if timeout 20 xdotool search --sync --onlyvisible --name "^Кворинта: обучающая программа\$" >/dev/null; then
    kill $pid; exit 0
  fi
  kill $pid 2>/dev/null; exit 1' sh "$root/bin/kvorinta" || fail "the installed program showed no window"
echo "package: $(basename "$deb") checked"
