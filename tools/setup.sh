# Shared by ./play and ./test: installs what the project needs from Debian's packages (when run as
# root) or says what to install, then configures and builds into a build folder.
# Usage: source tools/setup.sh; setup_packages play|web|test; build_project DIR [cmake options...]

# What each door needs: a window (the compiler, CMake, SDL2, zlib and the console font the
# programs' fonts are made from), the page besides (Debian's emscripten; python3 serves the
# pages), and the tests besides (X servers and tools, browsers, sanitizers, the movies' libraries,
# the package's tools, the layout check).
PLAY_PACKAGES=(cmake g++ make zlib1g-dev libsdl2-dev libx11-dev console-setup-linux)
WEB_PACKAGES=(emscripten node-acorn python3)
TEST_PACKAGES=(pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox imagemagick clang libclang-rt-14-dev chromium firefox-esr
  libgif-dev libavformat-dev libavcodec-dev libavutil-dev libvpx-dev ffmpeg
  debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils man-db clang-format-14)

# The packages DOOR (play, web or test) needs, one a line.
door_packages() {
  case "$1" in
    play) printf '%s\n' "${PLAY_PACKAGES[@]}" ;;
    web) printf '%s\n' "${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}" ;;
    test) printf '%s\n' "${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${TEST_PACKAGES[@]}" ;;
    *) echo "setup_packages: no door $1" >&2; return 2 ;;
  esac
}

# Those of the given packages that are not installed.
uninstalled() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

missing_packages() {
  local wanted
  wanted=$(door_packages "$1") || return 2
  # shellcheck disable=SC2086
  uninstalled $wanted
  # The site's muxer and the page tests' playwright-core come from the npm registry; a Node.js of
  # another origin may bring its own npm, which Debian's package would conflict with.
  if [ "$1" != play ]; then command -v npm >/dev/null || echo npm; fi
}

# apt-get as root, quiet, waiting while another package manager holds the package lock (said
# once) rather than failing; what it prints is kept in a log, shown when it fails.
APT_LOCK_SAID=false
apt_get() {
  local log waited=0
  log=$(mktemp)
  while ! DEBIAN_FRONTEND=noninteractive apt-get -qq "$@" >"$log" 2>&1; do
    if grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' \
      "$log" && [ "$waited" -lt 1800 ]; then
      $APT_LOCK_SAID || echo "Another package manager holds the package lock; waiting for it..."
      APT_LOCK_SAID=true
      sleep 1
      waited=$((waited + 1))
      continue
    fi
    cat "$log" >&2
    rm -f "$log"
    return 1
  done
  rm -f "$log"
}

# Installs the given Debian packages when run as root (after updating the lists when an install
# finds one missing); otherwise says how to, and fails.
install_debian_packages() {
  [ $# = 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "These Debian packages are needed; install them and run this again:" >&2
    echo "  sudo apt-get install $*" >&2
    return 1
  fi
  echo "Installing: $*"
  apt_get install -y --no-install-recommends "$@" 2>/dev/null ||
    { apt_get update && apt_get install -y --no-install-recommends "$@"; }
}

# What DOOR needs (play: a window; web: the page too; test: everything ./test runs).
setup_packages() {
  local missing
  missing=$(missing_packages "${1:?setup_packages play|web|test}") || return 1
  # shellcheck disable=SC2086
  install_debian_packages $missing
}

# Parallel jobs: JOBS when set (a shared machine), else one a core.
jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Reads a build's output and, on a terminal, keeps one line saying how far it is, cleared at the
# end; elsewhere it shows nothing.
build_progress() {
  local label=$1 line percent
  if [ -t 1 ]; then
    while IFS= read -r line; do
      if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" != "${percent:-}" ]; then
        percent=${BASH_REMATCH[1]}
        printf '\r%s %3d%%' "$label" "$percent"
      fi
    done
    printf '\r\033[K'
  else
    cat >/dev/null
  fi
}

# Runs a command with its output in DIR/build.log, shown as one progress line; when the command
# fails, the log's end is shown.
logged_build() {
  local - dir=$1
  shift
  set -o pipefail
  mkdir -p "$ROOT/$dir"
  local log=$ROOT/$dir/build.log
  "$@" 2>&1 | tee "$log" | build_progress "Building in $dir/ (log: $dir/build.log)" && return 0
  tail -n 60 "$log" >&2
  echo "The build failed; its whole log is $log" >&2
  return 1
}

# Configures and builds into DIR.
build_project() { logged_build "$1" configure_and_build "$@"; }
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE=Release "$@" &&
    cmake --build "$ROOT/$dir" -j "$(jobs)"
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
build_web() { logged_build build-web web_build_steps "$@"; }
web_build_steps() {
  local j toolchain
  j=$(jobs)
  [ "$j" -gt 8 ] && j=8
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  if [ ! -f "$ROOT/build/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=Release -DWITH_TESTS=OFF \
      -DWITH_BENCH=OFF || return 1
  fi
  cmake --build "$ROOT/build" --target fontgen artgen -j "$j" || return 1
  local modules
  toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake || return 1
  modules=$(site_npm) || return 1
  cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DWITH_WINDOW=OFF -DWITH_TESTS=OFF -DWITH_BENCH=OFF \
    -DHOST_FONTGEN="$ROOT/build/tools/fontgen/fontgen" -DHOST_ARTGEN="$ROOT/build/tools/artgen" \
    -DMEDIABUNNY="$modules/mediabunny/dist/bundles/mediabunny.min.mjs" "$@" || return 1
  cmake --build "$ROOT/build-web" -j "$j"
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
  # The videos' tests keep the browser's encoders busy on every core: they run after the others,
  # whose timings are then their own.
  local tests=() videos=() file
  for file in "$ROOT"/tests/hosts/web/*.test.js; do
    case "$(basename "$file")" in
      video*) videos+=("$file") ;;
      *) tests+=("$file") ;;
    esac
  done
  page_test_files "$npm_dir" "${tests[@]}" && page_test_files "$npm_dir" "${videos[@]}"
}

# Page-test files, each in its own node, $(jobs) at a time. The pages play in real browsers in
# real time and can lose a race with a loaded machine, as the window tests can: a file that fails
# is run again, up to three times in all, and each failed try is shown.
page_test_files() {
  local npm_dir=$1 logs file failed=0
  shift
  logs=$(mktemp -d)
  for file in "$@"; do
    while [ "$(builtin jobs -rp | wc -l)" -ge "$(jobs)" ]; do wait -n || true; done
    page_test_file "$file" "$logs/$(basename "$file")" "$npm_dir" &
  done
  wait
  ls "$logs"/*.failed >/dev/null 2>&1 && failed=1
  rm -rf "$logs"
  return $failed
}

# One file of page tests, tried up to three times; its output is shown once it passes or fails.
page_test_file() {
  local file=$1 log=$2 npm_dir=$3 try
  for try in 1 2 3; do
    if NODE_PATH=$npm_dir/node_modules PCRUN="$ROOT/build/tools/pcrun" \
      node --test "$file" >"$log.out" 2>&1; then
      grep -E '^# (tests|pass|fail)' "$log.out" | tr '\n' ' ' | sed "s|^|== $(basename "$file") (try $try): |"
      echo
      return 0
    fi
    echo "== $(basename "$file") failed at try $try:"
    cat "$log.out"
  done
  touch "$log.failed"
}
