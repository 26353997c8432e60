#!/usr/bin/env bash
# QueltDll's benchmark. On one generated file of source-like text (tabs, LF
# line ends) it times, in the same run:
#   - QueltConv of build/<arch>/bin/QueltDll.dll under Wine (timed inside the process),
#     into a new destination (the goal's figure) and over an existing one of
#     the same size, whose new text waits in a scratch file until it is whole;
#   - GNU expand -t 4 alone, and expand -t 4 | unix2dos, the closest peer to
#     the whole conversion;
#   - plain copies under Wine (timed inside the process): in 64 KiB and
#     1 MiB blocks and with CopyFileA; the fastest is the baseline;
# and prints MB/s (10^6 bytes of source per second; best of RUNS runs) with
# the ratios. Before all that, the core's instructions per input byte
# (bench/core-count.sh). Then the peak working set of a conversion, each in a fresh
# process, for two file sizes and for one long line: it must not grow.
#
#   bash bench/quelt-bench.sh            256 MiB, 3 runs each
#   MIB=64 RUNS=5 bash bench/quelt-bench.sh
#
# The data lives in memory (/dev/shm) when the machine has it, or below
# BENCH_DATA=<folder> (bench/data-place.sh), and is deleted afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
# First the core's instruction count, which is the same for every
# architecture (once, also when ARCH is given).
if [ -z "${VARNO_CORE_COUNTED:-}" ]; then
  BUILD=$build bash "$root/bench/core-count.sh"
  export VARNO_CORE_COUNTED=1
fi
# Every architecture this machine runs natively (an emulator's figures say
# nothing of Varno's speed), one after the other; ARCH=x86 or
# ARCH=x64 measures one.
varno_run_per_arch "$0" "$@"
mib=${MIB:-256}
runs=${RUNS:-3}
small_mib=16
line_mib=64

ARCHES=$ARCH BUILD=$build bash "$root/scripts/build.sh" QueltDll QueltBench >/dev/null
build=$build/$ARCH

wine_run=$build/wine-run.sh
bench_exe=$build/bench/QueltBench.exe
# shellcheck source=bench/data-place.sh
source "$root/bench/data-place.sh"
data=$(varno_bench_place "$build/bench-data")/varno-quelt-bench.$$
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

# shellcheck source=bench/plugin-bench-helpers.sh
source "$root/bench/plugin-bench-helpers.sh"
dll=$(win "$build/bin/QueltDll.dll")
bench() { "$wine_run" "$bench_exe" "$@"; }

source=$data/source.txt
echo "Generating $mib MiB of source-like text..."
bench generate "$(win "$source")" "$mib"
bytes=$(stat -c %s "$source")
lines=$(wc -l <"$source")
tabs=$(tr -cd '\t' <"$source" | wc -c)
awk -v b="$bytes" -v l="$lines" -v t="$tabs" \
  'BEGIN { printf "  %d bytes, %d lines (%.1f bytes a line), %.2f tabs a line\n", b, l, b / l, t / l }'

# Warm-up: the Wine prefix and server are up and the file is in the page
# cache before anything is timed.
bench convert "$dll" "$(win "$source")" "$(win "$data/quelt.txt")" >/dev/null

