# Shared by ./play and ./test: installs what the project needs from Debian's packages (when run as
# root) or says what to install, then configures and builds into a build folder.
# Usage: source tools/setup.sh; setup_packages; build_project DIR [cmake options...]

PACKAGES=(cmake g++ make pkg-config zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev console-setup-linux xvfb xauth xdotool x11-utils openbox imagemagick clang
  libclang-rt-14-dev emscripten node-acorn chromium firefox-esr python3
  libgif-dev libavformat-dev libavcodec-dev libavutil-dev libvpx-dev ffmpeg
  debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils man-db clang-format-14)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
  # The page tests' playwright-core comes from the npm registry; a Node.js of another origin may
  # bring its own npm, which Debian's package would conflict with.
  command -v npm >/dev/null || echo npm
}

setup_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing || return 1
  else
    echo "These Debian packages are needed; install them and run this again:" >&2
    echo "  sudo apt-get install $missing" | tr '\n' ' ' >&2
    echo >&2
    return 1
  fi
}

# Parallel jobs: JOBS when set (a shared machine), else one a core.
jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

build_project() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null || return 1
  cmake --build "$ROOT/$dir" -j "$(jobs)" || return 1
}

# What the site itself takes from the npm registry (site/package.json: the muxer of the pages'
# videos), into build-web/site-npm/ when its lock changes. Gives the folder of its node_modules.
site_npm() {
  local npm_dir=$ROOT/build-web/site-npm
  mkdir -p "$npm_dir"
  if ! cmp -s "$ROOT/site/package-lock.json" "$npm_dir/package-lock.json" ||
    [ ! -d "$npm_dir/node_modules/mediabunny" ]; then
    cp "$ROOT/site/package.json" "$ROOT/site/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >&2) || return 1
  fi
  echo "$npm_dir/node_modules"
}

# The browser build into build-web/ (the site in build-web/site/): Debian's emscripten, with the
# font converter and the picture generator (the site's icons) of the native build in build/, and
# the site's npm modules.
# Debian's emscripten finds its acorn in Debian's nodejs module folder.
build_web() {
  local j
  j=$(jobs)
  [ "$j" -gt 8 ] && j=8
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  if [ ! -f "$ROOT/build/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release -DWITH_TESTS=OFF -DWITH_BENCH=OFF \
      >/dev/null || return 1
  fi
  cmake --build "$ROOT/build" --target fontgen artgen -j "$j" >/dev/null || return 1
  local toolchain modules
  toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake || return 1
  modules=$(site_npm) || return 1
  cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DWITH_WINDOW=OFF -DWITH_TESTS=OFF -DWITH_BENCH=OFF \
    -DHOST_FONTGEN="$ROOT/build/tools/fontgen/fontgen" -DHOST_ARTGEN="$ROOT/build/tools/artgen" \
    -DMEDIABUNNY="$modules/mediabunny/dist/bundles/mediabunny.min.mjs" "$@" >/dev/null || return 1
  cmake --build "$ROOT/build-web" -j "$j" || return 1
}

# The page tests: Debian's Chromium driven by playwright-core and Debian's Firefox ESR by
# puppeteer-core, both from the npm registry into build-web/npm/ (no browser is downloaded). Needs
# build_web and the native build's pcrun.
run_page_tests() {
  local npm_dir=$ROOT/build-web/npm
  mkdir -p "$npm_dir"
  if ! cmp -s "$ROOT/tests/hosts/web/package-lock.json" "$npm_dir/package-lock.json" ||
    [ ! -d "$npm_dir/node_modules/playwright-core" ] ||
    [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
    cp "$ROOT/tests/hosts/web/package.json" "$ROOT/tests/hosts/web/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error) || return 1
  fi
  NODE_PATH=$npm_dir/node_modules PCRUN="$ROOT/build/tools/pcrun" \
    node --test "$ROOT"/tests/hosts/web/*.test.js
}
