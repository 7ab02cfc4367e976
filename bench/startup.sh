#!/usr/bin/env bash
# Start-up to the first shown frame under Xvfb: the launcher against a minimal Qt Widgets program
# built the same way. Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-15}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
home=$(mktemp -d)
measure() { # program -> milliseconds per run, one per line
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    DISPLAY=$display HOME=$home TINKORA_QUIT_AFTER_FIRST_FRAME=1 "$1" >/dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000000 ))
  done
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)] " (min " a[1] ", max " a[NR] ")"}'; }
# Interleave warm-up runs so both programs meet the same cache state.
measure "$build/bench/minimal_qt" >/dev/null
measure "$build/tinkora-offline" >/dev/null
echo "minimal Qt program: $(measure "$build/bench/minimal_qt" | median) ms"
echo "tinkora-offline:    $(measure "$build/tinkora-offline" | median) ms"
rm -rf "$home"
