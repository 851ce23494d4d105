#!/usr/bin/env bash
# make bench: builds the game and the benchmarks in release mode, runs them on
# a virtual X server of their own (Xvfb, 1024x768x24; no window manager but
# for the drag benchmarks, which need an active window: openbox) and
# prints one table: each figure the median of several runs, with its ratio to
# a baseline measured in the same run, and the target it is held to.
#
# Environment: BENCH_BUILD (build folder, default build-bench), BENCH_RUNS
# (runs per figure, default 7), BENCH_IDLE_RUNS (how many of those runs also
# measure idling, default 3), BENCH_IDLE_SECONDS (default 10), BENCH_DISPLAY
# (the virtual server's display number, default the first free one), JOBS.
# BENCH_KEEP=1 keeps the raw samples and prints where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build-bench}
runs=${BENCH_RUNS:-7}
idle_runs=${BENCH_IDLE_RUNS:-3}
idle_seconds=${BENCH_IDLE_SECONDS:-10}
jobs=${JOBS:-2}
(( idle_runs <= runs )) || idle_runs=$runs

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKAVRO_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target kavro_bench
bench="$PWD/$build/bench"
game="$PWD/$build/kavro99"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ "${BENCH_KEEP:-0}" = 1 ]; then
    echo "bench: raw samples in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

