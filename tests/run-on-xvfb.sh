#!/usr/bin/env bash
# Runs one test program on a virtual X server of its own (Xvfb), on Qt's xcb
# platform: for the tests that check what reaches a real screen.
#   tests/run-on-xvfb.sh [--window-manager] program [args...]
# With --window-manager, openbox manages the server's windows first, for the
# tests whose road runs through a window manager (frames, close boxes,
# focus), which drive it with xdotool.
# Exits with the program's status, or 77 (a skip for ctest) when Xvfb,
# ImageMagick's import (the screen tests take their screenshots with it),
# or for --window-manager openbox, xdotool or xprop, is missing.
set -uo pipefail

window_manager=
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=1
  shift
fi

tools=(Xvfb import)
[ -n "$window_manager" ] && tools+=(openbox xdotool xprop)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run-on-xvfb: $tool is missing; skipped" >&2
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=
openbox_pid=
cleanup() {
  for pid in $openbox_pid $xvfb; do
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

if [ -n "$window_manager" ]; then
  # The system's settings, not the user's: the frames and their buttons
  # then stand where the tests look for them.
  XDG_CONFIG_HOME="$work/config" openbox >"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  # Ready once it has named itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "run-on-xvfb: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
  fi
fi

QT_QPA_PLATFORM=xcb "$@"
