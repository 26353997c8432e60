#!/usr/bin/env bash
# Utf8Dll's benchmark. On one generated file of Japanese text in code page
# 932 (kanji, kana, some ASCII and half-width katakana, CR LF line ends) it
# times, in the same run:
#   - Utf8Conv of build/<arch>/bin/Utf8Dll.dll under Wine (timed inside the
#     process), into a new destination and over an existing one (which
#     waits in a scratch file until all of it is converted);
#   - GNU iconv -f CP932 -t UTF-8 on the same file, natively;
#   - a plain 64 KiB binary copy under Wine (timed inside the process);
# and prints MB/s (10^6 bytes of source per second; best of RUNS runs) with
# the ratios, and checks that Utf8Dll's output is iconv's. Then, in memory,
# the system's own conversion calls (MultiByteToWideChar and
# WideCharToMultiByte) against Utf8Dll's table built from them, and the
# time that building the table takes. Then the cost of one small file (4 KiB)
# into a new and into an existing destination, against CopyFileA. Last, the
# peak working set of a conversion, each in a fresh process, for two file
# sizes: it must not grow.
#
#   bash bench/utf8-bench.sh            256 MiB, 3 runs each
#   MIB=64 RUNS=5 bash bench/utf8-bench.sh
#
# The data lives in memory (/dev/shm) when the machine has it, or below
# BENCH_DATA=<folder> (bench/data-place.sh), and is deleted afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
# Every architecture this machine runs natively (an emulator's figures say
# nothing of Varno's speed), one after the other; ARCH=x86 or
# ARCH=x64 measures one.
varno_run_per_arch "$0" "$@"
mib=${MIB:-256}
runs=${RUNS:-3}
small_mib=16

ARCHES=$ARCH BUILD=$build bash "$root/scripts/build.sh" Utf8Dll Utf8Bench QueltBench >/dev/null
build=$build/$ARCH

wine_run=$build/wine-run.sh
# shellcheck source=bench/data-place.sh
source "$root/bench/data-place.sh"
data=$(varno_bench_place "$build/bench-data")/varno-utf8-bench.$$
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

# shellcheck source=bench/plugin-bench-helpers.sh
source "$root/bench/plugin-bench-helpers.sh"
dll=$(win "$build/bin/Utf8Dll.dll")
utf8_bench() { "$wine_run" "$build/bench/Utf8Bench.exe" "$@"; }
# QueltBench's convert mode calls ordinal 2 of any plug-in.
plugin_bench() { "$wine_run" "$build/bench/QueltBench.exe" "$@"; }
convert() {
  local out
  out=$(plugin_bench convert "$dll" "$(win "$1")" "$(win "$2")")
  [ "$(echo "$out" | field result)" = 0 ] || { echo "Utf8Conv failed: $out" >&2; exit 1; }
  echo "$out"
}

source=$data/source.txt
echo "Generating $mib MiB of Japanese text..."
utf8_bench generate "$(win "$source")" "$mib"
bytes=$(stat -c %s "$source")
lines=$(wc -l <"$source")
ascii=$(LC_ALL=C tr -d '\200-\377' <"$source" | wc -c)
awk -v b="$bytes" -v l="$lines" -v a="$ascii" \
  'BEGIN { printf "  %d bytes, %d lines (%.1f bytes a line), %.0f%% of the bytes below 0x80\n", b, l, b / l, 100 * a / b }'

# Warm-up: the Wine prefix and server are up and the file is in the page
# cache before anything is timed.
convert "$source" "$data/new.txt" >/dev/null

