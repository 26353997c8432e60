#!/usr/bin/env bash
# What each converted file costs, against a plain copy of it: on a tree of
# FILES small source-like files (1-8 KiB, in memory), for
#   - the run with QueltDll ticked, through the window stand-in (fake),
#   - the plain walk-and-convert (plain),
#   - the CopyFileA mirror (copy),
# it counts per file the Wine server round trips (requests in the log of a
# Wine server of its own started with -d1), the Linux system calls of the
# program (strace -f -c) and its page faults (GNU time), each less what the
# same program costs on an empty tree.
#
#   bash bench/file-cost.sh
#   FILES=2000 ARCH=x64 bash bench/file-cost.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
varno_run_per_arch "$0" "$@"
files=${FILES:-2000}

ARCHES=$ARCH BUILD=$build bash "$root/scripts/build.sh" RunBench QueltDll >/dev/null
build=$build/$ARCH
# A Wine prefix and server of its own: the server is restarted with its log on.
export VARNO_WINEPREFIX=$build/cost-wineprefix
# shellcheck source=/dev/null
source "$build/wine-env.sh"
bash "$root/scripts/wine-prefix.sh" "$WINEPREFIX"

place=/dev/shm
[ -d "$place" ] && [ -w "$place" ] || place=$build/bench-data
data=$place/varno-file-cost.$$
server_log=$data/server.log
cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
mkdir -p "$data/empty"

win() { local path=$1; echo "Z:${path//\//\\}"; }
bin=$(win "$build/bin")
# The benchmark program's command line for MODE on TREE, in the array bench.
set_bench() {
  local mode=$1 tree=$2
  bench=("$build/bench/RunBench.exe" "$mode")
  [ "$mode" != fake ] || bench+=("$bin")
  bench+=("$(win "$tree")" "$(win "$data/dst")")
}

# The Wine server, started anew with its request log; the services that the
# first program of a prefix starts are started before anything is counted.
restart_server() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  "$WINESERVER" -f -d1 -p60 2>"$server_log" &
  sleep 1
  "$WINELOADER" cmd /c exit >/dev/null 2>&1 || true
}
# Requests in the server's log after line $1: each request is a line
# "name( ... )", its reply another, "name() = ...".
requests_since() {
  tail -n +"$(($1 + 1))" "$server_log" |
    awk '/^[0-9a-f]+: [a-z_]+\(/ && !/^[0-9a-f]+: [a-z_]+\(\) = / { n++ } END { print n + 0 }'
}

# One program run: prints "requests syscalls faults".
measure() {
  local mode=$1 tree=$2 mark requests syscalls faults bench
  set_bench "$mode" "$tree"
  rm -rf "$data/dst"
  mark=$(wc -l <"$server_log")
  /usr/bin/time -f '%R %F' -o "$data/time.txt" "$WINELOADER" "${bench[@]}" >/dev/null
  requests=$(requests_since "$mark")
  faults=$(awk '{ print $1 + $2 }' "$data/time.txt")
  rm -rf "$data/dst"
  strace -f -c -o "$data/strace.txt" "$WINELOADER" "${bench[@]}" >/dev/null
  syscalls=$(awk '$NF == "total" { print $(NF - 2) }' "$data/strace.txt")
  echo "$requests $syscalls $faults"
}

echo "Generating $files files..."
restart_server
"$WINELOADER" "$build/bench/RunBench.exe" generate "$(win "$data/src")" "$files" 50

echo
printf '%-34s %16s %16s %16s\n' "per file" "server requests" "system calls" "page faults"
for mode in fake plain copy; do
  read -r base_req base_sys base_flt <<<"$(measure "$mode" "$data/empty")"
  read -r req sys flt <<<"$(measure "$mode" "$data/src")"
  case $mode in
  fake) label="run (window stand-in)" ;;
  plain) label="plain walk-and-convert" ;;
  copy) label="CopyFileA mirror" ;;
  esac
  awk -v l="$label" -v n="$files" -v r=$((req - base_req)) -v s=$((sys - base_sys)) -v f=$((flt - base_flt)) \
    'BEGIN { printf "%-34s %16.1f %16.1f %16.1f\n", l, r / n, s / n, f / n }'
done
