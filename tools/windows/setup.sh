# The Windows build, shared by ./play windows and ./test: Debian's mingw-w64 cross compiler, SDL2
# and GoogleTest built for Windows from Debian's sources (tools/windows/deps.sh, cached), the host
# tools of the native build in build/, and wine to run what was built.
# Usage: source tools/setup.sh; source tools/windows/setup.sh; then the functions below.

WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libz-mingw-w64-dev zip unzip)
# What runs the Windows programs here, for the tests only.
WINE_PACKAGES=(wine64 wine)

# Installs the Windows build's packages (and wine's, given "wine") when run as root; otherwise false
# when any is missing.
setup_windows_packages() {
  local missing wanted=("${WINDOWS_PACKAGES[@]}")
  [ "${1:-}" = wine ] && wanted+=("${WINE_PACKAGES[@]}")
  mapfile -t missing < <(uninstalled "${wanted[@]}")
  install_debian_packages "${missing[@]}"
}

# The font, picture and key documentation generators the cross build runs, built for this machine
# in build/.
build_host_tools() {
  if [ ! -f "$ROOT/build/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release -DWITH_TESTS=OFF -DWITH_BENCH=OFF \
      >/dev/null || return 1
  fi
  cmake --build "$ROOT/build" --target fontgen artgen host_keys_doc -j "$(jobs)" >/dev/null
}

# A wine of the build's own in build-windows/wine, made once; quiet, and without the prompts for
# the .NET and HTML engines that nothing here uses. The cross build's tests run in it too, with
# nothing set by hand (the build's emulator sets it).
wine_settings() {
  WINE_SETTINGS=("WINEPREFIX=$ROOT/build-windows/wine" WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=" WINEARCH=win64)
}
wine_env() {
  wine_settings
  export "${WINE_SETTINGS[@]}"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || return 1
    wineserver -w
  fi
}

# The cross build into build-windows/ (pcrun.exe, hunt.exe, aim.exe; the tests when asked), or into
# the folder WINDOWS_BUILD names.
build_windows() {
  build_host_tools || return 1
  local deps emulator build=${WINDOWS_BUILD:-$ROOT/build-windows}
  deps=$("$ROOT/tools/windows/deps.sh" | tail -n 1) || return 1
  wine_settings
  emulator=$(IFS=';' && echo "env;${WINE_SETTINGS[*]};wine")
  cmake -S "$ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/tools/windows/mingw-w64-x86_64.cmake" -DWINDOWS_DEPS="$deps" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DHOST_FONTGEN="$ROOT/build/tools/fontgen/fontgen" \
    -DHOST_ARTGEN="$ROOT/build/tools/artgen" -DHOST_KEYS_DOC="$ROOT/build/tools/host_keys_doc" \
    "$@" >/dev/null || return 1
  cmake --build "$build" -j "$(jobs)" >/dev/null
}

# zuvmeko-VERSION-windows-x86_64.zip in build-windows/ (or the folder WINDOWS_BUILD names) from
# the cross build: the three programs, the game's pictures, README.txt (the window's keys written
# in by the build) and LICENSE.txt (the project's licence, then the linked libraries'), in one
# folder that runs from wherever it is unpacked. Writes the zip's path.
make_windows_zip() {
  local build=${WINDOWS_BUILD:-$ROOT/build-windows} version name stage
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  name=zuvmeko-$version-windows-x86_64
  stage=$build/zip/$name
  rm -rf "$build/zip" "$build/$name.zip"
  mkdir -p "$stage/game"
  cp "$build/hunt/hunt.exe" "$build/aim/aim.exe" "$build/tools/pcrun.exe" "$stage/"
  # strip writes its own time into a program unless told one: the last commit's.
  local epoch
  epoch=$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || echo 0)
  SOURCE_DATE_EPOCH=$epoch x86_64-w64-mingw32-strip "$stage"/*.exe
  cp "$ROOT"/game/*.bmp "$stage/game/"
  # Notepad and every Windows editor read CR LF, and a byte-order mark tells even the oldest that
  # the text is UTF-8.
  { printf '\xEF\xBB\xBF' && sed 's/$/\r/' "$build/dist/README.txt"; } >"$stage/README.txt"
  {
    cat "$ROOT/LICENSE" "$ROOT/dist/windows/LICENSE.txt"
    local package
    for package in libsdl2-2.0-0 libz-mingw-w64-dev mingw-w64-x86-64-dev gcc-mingw-w64-base; do
      printf '\n\n==== %s, as Debian gives its copyright ====\n\n' "$package"
      cat "/usr/share/doc/$package/copyright"
    done
  } | sed 's/$/\r/' >"$stage/LICENSE.txt"
  # The same bytes from the same commit: the entries in one order, their times the last commit's
  # (in UTC, as the zip's times have no zone), their modes set here, whatever the umask.
  local stamp
  stamp=$(TZ=UTC date -d "@$epoch" +%Y%m%d%H%M.%S)
  chmod -R u=rwX,go=rX "$stage"
  find "$stage" -exec env TZ=UTC touch -t "$stamp" {} +
  (cd "$build/zip" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -9 -X "$build/$name.zip" -@) ||
    return 1
  echo "$build/$name.zip"
}

# The tests that speak to a POSIX shell (sh's quoting, env, timeout) or drive a window with this
# machine's X tools cannot run as Windows programs: the native stage runs them. Those of the live
# windows skip by themselves when they find no X tools; pcrun's own are not built for Windows.
WINDOWS_NATIVE_ONLY='^(Pcrun|WindowRun|Sound|RecordWindow)\.'

# The Windows stage of ./test: the cross build with its tests, the suites under wine, pcrun.exe
# against the native pcrun byte for byte, the zip checked against a second build's, and hunt.exe,
# aim.exe and pcrun.exe from the unpacked zip in wine's windows under Xvfb. Needs the native build
# in build/.
run_windows_stage() {
  local werror=$1
  wine_env || return 1
  build_windows -DWERROR="$werror" -DWITH_TESTS=ON -DWITH_BENCH=OFF -DWITH_WINDOW=ON || return 1
  echo "-- the suites under wine, but the tests that need a POSIX shell or X tools"
  (cd "$ROOT/build-windows" && ctest --output-on-failure --no-tests=error -j "$(jobs)" \
    --repeat until-pass:3 -E "$WINDOWS_NATIVE_ONLY") || return 1
  echo "-- pcrun.exe under wine against pcrun"
  "$ROOT/tests/windows/compare_pcrun.sh" "$ROOT/build/tools/pcrun" \
    "$ROOT/build-windows/tools/pcrun.exe" "$ROOT/build-windows/compare" || return 1
  echo "-- the zip, and a second one from a build of the same commit in another folder"
  local zip second deps unpacked="$ROOT/build-windows/Új mappa/Zoë játék"
  zip=$(make_windows_zip) || return 1
  WINDOWS_BUILD=$ROOT/build-windows-again build_windows -DWERROR="$werror" -DWITH_TESTS=OFF \
    -DWITH_BENCH=OFF -DWITH_WINDOW=ON || return 1
  second=$(WINDOWS_BUILD=$ROOT/build-windows-again make_windows_zip) || return 1
  deps=$("$ROOT/tools/windows/deps.sh" | tail -n 1) || return 1
  "$ROOT/tests/windows/zip_checks.sh" "$zip" "$second" "$ROOT/build/tools/artgen" "$ROOT" \
    "$deps" || return 1
  echo "-- the zip, unpacked into a folder named as a new Windows user's would be, played in wine's windows"
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  (cd "$unpacked" && unzip -q "$zip") || return 1
  head -n 1 "$unpacked/$(basename "$zip" .zip)/LICENSE.txt" | grep -q "^MIT License" ||
    { echo "the zip's LICENSE.txt does not open with the project's licence" >&2; return 1; }
  "$ROOT/tests/windows/window_under_wine.sh" "$unpacked/$(basename "$zip" .zip)" \
    "$ROOT/build/tools/pcrun" "$ROOT/build-windows/window" || return 1
  echo "$(basename "$zip"): $(stat -c %s "$zip") bytes"
}
