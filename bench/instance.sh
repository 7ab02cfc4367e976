#!/usr/bin/env bash
# The part of bench/run that uses the servers' fixed ports (8888 and 9990) and a mirror: run it
# inside a private network namespace (`unshare -rn`), so nothing else on the machine meets them.
# Prints lines for bench/run:
#   idle-kib LAUNCHER MINIMAL          resident KiB on screen, the real executable and minimal_qt
#   installed SECONDS                  the demo set installed through "Download"
#   instance IDLE RUNNING CPU CPU_NO_SPINNER  bench_instance: welcome panel, instance running, CPU
#                                      share of one core, the same with the spinner hidden
#   stage-delay MS                     port listening to "Starting tinkora buildserver.." drawn
# Usage: bench/instance.sh BUILD_DIR WORK_DIR RUNS INSTANCE_RUNS SECONDS
set -euo pipefail
build=$1 work=$2 runs=$3 instance_runs=$4 seconds=$5
ip link set lo up
mkdir -p "$work/bin"
# The running instance opens its page in a browser; here nothing is opened.
for opener in x-www-browser xdg-open; do
  printf '#!/bin/sh\nexit 0\n' >"$work/bin/$opener"
  chmod +x "$work/bin/$opener"
done
export PATH="$work/bin:$PATH" QT_LOGGING_RULES='*.debug=false'

Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
mirror=
trap 'kill $xvfb $mirror 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

archives=$build/demo/archives
"$build/demo/tinkora-mirror" pack --appengine "$archives/appengine.zip" --build "$archives/build.zip" \
  --buildserver "$archives/buildserver.zip" --launcher-version 1.0 --deps-version 2 \
  --update-url https://example.org/tinkora-offline --out "$work/mirror" --settings "$work/settings.json" \
  --base-address http://127.0.0.1:8765 >/dev/null
"$build/demo/tinkora-mirror" serve "$work/mirror" --port 8765 >"$work/mirror.log" 2>&1 &
mirror=$!
for _ in $(seq 100); do grep -q '^serving ' "$work/mirror.log" && break; sleep 0.1; done
export TINKORA_OFFLINE_SETTINGS=$work/settings.json

resident_after() { # program home -> resident KiB three seconds after it started
  HOME=$2 "$1" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  awk '/^VmRSS/ {print $2}' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
mkdir -p "$work/home-idle" "$work/home"
for _ in $(seq "$runs"); do
  echo "idle-kib $(resident_after "$build/tinkora-offline" "$work/home-idle") $(resident_after "$build/bench/minimal_qt" "$work/home-idle")"
done

# The launcher prints the installation folder on its standard output too; results start a line.
HOME=$work/home "$build/bench/bench_instance" install | sed -n 's/^result //p'
for _ in $(seq "$instance_runs"); do
  HOME=$work/home "$build/bench/bench_instance" run "$seconds" | sed -n 's/^result //p'
done

# The instance's servers are stopped by now, but may still be letting go of their ports.
for _ in $(seq 300); do
  (exec 3<>/dev/tcp/127.0.0.1/8888) 2>/dev/null || (exec 3<>/dev/tcp/127.0.0.1/9990) 2>/dev/null || break
  sleep 0.1
done
"$build/bench/bench_stage_delay" "$runs" | sed 's/^/stage-delay /'
