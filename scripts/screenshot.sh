#!/usr/bin/env bash
# Takes the README's picture, docs/screenshot.png: the game's window with its
# frame, two moves into a game, on a virtual X server of its own.
#   scripts/screenshot.sh [output.png]
# Needs a built game (make build) and the bench set of tools
# (scripts/install-deps.sh bench: Xvfb, openbox, xdotool, ImageMagick).
# KAVRO_DISPLAY=:N picks the X display; by default Xvfb takes a free one.
# KAVRO_SCALE=2 takes it as a desktop that scales by 2 would show it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
game="$root/$build/kavro99"
output=${1:-$root/docs/screenshot.png}
scale=${KAVRO_SCALE:-1}
screen=$((1024 * scale))x$((768 * scale))x24

for tool in Xvfb openbox xdotool xdpyinfo xwininfo import; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "screenshot: $tool is missing; run scripts/install-deps.sh bench" >&2
    exit 1
  fi
done
if [ ! -x "$game" ]; then
  echo "screenshot: $game is missing; run make build first" >&2
  exit 1
fi

pids=()
work=$(mktemp -d)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  local tries=$1
  shift
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

if [ -n "${KAVRO_DISPLAY:-}" ]; then
  display=$KAVRO_DISPLAY
  Xvfb "$display" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
else
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 100 test -s "$work/display" || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
  display=:$(head -n 1 "$work/display")
fi
export DISPLAY=$display
wait_for 100 xdpyinfo || {
  echo "screenshot: no X server on $display" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$game" >"$work/game.log" 2>&1 &
pids+=($!)
if ! wait_for 200 xdotool search --onlyvisible --name "^Les tours de Kavro"; then
  echo "screenshot: the game's window did not appear" >&2
  cat "$work/game.log" >&2
  exit 1
fi
window=$(xdotool search --onlyvisible --name "^Les tours de Kavro" | head -n 1)
# The window is centred once the window manager has framed it; the emblem is
# drawn at the first tick of its timer, a second after the start.
sleep 2

# The client area's origin on the screen, for points given in window pixels.
geometry=$(xwininfo -id "$window")
origin_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
origin_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
at() { echo $((origin_x + $1 * scale)) $((origin_y + $2 * scale)); }

click() {
  xdotool mousemove $(at "$1" "$2") click 1
  sleep 0.3
}
# A disk is dragged with the left button held down, in a few steps.
drag() {
  local x=$1 y=$2 to_x=$3 to_y=$4
  xdotool mousemove $(at "$x" "$y") mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $(at $((x + (to_x - x) * step / 4)) $((y + (to_y - y) * step / 4)))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
}

# "Jouer", then the two first moves of the three-disk game: the smallest disk
# to the right base, the middle one to the middle base.
click 47 294
drag 80 167 448 240
drag 80 191 264 240
# The pointer out of the way, so that no hint shows; the emblem's next tick.
xdotool mousemove $((1000 * scale)) $((760 * scale))
sleep 1.2

mkdir -p "$(dirname "$output")"
import -silent -frame -window "$window" -strip "$output"
echo "screenshot: wrote $output"
