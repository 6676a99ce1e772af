#!/bin/sh
# `make package` in a fresh clone of the source's committed state, as the
# README's install section promises: no build folder to lean on, so every
# file the package installs has to be made by the package's own build. The
# package it makes then goes through the whole package test.
# Compiler caching: ccache, when present, keeps its cache in this test's
# home, and the clone's folder as its base makes later runs hit it.
set -eu
src=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "fresh clone: $*" >&2; exit 1; }

git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "fresh clone: $src is no git checkout"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$src" "$work/clone" || fail "cannot clone $src"

CCACHE_BASEDIR=$work/clone make -C "$work/clone" package >"$work/make.log" 2>&1 \
  || { tail -40 "$work/make.log" >&2; fail "make package failed"; }
deb=$work/clone/build-package/packages/kvorinta_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "make package made no $(basename "$deb")"
"$here/test_package.sh" "$work/clone/build-package" "$version"
echo "fresh clone: make package works"
