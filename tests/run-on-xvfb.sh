#!/usr/bin/env bash
# Runs one test program on a virtual X server of its own (Xvfb), on Qt's xcb
# platform: for the tests that check what reaches a real screen.
#   tests/run-on-xvfb.sh program [args...]
# Exits with the program's status, or 77 (a skip for ctest) when Xvfb or
# ImageMagick's import, which the screen tests take their screenshots with,
# is missing.
set -uo pipefail

for tool in Xvfb import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run-on-xvfb: $tool is missing; skipped" >&2
    exit 77
  fi
done

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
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

DISPLAY=:$(head -n 1 "$work/display") QT_QPA_PLATFORM=xcb "$@"