# An X server of our own, on BENCH_DISPLAY or else the first free display
# number. No window manager: the figures are the program's and the X
# server's alone, the same for the game and its baseline.
if [ -n "${BENCH_DISPLAY:-}" ]; then
  Xvfb ":${BENCH_DISPLAY#:}" -screen 0 1024x768x24 -nolisten tcp 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${BENCH_DISPLAY#:}" ] && break
    sleep 0.1
  done
  sleep 0.2
  echo "${BENCH_DISPLAY#:}" >"$work/display"
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
fi
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "bench: the virtual X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "bench: display $DISPLAY; $runs runs per figure, idle over ${idle_seconds} s in $idle_runs of them" >&2

# Start-up, memory and idling, the game and its baseline in turns. One
# unmeasured start of each first, so that neither pays for a cold cache.
"$bench/bench_launch" --settle 200 -- "$game" >/dev/null
"$bench/bench_launch" --settle 200 -- "$bench/bench_baseline" >/dev/null
# Idling is compared with the same baseline running a timer that fires once
# a second and does nothing: the floor of a window with the emblem's tick;
# and with one whose timer also sends one copy request, as the emblem does.
for ((i = 1; i <= runs; i++)); do
  idle=()
  (( i <= idle_runs )) && idle=(--idle "$idle_seconds")
  "$bench/bench_launch" "${idle[@]}" -- "$game" >>"$work/game"
  "$bench/bench_launch" -- "$bench/bench_baseline" >>"$work/baseline"
  if (( i <= idle_runs )); then
    "$bench/bench_launch" "${idle[@]}" -- "$bench/bench_baseline" --tick >>"$work/floor"
    "$bench/bench_launch" "${idle[@]}" -- "$bench/bench_baseline" --tick-copy >>"$work/floor_copy"
  fi
  echo "bench: start-up run $i of $runs done" >&2
done

# The celebration flash and a repaint of the whole window.
"$bench/bench_window" --runs "$runs" >"$work/window"

# The drag: Qt Test benchmarks, one "function|tag value" line per row. They
# drive an active window, which takes a window manager: openbox, for them
# alone.
have_drag=0
if [ -x "$bench/bench_drag" ]; then
  have_drag=1
  openbox >"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  sleep 1
  for ((i = 1; i <= runs; i++)); do
    "$bench/bench_drag" -csv 2>/dev/null |
      sed -nE 's/^"([^"]*)","([^"]*)","[^"]*",([^,]*),.*/\1|\2 \3/p' >>"$work/drag"
  done
  kill "$openbox_pid" 2>/dev/null || true
  wait "$openbox_pid" 2>/dev/null || true
fi

# The median of the values named $2 in file $1 ("nan" when there are none).
median() {
  [ -f "$1" ] || { echo nan; return; }
  grep -F -- "$2 " "$1" | awk '{print $NF}' | sort -g |
    awk '{v[NR] = $1} END {
      if (NR == 0) print "nan";
      else if (NR % 2) print v[(NR + 1) / 2];
      else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The median of the run-by-run ratios of the values named $3 in files $1
# and $2, whose runs were made in turns: a machine whose load drifts during
# the bench then weighs on both sides of each ratio alike.
paired_ratio() {
  paste <(grep -F -- "$3 " "$1" | awk '{print $NF}') <(grep -F -- "$3 " "$2" | awk '{print $NF}') |
    awk '$1 != "" && $2 > 0 {print $1 / $2}' | sort -g |
    awk '{v[NR] = $1} END {
      if (NR == 0) print "nan";
      else if (NR % 2) print v[(NR + 1) / 2];
      else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# row MEASURE VALUE BASE UNIT SCALE BASELINE-LABEL TARGET-KIND TARGET [RATIO]
# RATIO, when given, is shown instead of VALUE / BASE.
# TARGET-KIND: ratio (ratio <= TARGET), value (value <= TARGET), none.
row() {
  awk -v m="$1" -v v="$2" -v b="$3" -v u="$4" -v s="$5" -v bl="$6" -v tk="$7" -v t="$8" \
      -v r="${9:-}" 'BEGIN {
    vv = v * s; bb = b * s
    fmt = (vv < 10 && bb < 10) ? "%.3f" : "%.1f"
    value = (v == "nan") ? "-" : sprintf(fmt " %s", vv, u)
    base = (b == "nan") ? "-" : sprintf(fmt " %s", bb, u)
    if (bl != "") base = base " " bl
    ratio = (v != "nan" && b != "nan" && b + 0 > 0) ? sprintf("%.2f", v / b) : "-"
    if (r != "" && r != "nan") ratio = sprintf("%.2f", r)
    verdict = ""
    if (tk == "ratio") { target = "<= " t; verdict = (ratio == "-") ? "?" : (ratio + 0 <= t + 0 ? "met" : "MISSED") }
    else if (tk == "value") { target = "<= " t " " u; verdict = (v == "nan") ? "?" : (vv <= t + 0 ? "met" : "MISSED") }
    else target = "-"
    printf "%-36s %-14s %-30s %-7s %-14s %s\n", m, value, base, ratio, target, verdict
  }'
}

g_frame=$(median "$work/game" first_frame_ms)
b_frame=$(median "$work/baseline" first_frame_ms)
g_rss=$(median "$work/game" rss_kb)
b_rss=$(median "$work/baseline" rss_kb)
g_wake=$(median "$work/game" idle_wakeups_per_s)
b_wake=$(median "$work/floor" idle_wakeups_per_s)
g_cpu=$(median "$work/game" idle_cpu_ms_per_s)
b_cpu=$(median "$work/floor" idle_cpu_ms_per_s)
flash3=$(median "$work/window" flash3_ms)
flash6=$(median "$work/window" flash6_ms)
repaint=$(median "$work/window" repaint_ms)

echo
echo "Kavro benchmarks: medians of $runs runs (idle: $idle_runs runs of ${idle_seconds} s), release build,"
echo "Xvfb $DISPLAY 1024x768x24, no window manager (openbox for the drag rows only)."
echo "Baselines measured in this same run, in turns with the game; start-up, memory and idle CPU"
echo "ratios are medians of the run-by-run ratios. Idle over ${idle_seconds} s from 2.5 s after the first frame."
echo
printf "%-36s %-14s %-30s %-7s %-14s %s\n" "measure" "kavro99" "baseline" "ratio" "target" ""
row "start-up to first frame" "$g_frame" "$b_frame" ms 1 "(Qt window, 5 buttons)" ratio 1.15 \
  "$(paired_ratio "$work/game" "$work/baseline" first_frame_ms)"
row "resident memory, window shown" "$g_rss" "$b_rss" MiB 0.0009765625 "(Qt window, 5 buttons)" \
  ratio 1.15 "$(paired_ratio "$work/game" "$work/baseline" rss_kb)"
row "idle wake-ups" "$g_wake" "$b_wake" "/s" 1 "(same, idle 1 s timer)" value 1.2
# Idle CPU against the floor of a window that wakes once a second: on a
# virtual machine that floor alone can be well over 0.1 ms/s, so the target
# is a ratio to it, run by run.
row "idle CPU time" "$g_cpu" "$b_cpu" "ms/s" 1 "(same, idle 1 s timer)" ratio 1.3 \
  "$(paired_ratio "$work/game" "$work/floor" idle_cpu_ms_per_s)"
# The same against a tick that draws as the emblem's does, with one copy
# request from a pixmap on the server: what sending it costs on this machine.
c_cpu=$(median "$work/floor_copy" idle_cpu_ms_per_s)
row "idle CPU time, against a drawing tick" "$g_cpu" "$c_cpu" "ms/s" 1 "(same, one copy a tick)" none "" \
  "$(paired_ratio "$work/game" "$work/floor_copy" idle_cpu_ms_per_s)"
row "celebration flash, 3 disks" "$flash3" 600 ms 1 "(floor 20 x 3 x 10 ms)" ratio 1.1
row "celebration flash, 6 disks" "$flash6" 1200 ms 1 "(floor 20 x 6 x 10 ms)" ratio 1.1
if (( have_drag )); then
  move=$(median "$work/drag" "movementDuringDrag|accepting R <-> refusing B")
  move_base=$(median "$work/drag" "movementWithoutDrag|button held, no drag")
  drop=$(median "$work/drag" "acceptedDropWithRepaint|")
  row "pointer movement during a drag" "$move" "$move_base" ms 1 "(same, no drag)" none ""
  row "accepted drop with its repaint" "$drop" "$repaint" ms 1 "(one full repaint)" none ""
else
  row "pointer movement during a drag" nan nan ms 1 "(bench_drag not built)" none ""
  row "accepted drop with its repaint" nan "$repaint" ms 1 "(one full repaint)" none ""
fi
