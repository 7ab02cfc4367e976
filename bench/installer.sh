#!/usr/bin/env bash
# The installer against its peers, side by side in one run on this machine:
#  - download and verification of a 512 MiB archive from a loopback server: the launcher (the
#    real installation up to the verified first archive) against `curl -o` then `sha256sum`;
#  - extraction of a 20,000-entry, 300 MiB archive: the launcher's unpacking step against `unzip -q`;
#  - peak resident memory above idle while the launcher downloads 1 GiB;
#  - the longest stall of the launcher's event loop during download and during extraction.
# Usage: bench/installer.sh BUILD_DIR [RUNS] [WORK_DIR]   (a Release build is the fair one)
# Sizes: DOWNLOAD_MIB (512), MEMORY_MIB (1024), ARCHIVE_ENTRIES (20000), ARCHIVE_MIB (300).
# DOWNLOAD_ONLY=1 measures the download and verification alone.
set -euo pipefail
build=$(realpath "${1:?build directory}")
runs=${2:-5}
work=${3:-/tmp/tinkora-bench}
bench=$build/bench
download_mib=${DOWNLOAD_MIB:-512}
memory_mib=${MEMORY_MIB:-1024}
entries=${ARCHIVE_ENTRIES:-20000}
archive_mib=${ARCHIVE_MIB:-300}
small=a$download_mib.zip large=a$memory_mib.zip sdk=sdk-$entries-$archive_mib.zip
mkdir -p "$work"
cd "$work"
[ -f "$small" ] || head -c "${download_mib}M" /dev/urandom >"$small"
download_only=${DOWNLOAD_ONLY:-0}
[ "$download_only" = 1 ] || [ -f "$large" ] || head -c "${memory_mib}M" /dev/urandom >"$large"
[ "$download_only" = 1 ] || [ -f "$sdk" ] || "$bench/bench_make_archive" "$sdk" "$entries" "$archive_mib"
id=appengine_file_identifier_0000000
export QT_LOGGING_RULES='*.debug=false'

median() { sort -g | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.3f (min %.3f, max %.3f)", m, a[1], a[NR]}'; }
value() { sort -g | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
now() { date +%s%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.3f\n", (b - a) / 1e9}'; }

serve() { # file -> sets server and port
  rm -f port.txt
  "$bench/bench_file_server" "$1" "$id" port.txt &
  server=$!
  for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
  port=$(cat port.txt)
}

# Download and verification; the order alternates so neither side always goes first.
serve "$small"
sha=$(sha256sum "$small" | cut -d' ' -f1)
url="http://127.0.0.1:$port/drive/v3/files/$id?alt=media&key=bench"
: >download.launcher; : >download.peer; : >download.stall
launcher_download() {
  "$bench/bench_download" "http://127.0.0.1:$port" "$id" "$sha" 2>/dev/null | sed 's/^.*\.tinkora//' | tail -n 1 >run.txt
  cut -d' ' -f1 run.txt >>download.launcher
  cut -d' ' -f2 run.txt >>download.stall
}
peer_download() {
  start=$(now)
  curl -s -o peer.zip "$url"
  [ "$(sha256sum peer.zip | cut -d' ' -f1)" = "$sha" ]
  seconds_since "$start" >>download.peer
  rm -f peer.zip
}
for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then launcher_download; peer_download; else peer_download; launcher_download; fi
done
kill "$server"

ratio() { awk -v a="$(value <"$1")" -v b="$(value <"$2")" 'BEGIN {printf "%.2f", a / b}'; }
report_download() {
  echo "runs: $runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "download+verify $download_mib MiB  launcher $(median <download.launcher) s   curl+sha256sum $(median <download.peer) s   ratio $(ratio download.launcher download.peer)"
}
if [ "$download_only" = 1 ]; then
  report_download
  exit 0
fi

# Peak memory while downloading the larger file.
serve "$large"
sha=$(sha256sum "$large" | cut -d' ' -f1)
: >memory.above; : >memory.stall
for _ in $(seq "$runs"); do
  "$bench/bench_download" "http://127.0.0.1:$port" "$id" "$sha" 2>/dev/null | sed 's/^.*\.tinkora//' | tail -n 1 >run.txt
  awk '{printf "%.1f\n", ($4 - $3) / 1024}' run.txt >>memory.above
  cut -d' ' -f2 run.txt >>memory.stall
done
kill "$server"

# Extraction.
: >unpack.launcher; : >unpack.peer; : >unpack.stall
launcher_unpack() {
  "$bench/bench_unpack" "$sdk" >run.txt
  cut -d' ' -f1 run.txt >>unpack.launcher
  cut -d' ' -f2 run.txt >>unpack.stall
  rm -rf home-*
}
peer_unpack() {
  rm -rf peer
  start=$(now)
  unzip -q -o "$sdk" -d peer
  seconds_since "$start" >>unpack.peer
  rm -rf peer
}
for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then launcher_unpack; peer_unpack; else peer_unpack; launcher_unpack; fi
done

report_download
echo "extract $entries entries   launcher $(median <unpack.launcher) s   unzip -q $(median <unpack.peer) s   ratio $(ratio unpack.launcher unpack.peer)"
echo "peak memory above idle, $memory_mib MiB download: $(median <memory.above) MiB"
echo "longest event-loop stall: download $(cat download.stall memory.stall | median) ms, extraction $(median <unpack.stall) ms"
