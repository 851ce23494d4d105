#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking or
# packaging Kavro needs, and only those that are missing.
#   scripts/install-deps.sh [run|test|bench|package|fuzz]...
# The run set (the game alone) always comes; the test set adds what the
# tests need. On Debian and Ubuntu as root it calls apt-get; elsewhere it
# prints the list.
set -euo pipefail

# GIO's headers (libglib2.0-dev) for reading GNOME's wish for less motion;
# Qt's own texts in French (qt6-translations-l10n).
run=(g++ cmake make pkg-config libxcb1-dev libglib2.0-dev qt6-base-dev qt6-base-dev-tools
     fonts-liberation qt6-translations-l10n)
# The screen tests run on a virtual X server, some with openbox on it and
# driven by xdotool, and one reads the pointer the X server shows
# (libxcb-xfixes0-dev); the package test packs the build with CPack
# (dpkg-dev, file) and checks the package with lintian. The accessibility
# test walks the window through the desktop's accessibility bus (a session
# D-Bus, at-spi2-core's bus launcher and registry, and pyatspi to read it);
# another reads Qt's accessibility events in-process, switched on through
# Qt's platform headers (qt6-base-private-dev); the test of GNOME's setting
# needs its schema (gsettings-desktop-schemas), the French keyboard test
# setxkbmap (x11-xkb-utils).
test=(googletest libgtest-dev desktop-file-utils appstream xvfb imagemagick openbox xdotool
      x11-utils libxcb-xfixes0-dev dpkg-dev file lintian dbus-daemon at-spi2-core python3-pyatspi
      gsettings-desktop-schemas qt6-base-private-dev x11-xkb-utils)
bench=(xvfb openbox xdotool imagemagick x11-utils procps libx11-dev libxdamage-dev)
package=(file dpkg-dev)
fuzz=(clang libclang-rt-dev)

wanted=("${run[@]}")
for set in "$@"; do
  case "$set" in
    run) ;;
    test) wanted+=("${test[@]}") ;;
    bench) wanted+=("${bench[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    fuzz) wanted+=("${fuzz[@]}") ;;
    *) echo "install-deps: unknown set '$set'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if command -v apt-get >/dev/null 2>&1 && [ -r /etc/os-release ] \
   && grep -qiE '^(ID|ID_LIKE)=.*(debian|ubuntu)' /etc/os-release; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
    exit 0
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    exit 0
  fi
fi

echo "Kavro needs these packages, which are not installed:" >&2
echo "  ${missing[*]}" >&2
echo "Install them with your system's package manager, then run the command again." >&2
exit 1
