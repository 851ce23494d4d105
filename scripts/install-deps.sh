#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking or
# packaging Kavro needs, and only those that are missing.
#   scripts/install-deps.sh [build|bench|package|fuzz]...
# On Debian and Ubuntu as root it calls apt-get; elsewhere it prints the list.
set -euo pipefail

build=(g++ cmake make pkg-config googletest libgtest-dev libgmock-dev libxcb1-dev
       libbenchmark-dev qt6-base-dev qt6-base-dev-tools fonts-liberation
       desktop-file-utils appstream xvfb imagemagick openbox xdotool x11-utils)
bench=(xvfb openbox xdotool imagemagick x11-utils procps libx11-dev libxdamage-dev)
package=(file dpkg-dev)
fuzz=(clang libclang-rt-dev)

wanted=("${build[@]}")
for set in "$@"; do
  case "$set" in
    build) ;;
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
