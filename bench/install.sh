#!/usr/bin/env bash
# The whole installation of three archives (60, 30 and 20 MiB of random entries) against its peer,
# curl -o, sha256sum and unzip -q of each archive one after the other, from the same loopback
# server, in a private network namespace of its own:
#  - on plain loopback;
#  - across a 20 ms round trip (netem delay 10ms; where the kernel lacks netem, the server
#    delays its answers by as much) with the server capping each connection at 8 MB/s;
#  - unpacking the 60 MiB archive alone: the launcher's unpacking step against unzip -q;
#  - the share of the 60 MiB archive the server sends again when its first response is cut at 90 %
#    (the launcher pressed again after a stop, up to three presses).
# Usage: bench/install.sh BUILD_DIR [RUNS=3] [WORK_DIR=/tmp/tinkora-bench-install]
set -euo pipefail
build=$(realpath "${1:?build directory}")
runs=${2:-3}
work=${3:-/tmp/tinkora-bench-install}
if [ -z "${TINKORA_BENCH_NAMESPACE:-}" ]; then
  exec unshare -rn env TINKORA_BENCH_NAMESPACE=1 "$0" "$build" "$runs" "$work"
fi
ip link set lo up
bench=$build/bench
mkdir -p "$work/data"
cd "$work"
export QT_LOGGING_RULES='*.debug=false'

names=(appengine build buildserver)
declare -A mib=([appengine]=60 [build]=30 [buildserver]=20) id sha
files=() pairs=()
for name in "${names[@]}"; do
  archive=data/$name.zip
  [ -f "$archive" ] || "$bench/bench_make_archive" "$archive" $((mib[$name] * 50)) "${mib[$name]}" random
  [ -f "$archive.sha256" ] || sha256sum "$archive" | cut -d' ' -f1 >"$archive.sha256"
  id[$name]=$(printf '%s_%0*d' "$name" $((32 - ${#name})) 0) # 33 characters, as the settings want
  sha[$name]=$(cat "$archive.sha256")
  files+=("$archive" "${id[$name]}")
  pairs+=("${id[$name]}" "${sha[$name]}")
done

median() { sort -g | awk -v d="${1:-3}" '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2
  printf "%.*f (min %.*f, max %.*f)", d, m, d, a[1], d, a[NR]}'; }
value() { sort -g | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$(value <"$1")" -v b="$(value <"$2")" 'BEGIN {printf "%.2f", a / b}'; }
now() { date +%s%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.3f\n", (b - a) / 1e9}'; }

serve() { # server options -> sets server and base
  rm -f port.txt
  "$bench/bench_file_server" "$@" "${files[@]}" port.txt &
  server=$!
  for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
  base=http://127.0.0.1:$(cat port.txt)
}
stop() { kill "$server"; wait "$server" || true; server=; }
server=
trap '[ -z "$server" ] || kill "$server"' EXIT

launcher_install() { # seconds-file [presses]
  if ! "$bench/bench_install" --presses "${2:-1}" "$base" "${pairs[@]}" >run.txt 2>launcher.log; then
    echo "bench_install failed: $(tail -3 launcher.log)" >&2
    exit 1
  fi
  tail -1 run.txt >result.txt
  cut -d' ' -f1 result.txt >>"$1"
}
peer_install() { # seconds-file
  rm -rf peer && mkdir peer
  local start
  start=$(now)
  for name in "${names[@]}"; do
    curl -sS -o "peer/$name.zip" "$base/drive/v3/files/${id[$name]}?alt=media&key=bench"
    [ "$(sha256sum "peer/$name.zip" | cut -d' ' -f1)" = "${sha[$name]}" ] || { echo "curl got a wrong $name.zip" >&2; exit 1; }
    unzip -q "peer/$name.zip" -d "peer/$name"
  done
  seconds_since "$start" >>"$1"
  rm -rf peer
}
compare() { # name: interleaved runs, the order alternating so that neither side always goes first
  : >"$1.launcher"
  : >"$1.peer"
  for run in $(seq "$runs"); do
    if [ $((run % 2)) -eq 1 ]; then
      launcher_install "$1.launcher"
      peer_install "$1.peer"
    else
      peer_install "$1.peer"
      launcher_install "$1.launcher"
    fi
  done
}

serve
compare plain
stop

if tc qdisc add dev lo root netem delay 10ms 2>/dev/null; then
  link="netem delay 10ms" delay=()
else
  link="the server's --delay-ms 10, this kernel has no netem" delay=(--delay-ms 10)
fi
serve --rate-per-connection 8M "${delay[@]}"
compare capped
stop
tc qdisc del dev lo root 2>/dev/null || true

: >unpack.launcher
: >unpack.peer
launcher_unpack() { "$bench/bench_unpack" data/appengine.zip | cut -d' ' -f1 >>unpack.launcher; }
peer_unpack() {
  rm -rf peer
  local start
  start=$(now)
  unzip -q data/appengine.zip -d peer
  seconds_since "$start" >>unpack.peer
  rm -rf peer
}
for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then launcher_unpack; peer_unpack; else peer_unpack; launcher_unpack; fi
done

# A fresh server each run: each cuts its file once.
: >cut.share
: >cut.presses
: >cut.seconds
for _ in $(seq "$runs"); do
  serve --cut-once-at 0.9 --sent-file sent.txt
  launcher_install cut.seconds 3
  stop
  awk -v id="${id[appengine]}" '$1 == id {printf "%.1f\n", ($2 / $3 - 1) * 100}' sent.txt >>cut.share
  cut -d' ' -f2 result.txt >>cut.presses
done

peer="curl+sha256sum+unzip"
echo "runs: $runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "plain loopback (target ≤ 0.7×): launcher $(median <plain.launcher) s   $peer $(median <plain.peer) s   ratio $(ratio plain.launcher plain.peer)"
echo "capped at 8 MB/s a connection, 20 ms round trip by $link (target ≤ 0.5×): launcher $(median <capped.launcher) s   $peer $(median <capped.peer) s   ratio $(ratio capped.launcher capped.peer)"
echo "unpacking the 60 MiB archive (target ≤ 0.6×): launcher $(median <unpack.launcher) s   unzip -q $(median <unpack.peer) s   ratio $(ratio unpack.launcher unpack.peer)"
echo "sent again after a cut at 90 % of the 60 MiB archive (target ≤ 15 %): $(median 1 <cut.share) %, presses of \"Download\" $(median 0 <cut.presses)"