quelt= quelt_over= copy= copy_mib= copy_file= expand_only= expand_dos=
for ((run = 1; run <= runs; run++)); do
  rm -f "$data/quelt.txt"
  out=$(bench convert "$dll" "$(win "$source")" "$(win "$data/quelt.txt")")
  [ "$(echo "$out" | field result)" = 0 ] || { echo "QueltConv failed: $out" >&2; exit 1; }
  quelt=$(min "$quelt" "$(echo "$out" | field seconds)")
  cp "$source" "$data/quelt-over.txt"
  out=$(bench convert "$dll" "$(win "$source")" "$(win "$data/quelt-over.txt")")
  [ "$(echo "$out" | field result)" = 0 ] || { echo "QueltConv over a file failed: $out" >&2; exit 1; }
  quelt_over=$(min "$quelt_over" "$(echo "$out" | field seconds)")
  rm -f "$data/quelt-over.txt"

  rm -f "$data/copy.bin"
  out=$(bench copy "$(win "$source")" "$(win "$data/copy.bin")")
  copy=$(min "$copy" "$(echo "$out" | field seconds)")
  rm -f "$data/copy.bin"
  out=$(bench copy "$(win "$source")" "$(win "$data/copy.bin")" 1024)
  copy_mib=$(min "$copy_mib" "$(echo "$out" | field seconds)")
  rm -f "$data/copy.bin"
  out=$(bench copyfile "$(win "$source")" "$(win "$data/copy.bin")")
  copy_file=$(min "$copy_file" "$(echo "$out" | field seconds)")

  rm -f "$data/expand.txt"
  start=$(now)
  LC_ALL=C expand -t 4 "$source" >"$data/expand.txt"
  expand_only=$(min "$expand_only" "$(elapsed "$start" "$(now)")")

  rm -f "$data/expand-dos.txt"
  start=$(now)
  LC_ALL=C expand -t 4 "$source" | unix2dos -q >"$data/expand-dos.txt"
  expand_dos=$(min "$expand_dos" "$(elapsed "$start" "$(now)")")
done

if cmp -s "$data/quelt.txt" "$data/expand-dos.txt"; then
  same=yes
else
  same=NO
fi
cmp -s "$source" "$data/copy.bin" || { echo "the copy differs from its source" >&2; exit 1; }
rm -f "$data"/quelt.txt "$data"/copy.bin "$data"/expand.txt "$data"/expand-dos.txt

echo
echo "Throughput on $mib MiB, best of $runs runs (MB/s of source):"
printf "  %-38s %s MB/s  %.3f s\n" "QueltDll QueltConv (Wine)" "$(mbps "$bytes" "$quelt")" "$quelt"
printf "  %-38s %s MB/s  %.3f s\n" "  the same over an existing file" "$(mbps "$bytes" "$quelt_over")" "$quelt_over"
printf "  %-38s %s MB/s  %.3f s\n" "expand -t 4 | unix2dos" "$(mbps "$bytes" "$expand_dos")" "$expand_dos"
printf "  %-38s %s MB/s  %.3f s\n" "expand -t 4" "$(mbps "$bytes" "$expand_only")" "$expand_only"
printf "  %-38s %s MB/s  %.3f s\n" "64 KiB binary copy (Wine)" "$(mbps "$bytes" "$copy")" "$copy"
printf "  %-38s %s MB/s  %.3f s\n" "1 MiB binary copy (Wine)" "$(mbps "$bytes" "$copy_mib")" "$copy_mib"
printf "  %-38s %s MB/s  %.3f s\n" "CopyFileA (Wine)" "$(mbps "$bytes" "$copy_file")" "$copy_file"
fastest_copy=$(min "$(min "$copy" "$copy_mib")" "$copy_file")
echo "  QueltDll output identical to expand -t 4 | unix2dos: $same"
echo
awk -v q="$quelt" -v o="$quelt_over" -v d="$expand_dos" -v e="$expand_only" -v c="$fastest_copy" 'BEGIN {
  printf "Ratios:\n"
  printf "  QueltDll vs expand | unix2dos  %5.1fx  (goal >= 8x)\n", d / q
  printf "  QueltDll vs expand alone       %5.1fx  (goal >= 2x)\n", e / q
  printf "  QueltDll vs fastest plain copy %5.2fx  (goal >= 0.75x)\n", c / q
  printf "    over an existing file        %5.2fx\n", c / o
}'

echo
echo "Peak working set of a conversion:"
bench generate "$(win "$data/small.txt")" "$small_mib"
peak "$small_mib MiB of text" "$data/small.txt"
rm -f "$data/small.txt"
peak "$mib MiB of text" "$source"
rm -f "$source"
bench generate-line "$(win "$data/line.txt")" "$line_mib"
peak "one line of $line_mib MiB" "$data/line.txt"
