#!/usr/bin/env bash
# Instructions per input byte of QueltDll's conversion core, a figure that
# does not move with the machine's load: callgrind counts the instructions
# of TabExpander on MIB mebibytes of the benchmarks' source text, in a native
# build with the Windows build's optimisation (build/native-count), less the
# instructions of only reading the same text in the same pieces. Beside it,
# the branches that callgrind's model of a predictor guesses wrong: a real
# processor guesses better, but the figure moves the same way and, unlike a
# timing, not with the load. Last, the instructions of the same core built
# with its masks in two 32-bit words, as the 32-bit build keeps them.
#
#   bash bench/core-count.sh          32 MiB
#   MIB=8 bash bench/core-count.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mib=${MIB:-32}

bash "$root/scripts/setup.sh"
build=$(bash "$root/scripts/build-native.sh" count TabExpanderCount TabExpanderCountNarrow)

# Callgrind's counts between the program's toggles: instructions, then
# mispredicted conditional branches.
#   count PROGRAM convert|read
count() {
  local log=$build/callgrind-$1-$2.log
  valgrind --tool=callgrind --branch-sim=yes --collect-atstart=no --callgrind-out-file=/dev/null \
    "$build/$1" "$2" "$mib" >"$build/count-$2.out" 2>"$log" ||
    { cat "$log" "$build/count-$2.out" >&2; exit 1; }
  # Collected : Ir Bc Bcm Bi Bim
  sed -n 's/.*Collected : *\([0-9]*\) *[0-9]* *\([0-9]*\).*/\1 \2/p' "$log"
}
# The same core with its masks in two 32-bit words, as the 32-bit build
# keeps them (counted here, where a 32-bit program may not run).
read -r narrow _ <<<"$(count TabExpanderCountNarrow convert)"
read -r converted converted_missed <<<"$(count TabExpanderCount convert)"
read -r read_only read_missed <<<"$(count TabExpanderCount read)"
bytes=$(sed -n 's/^bytes=//p' "$build/count-convert.out")
written=$(sed -n 's/^written=//p' "$build/count-convert.out")

echo "Instructions of the conversion core (callgrind, native g++ build, $mib MiB of source text):"
awk -v c="$converted" -v r="$read_only" -v b="$bytes" -v w="$written" \
  -v cm="$converted_missed" -v rm="$read_missed" 'BEGIN {
  printf "  read and convert    %13d instructions\n", c
  printf "  read only           %13d instructions\n", r
  printf "  core                %13d instructions, %.3f per input byte (%.3f per output byte)\n", c - r, (c - r) / b, (c - r) / w
  printf "  core                %13d mispredicted branches (callgrind), %.4f per input byte\n", cm - rm, (cm - rm) / b
}'
awk -v n="$narrow" -v r="$read_only" -v b="$bytes" 'BEGIN {
  printf "  core, 32-bit masks  %13d instructions, %.3f per input byte\n", n - r, (n - r) / b
}'