new= over= copy= iconv_time=
for ((run = 1; run <= runs; run++)); do
  rm -f "$data/new.txt"
  new=$(min "$new" "$(convert "$source" "$data/new.txt" | field seconds)")

  # The same destination again: it exists now.
  over=$(min "$over" "$(convert "$source" "$data/new.txt" | field seconds)")

  rm -f "$data/copy.bin"
  copy=$(min "$copy" "$(plugin_bench copy "$(win "$source")" "$(win "$data/copy.bin")" | field seconds)")

  rm -f "$data/iconv.txt"
  start=$(now)
  iconv -f CP932 -t UTF-8 "$source" >"$data/iconv.txt"
  iconv_time=$(min "$iconv_time" "$(elapsed "$start" "$(now)")")
done

if cmp -s "$data/new.txt" "$data/iconv.txt"; then same=yes; else same=NO; fi
cmp -s "$source" "$data/copy.bin" || { echo "the copy differs from its source" >&2; exit 1; }
out_bytes=$(stat -c %s "$data/new.txt")
rm -f "$data"/new.txt "$data"/copy.bin "$data"/iconv.txt

echo
echo "Throughput on $mib MiB, best of $runs runs (MB/s of source; $out_bytes bytes of UTF-8 out):"
printf "  %-44s %s MB/s  %.3f s\n" "Utf8Dll Utf8Conv, new destination (Wine)" "$(mbps "$bytes" "$new")" "$new"
printf "  %-44s %s MB/s  %.3f s\n" "Utf8Dll Utf8Conv, existing destination" "$(mbps "$bytes" "$over")" "$over"
printf "  %-44s %s MB/s  %.3f s\n" "iconv -f CP932 -t UTF-8 (native)" "$(mbps "$bytes" "$iconv_time")" "$iconv_time"
printf "  %-44s %s MB/s  %.3f s\n" "64 KiB binary copy (Wine)" "$(mbps "$bytes" "$copy")" "$copy"
echo "  Utf8Dll output identical to iconv's: $same"
echo
awk -v n="$new" -v o="$over" -v i="$iconv_time" -v c="$copy" 'BEGIN {
  printf "Ratios:\n"
  printf "  Utf8Dll (new) vs iconv             %5.1fx  (goal >= 2x)\n", i / n
  printf "  Utf8Dll (existing) vs iconv        %5.1fx\n", i / o
  printf "  Utf8Dll (new) vs plain copy        %5.2fx\n", c / n
}'

echo
echo "In memory, the whole file in reads of 256 KiB (Wine):"
out=$(utf8_bench in-memory "$(win "$source")")
table=$(echo "$out" | field table_seconds)
by_table=$(echo "$out" | field table_seconds_convert)
by_calls=$(echo "$out" | field calls_seconds)
printf "  %-44s %s MB/s  %.3f s\n" "Utf8Dll's table" "$(mbps "$bytes" "$by_table")" "$by_table"
printf "  %-44s %s MB/s  %.3f s\n" "MultiByteToWideChar + WideCharToMultiByte" "$(mbps "$bytes" "$by_calls")" "$by_calls"
awk -v t="$by_table" -v c="$by_calls" -v b="$table" \
  'BEGIN { printf "  the table %.1fx as fast; building it takes %.1f ms, once per process\n", c / t, b * 1000 }'
[ "$(echo "$out" | field same)" = 1 ] || echo "  the two give DIFFERENT bytes"

mkdir -p "$data/small"
out=$(utf8_bench small "$dll" "$(win "$data/small")" 2000)
rm -rf "$data/small"
echo
echo "Small files of 4 KiB, 2000 of them (Wine):"
printf "  %-44s %6.3f ms a file\n" "Utf8Dll Utf8Conv, new destination" "$(echo "$out" | field new_ms)"
printf "  %-44s %6.3f ms a file\n" "Utf8Dll Utf8Conv, existing destination" "$(echo "$out" | field existing_ms)"
printf "  %-44s %6.3f ms a file\n" "CopyFileA" "$(echo "$out" | field copy_ms)"

echo
echo "Peak working set of a conversion:"
utf8_bench generate "$(win "$data/small.txt")" "$small_mib"
peak "$small_mib MiB of text" "$data/small.txt"
peak "$mib MiB of text" "$source"
