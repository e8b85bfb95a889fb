#!/usr/bin/env bash
# Builds the Windows libraries the cross build needs and Debian has no mingw package of: SDL2, from
# Debian's own source package of the SDL2 this machine has installed, and GoogleTest, from the
# source Debian ships in /usr/src/googletest. Both are static libraries under one prefix, kept in a
# cache between runs and rebuilt only when a version or this script changes; the prefix's path is
# the last line written to standard output.
#
# The source package comes through a private apt list: a deb-src entry for the archive and suite
# that the installed SDL2 came from, so the system's own sources are left as they are.
# Usage: tools/windows/deps.sh [CACHE_DIR]   (default: $XDG_CACHE_HOME/zuvmeko, else ~/.cache/zuvmeko)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TOOLCHAIN=$HERE/mingw-w64-x86_64.cmake
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/zuvmeko}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

sdl_version=$(dpkg-query -W -f='${source:Version}' libsdl2-2.0-0 2>/dev/null) || {
  echo "deps.sh: the Debian package libsdl2-2.0-0 is not installed" >&2
  exit 1
}
gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null ||
  dpkg-query -W -f='${Version}' libgtest-dev)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
key=$(printf '%s\n' "$sdl_version" "$gtest_version" "$compiler" | cat - "$0" "$TOOLCHAIN" |
  sha256sum | cut -c1-16)
prefix=$cache/windows-deps-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Each version is built in a folder of its own, so that two checkouts building different ones side
# by side leave each other alone; once it is complete, older builds go: a cache holds one.
work=$prefix.work
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/parts" "$work/src"

# The archive that gave the installed SDL2, as apt itself reports it ("500 URI SUITE/COMPONENT
# amd64 Packages"): the same release's source, whatever the machine's sources look like.
apt-cache policy libsdl2-2.0-0 |
  awk '$1 ~ /^[0-9]+$/ && $2 ~ /:\/\// && $3 ~ /\// {
         n = split($3, part, "/"); suite = substr($3, 1, length($3) - length(part[n]) - 1)
         print "deb-src " $2 " " suite " " part[n] }' |
  sort -u >"$work/apt/sources.list"
if [ ! -s "$work/apt/sources.list" ]; then
  echo "deps.sh: apt does not say which archive libsdl2-2.0-0 came from" >&2
  exit 1
fi
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
# As root, apt fetches as its own unprivileged user, which cannot write into the cache.
[ "$(id -u)" = 0 ] && apt_private+=(-o APT::Sandbox::User=root)
echo "deps.sh: SDL2 $sdl_version from Debian's source package" >&2
apt-get "${apt_private[@]}" -qq update >&2
(cd "$work/src" && apt-get "${apt_private[@]}" -qq source "libsdl2=$sdl_version" >&2)
sdl_src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)

# The libraries' source files are named in their messages (SDL's assertions) by their place in the
# source, not on this machine: no program built with them holds the build machine's paths.
build_static() {
  local src=$1 build=$2 map
  shift 2
  map="-ffile-prefix-map=$src=${src##*/} -ffile-prefix-map=$build=."
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.part" \
    -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
    tail -n 40 "$build.log" >&2
    return 1
  }
}

rm -rf "$prefix.part"
build_static "$sdl_src" "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "deps.sh: GoogleTest $gtest_version" >&2
build_static /usr/src/googletest "$work/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
touch "$prefix.part/.complete"
mv "$prefix.part" "$prefix"
rm -rf "$work"
find "$cache" -mindepth 1 -maxdepth 1 -name 'windows-deps-*' ! -name "${prefix##*/}*" \
  -exec rm -rf {} +
echo "$prefix"
