#!/usr/bin/env bash
# Moving a whole tree with VarnoCmd. On the run benchmark's generated tree of
# small source-like files (FILES files of 1-8 KiB in about FOLDERS folders)
# it times, in the same run and each into an empty destination:
#   - VarnoCmd /S /R with an action that matches no file: every file copied
#     whole with its time stamps and attributes;
#   - VarnoCmd /S /C with three chained steps on every file: QueltDll, then
#     LfDll, then BomDll, through the scratch folder;
#   - VarnoCmd /S /C with one of them, LfDll: what one step costs, the
#     measure of the chain (each step reads and writes the whole file);
#   - the baseline: a mirror of the tree with FindFirstFileA,
#     CreateDirectoryA and CopyFileW, under the same Wine;
# and prints files per second (best of RUNS) with the ratios.
#
#   bash bench/tree-bench.sh
#   FILES=5000 RUNS=3 ARCH=x64 bash bench/tree-bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
varno_run_per_arch "$0" "$@"
files=${FILES:-20000}
folders=${FOLDERS:-50}
runs=${RUNS:-3}
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"

ARCHES=$ARCH BUILD=$build bash "$root/scripts/build.sh" RunBench >/dev/null
build=$build/$ARCH

# shellcheck source=bench/data-place.sh
source "$root/bench/data-place.sh"
data=$(varno_bench_place "$build/bench-data")/varno-tree-bench.$$
# A Wine prefix of the benchmark's own: tests may run meanwhile.
export VARNO_WINEPREFIX=$build/bench-wineprefix
cleanup() {
  rm -rf "$data"
  stop_wine "$build"
}
trap cleanup EXIT
rm -rf "$data"
mkdir -p "$data"

win() { local path=$1; echo "Z:${path//\//\\}"; }
bench() { "$build/wine-run.sh" "$build/bench/RunBench.exe" "$@" | tr -d '\r'; }
field() { sed -n "s/^$1=//p"; }
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%9.0f", n / s }'; }
bin=$(win "$build/bin")
src=$data/src
dst=$data/dst

echo "Generating $files files in $folders folders..."
bench generate "$(win "$src")" "$files" "$folders"
total=$(find "$src" -type f | wc -l)
echo "  in $data: $total files, $(find "$src" -mindepth 1 -type d | wc -l) folders, $(du -sm "$src" | cut -f1) MiB"

fresh_dest() { rm -rf "$dst"; mkdir -p "$dst"; sync; }
# Warm-up: the page cache holds the tree before anything is timed.
fresh_dest
bench copyw "$(win "$src")" "$(win "$dst")" >/dev/null

every='*.c;*.h;*.txt'
rest="" chain="" one="" copy=""
# Times one mode into an empty destination, keeps its best time in the
# variable of its name, and checks that every file arrived.
time_mode() {
  local mode=$1 out
  fresh_dest
  case $mode in
    rest) out=$(bench tree "$bin" "$(win "$src")" "$(win "$dst")" "/R /A QueltDll.dll=*.none") ;;
    chain) out=$(bench tree "$bin" "$(win "$src")" "$(win "$dst")" \
      "/C /A QueltDll.dll=$every /A LfDll.dll=$every /A BomDll.dll=$every") ;;
    one) out=$(bench tree "$bin" "$(win "$src")" "$(win "$dst")" "/C /A LfDll.dll=$every") ;;
    copy) out=$(bench copyw "$(win "$src")" "$(win "$dst")") ;;
  esac
  local arrived
  arrived=$(find "$dst" -type f | wc -l)
  if [ "$arrived" -ne "$total" ]; then
    echo "tree-bench: $mode wrote $arrived of $total files" >&2
    exit 1
  fi
  printf -v "$mode" '%s' "$(min "${!mode}" "$(echo "$out" | field seconds)")"
}
# The order turns with every round, so that no mode always follows the same one.
modes=(rest chain one copy)
for round in $(seq 0 $((runs - 1))); do
  for k in 0 1 2 3; do time_mode "${modes[$(((round + k) % 4))]}"; done
done

echo
printf '%-46s %9s %9s %10s\n' "" "files" "seconds" "files/s"
printf '%-46s %9d %9.3f %s\n' "VarnoCmd /R, every file copied" "$total" "$rest" "$(rate "$total" "$rest")"
printf '%-46s %9d %9.3f %s\n' "VarnoCmd /C, three chained steps" "$total" "$chain" "$(rate "$total" "$chain")"
printf '%-46s %9d %9.3f %s\n' "VarnoCmd /C, one step" "$total" "$one" "$(rate "$total" "$one")"
printf '%-46s %9d %9.3f %s\n' "CopyFileW mirror (baseline)" "$total" "$copy" "$(rate "$total" "$copy")"
echo
awk -v r="$rest" -v h="$chain" -v o="$one" -v c="$copy" 'BEGIN {
  printf "rest copied / copy mirror:  %5.1f%%  (goal: at least 90%%)\n", 100 * c / r
  printf "three steps / copy mirror:  %5.1f%%  (goal: at least 50%%)\n", 100 * c / h
  printf "one step / copy mirror:     %5.1f%%  (three steps take %.2f times as long)\n", 100 * c / o, h / o
}'
