#!/usr/bin/env bash
# The install and the Debian packages, tried as a user would, from a folder that holds nothing of
# the game: the programs installed into a temporary prefix, and the two packages (the games; pcrun
# with its movies) built from a copy of the tree, looked into with dpkg-deb and unpacked. hunt runs
# in a window under Xvfb and must show its title picture, found by itself; pcrun runs hunt from the
# installed pictures.
# Usage: dist_test.sh install|package BUILD_DIR SOURCE_DIR
set -euo pipefail
case=$1 build=$2 source=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
elsewhere=$tmp/elsewhere
mkdir -p "$elsewhere"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip_without() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# The screens to compare with, from the build's pcrun and the source's pictures.
(cd "$tmp" && printf 'until delay 2000\nshot title.png\nuntil delay 500\nshot menu.png\nkey e\n' \
  >screens.txt && "$build/tools/pcrun" hunt --dir "$source/game" --script screens.txt >/dev/null)

# PREFIX/bin/pcrun (or another pcrun) runs hunt from PREFIX's pictures and shows the same menu.
check_pcrun() {
  local pcrun=$1 pictures=$2
  "$pcrun" --help | grep -q -- "--movie FILE" || fail "$pcrun --help tells no --movie"
  (cd "$elsewhere" && printf 'until delay 500\nshot menu.png\nkey e\n' >menu.txt &&
    "$pcrun" hunt --dir "$pictures" --script menu.txt --movie menu.gif >out.txt) ||
    fail "$pcrun hunt ended with $?"
  [ "$(cat "$elsewhere/out.txt")" = 30 ] || fail "$pcrun hunt wrote $(cat "$elsewhere/out.txt")"
  cmp -s "$elsewhere/menu.png" "$tmp/menu.png" || fail "$pcrun hunt's menu differs from the build's"
  [ -s "$elsewhere/menu.gif" ] || fail "$pcrun wrote no movie"
  # WebM comes from a module of its own, which the installed pcrun must find.
  (cd "$elsewhere" && "$pcrun" hunt --dir "$pictures" --script menu.txt --movie menu.webm \
    >/dev/null 2>webm.txt) || fail "$pcrun wrote no WebM: $(cat "$elsewhere/webm.txt")"
  [ -s "$elsewhere/menu.webm" ] || fail "$pcrun wrote an empty WebM"
}

# The games tell their version, the package's, and their options.
check_versions() {
  local bindir=$1 version program
  version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version 2>/dev/null || true)
  for program in hunt aim; do
    "$bindir/$program" --version | grep -q "^$program .*${version:-[0-9]}" ||
      fail "$program --version: $("$bindir/$program" --version 2>&1)"
    "$bindir/$program" --help | grep -q -- "--dir FOLDER" || fail "$program --help tells no options"
  done
}

