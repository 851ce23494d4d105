#!/usr/bin/env bash
# The game read through the desktop's accessibility bus, as a screen reader
# reads it: a session bus and an accessibility bus of the test's own
# (dbus-daemon, at-spi2-core's bus launcher), the game started with Qt's
# accessibility on, and accessibility_bus_check.py reading it with pyatspi
# while it plays from the keyboard with xdotool. Runs on a virtual X server
# with a window manager:
#   tests/run-on-xvfb.sh --openbox tests/window/accessibility_bus_test.sh build/kavro99
# Exits 77 (a skip for ctest) when one of those tools is missing.
set -uo pipefail

game=${1:?usage: accessibility_bus_test.sh path/to/kavro99}
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "accessibility_bus_test: $1 is missing; skipped" >&2
  exit 77
}

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$candidate" ]; then
    launcher=$candidate
    break
  fi
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core)"
command -v dbus-daemon >/dev/null 2>&1 || skip dbus-daemon
command -v xdotool >/dev/null 2>&1 || skip xdotool
[ -n "${DISPLAY:-}" ] || skip "an X display (run it through tests/run-on-xvfb.sh)"
# The system's Python has the distribution's pyatspi; another one first in
# PATH may not.
python=
for candidate in python3 /usr/bin/python3; do
  if "$candidate" -c 'import pyatspi' >/dev/null 2>&1; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || skip "pyatspi (python3-pyatspi)"

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  [ -s "$work/dbus.pid" ] && kill "$(cat "$work/dbus.pid")" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Nothing of the machine's own session: its bus, its settings, its portal.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work" XDG_CONFIG_HOME="$work/config"
dbus-daemon --session --fork --print-address=1 --print-pid=3 \
  >"$work/dbus.address" 3>"$work/dbus.pid" || { echo "dbus-daemon did not start" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/dbus.address")
export DBUS_SESSION_BUS_ADDRESS

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
pids+=($!)

"$python" "$here/accessibility_bus_check.py"
status=$?
if [ $status -ne 0 ]; then
  echo "--- the game said:" >&2
  cat "$work/game.log" >&2
  echo "--- the bus launcher said:" >&2
  cat "$work/launcher.log" >&2
fi
exit $status
