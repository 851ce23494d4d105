#!/usr/bin/env bash
# Runs one test program on a virtual X server of its own (Xvfb), on Qt's xcb
# platform: for the tests that check what reaches a real screen.
#   tests/run-on-xvfb.sh [--openbox] program [args...]
# With --openbox a window manager runs on the server too, for the roads that
# go through one: frames, placement, activation, focus after a window closes.
# Exits with the program's status, or 77 (a skip for ctest) when Xvfb,
# ImageMagick's import, which the screen tests take their screenshots with,
# or the window manager asked for is missing.
set -uo pipefail

tools=(Xvfb import)
wm=
if [ "${1:-}" = --openbox ]; then
  wm=openbox
  tools+=(openbox xprop)
  shift
fi

for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run-on-xvfb: $tool is missing; skipped" >&2
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=
wmpid=
cleanup() {
  for pid in $wmpid $xvfb; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "run-on-xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=:$(head -n 1 "$work/display")

if [ -n "$wm" ]; then
  # The system's settings, not the user's: the frames and their buttons
  # then stand where the tests look for them.
  XDG_CONFIG_HOME="$work/config" "$wm" >"$work/wm.log" 2>&1 &
  wmpid=$!
  # It is ready once it names itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "run-on-xvfb: $wm did not start" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
fi

QT_QPA_PLATFORM=xcb "$@"