# HUNT, started in a window from a folder without pictures, shows the title and exits with 0 on
# the menu's e (started at second 30: in a minute's first second it would end at once).
check_window() {
  local hunt=$1
  skip_without xvfb-run Xvfb xdotool import convert compare
  rm -rf "$elsewhere/window" && mkdir -p "$elsewhere/window"
  echo 'sleep 1.2; capture title-window.png; press e' >"$elsewhere/window/actions.sh"
  (cd "$elsewhere/window" && timeout 120 xvfb-run -a -n $((100 + $$ % 4000)) \
    -s '-screen 0 1600x1200x24' "$source/tests/hosts/window/drive_window.sh" "$hunt" hunt \
    "$elsewhere/window" actions.sh --clock 12:00:30.00 >driver.log 2>&1) ||
    fail "the window could not be driven: $(cat "$elsewhere/window/driver.log")"
  [ "$(cat "$elsewhere/window/exit.txt")" = 0 ] || fail "$hunt ended with $(cat "$elsewhere/window/exit.txt")"
  # The window shows the screen at twice its size: every other pixel is the screen's.
  convert "$elsewhere/window/title-window.png" -filter point -resize 640x480 "$elsewhere/title.png"
  local differ
  differ=$(compare -metric AE "$elsewhere/title.png" "$tmp/title.png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$hunt's window shows no title picture ($differ pixels differ)"
}

case "$case" in
  install)
    prefix=$tmp/prefix
    cmake --install "$build" --prefix "$prefix" >/dev/null
    for f in bin/hunt bin/aim bin/pcrun share/man/man6/hunt.6 share/man/man6/aim.6 \
      share/man/man1/pcrun.1 share/applications/org.zuvmeko.hunt.desktop \
      share/applications/org.zuvmeko.aim.desktop share/metainfo/org.zuvmeko.hunt.metainfo.xml \
      share/metainfo/org.zuvmeko.aim.metainfo.xml; do
      [ -e "$prefix/$f" ] || fail "$f is not installed"
    done
    for p in ZUVMEKO s1 s2 s3 s4 menu kvp; do
      cmp -s "$prefix/share/zuvmeko/game/$p.bmp" "$source/game/$p.bmp" || fail "$p.bmp not installed"
    done
    for program in hunt aim; do
      for size in 32 48 64 128 256; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/org.zuvmeko.$program.png
        [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "no $size icon for $program"
      done
      # Each desktop entry names its own icon and the class of the window its program opens.
      entry=$prefix/share/applications/org.zuvmeko.$program.desktop
      grep -qx "Icon=org.zuvmeko.$program" "$entry" || fail "$entry names another icon"
      grep -qx "StartupWMClass=org.zuvmeko.$program" "$entry" || fail "$entry names no window class"
    done
    cmp -s "$prefix/share/icons/hicolor/64x64/apps/org.zuvmeko.hunt.png" \
      "$prefix/share/icons/hicolor/64x64/apps/org.zuvmeko.aim.png" && fail "hunt and aim share an icon"
    desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries"
    appstreamcli validate --pedantic --no-net "$prefix"/share/metainfo/*.xml >/dev/null || fail "metainfo"
    for page in man6/hunt.6 man6/aim.6 man1/pcrun.1; do
      warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "$page: $warnings"
    done
    # The manual holds every option that --help tells.
    for option in $("$prefix/bin/pcrun" --help | grep -o -- '--[a-z-]*' | sort -u); do
      man -l "$prefix/share/man/man1/pcrun.1" 2>/dev/null | grep -q -- "$option" ||
        fail "pcrun(1) tells nothing of $option"
    done
    check_versions "$prefix/bin"
    check_pcrun "$prefix/bin/pcrun" "$prefix/share/zuvmeko/game"
    check_window "$prefix/bin/hunt"
    ;;
  package)
    skip_without dpkg-buildpackage dpkg-deb lintian fakeroot
    mkdir "$tmp/src"
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$tmp/src" -xf -
    (cd "$tmp/src" && DEB_BUILD_OPTIONS="nocheck parallel=${JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b \
      >"$tmp/build.log" 2>&1) || { tail -n 40 "$tmp/build.log"; fail "dpkg-buildpackage failed"; }
    games=$(ls "$tmp"/zuvmeko_*.deb)
    tools=$(ls "$tmp"/zuvmeko-pcrun_*.deb)
    # The games need what the window needs; FFmpeg's libraries and giflib come only with pcrun,
    # for its movies, and nothing the games depend on brings them in.
    depends=$(dpkg-deb -f "$games" Depends)
    for lib in libc6 libsdl2-2.0-0 zlib1g; do
      grep -q "$lib" <<<"$depends" || fail "the games' package does not depend on $lib: $depends"
    done
    grep -qE 'libav|libvpx|libgif' <<<"$depends" && fail "the games' package depends on $depends"
    needed=$(sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g' <<<"$depends")
    # shellcheck disable=SC2086
    brought=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
      --no-breaks --no-replaces --no-enhances $needed 2>/dev/null |
      grep -oE '^(libav|libvpx|libgif|libsw|ffmpeg)[^ ]*' | sort -u || true)
    [ -z "$brought" ] || fail "the games' package brings in $brought"
    depends=$(dpkg-deb -f "$tools" Depends)
    for lib in libc6 libgif7 libavcodec libavformat zlib1g; do
      grep -q "$lib" <<<"$depends" || fail "pcrun's package does not depend on $lib: $depends"
    done
    contents=$(dpkg-deb -c "$games" | awk '{print $6}')
    for f in ./usr/games/hunt ./usr/games/aim ./usr/share/zuvmeko/game/ZUVMEKO.bmp \
      ./usr/share/applications/org.zuvmeko.hunt.desktop ./usr/share/metainfo/org.zuvmeko.hunt.metainfo.xml \
      ./usr/share/icons/hicolor/256x256/apps/org.zuvmeko.hunt.png \
      ./usr/share/icons/hicolor/256x256/apps/org.zuvmeko.aim.png ./usr/share/man/man6/hunt.6.gz \
      ./usr/share/doc/zuvmeko/copyright; do
      grep -qxF "$f" <<<"$contents" || fail "the games' package holds no $f"
    done
    grep -qE 'pcrun' <<<"$contents" && fail "the games' package holds pcrun's files"
    contents=$(dpkg-deb -c "$tools" | awk '{print $6}')
    for f in ./usr/bin/pcrun ./usr/share/man/man1/pcrun.1.gz ./usr/share/doc/zuvmeko-pcrun/copyright; do
      grep -qxF "$f" <<<"$contents" || fail "pcrun's package holds no $f"
    done
    grep -q '^\./usr/lib/.*/zuvmeko/pcrun_video\.so$' <<<"$contents" || fail "pcrun's package holds no video module"

    # Lintian-clean: neither errors nor warnings, past the overrides the packages give reasons for.
    complaints=$(lintian "$tmp"/zuvmeko_*.changes 2>&1 | grep -E '^[EW]:' || true)
    [ -z "$complaints" ] || fail "lintian: $complaints"
    dpkg-deb -x "$games" "$tmp/root"
    dpkg-deb -x "$tools" "$tmp/root"
    check_versions "$tmp/root/usr/games"
    check_pcrun "$tmp/root/usr/bin/pcrun" "$tmp/root/usr/share/zuvmeko/game"
    check_window "$tmp/root/usr/games/hunt"
    ;;
  *) fail "unknown case $case" ;;
esac
echo "PASS: $case"
