#!/usr/bin/env bash
# The benchmark of the step plug-ins, LfDll (CR LF to LF), CrlfDll (LF to
# CR LF) and BomDll (the UTF-8 byte-order mark). On generated text of MIB
# MiB, source-like lines (QueltBench's) with CR LF for LfDll and with LF
# for CrlfDll, and Japanese prose in UTF-8 (Utf8Bench's, through iconv)
# for BomDll, it times, in the same run:
#   - the plug-in's Conv under Wine (timed inside the process, QueltBench's
#     convert mode), into a new destination;
#   - plain copies of the same file under Wine, in 64 KiB and 1 MiB blocks
#     and with CopyFileA; the fastest is the baseline;
#   - the closest native peer: dos2unix, unix2dos, or printf and cat;
# and prints MB/s (10^6 bytes of source per second; best of RUNS runs) with
# the ratios, after checking that each plug-in's output is its peer's.
# Then the peak working set of each conversion, in a fresh process, for
# two sizes: it must not grow with the file.
#
#   bash bench/steps-bench.sh            256 MiB, 3 runs each
#   MIB=64 RUNS=5 bash bench/steps-bench.sh
#
# The data lives in memory (/dev/shm) when the machine has it, or below
# BENCH_DATA=<folder> (bench/data-place.sh), and is deleted afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
bash "$root/scripts/setup.sh"
# Every architecture this machine runs natively (an emulator's figures say
# nothing of Varno's speed), one after the other; ARCH=x86 or
# ARCH=x64 measures one.
varno_run_per_arch "$0" "$@"
mib=${MIB:-256}
runs=${RUNS:-3}
small_mib=16

ARCHES=$ARCH BUILD=$build bash "$root/scripts/build.sh" LfDll CrlfDll BomDll QueltBench Utf8Bench >/dev/null
build=$build/$ARCH

wine_run=$build/wine-run.sh
# shellcheck source=bench/data-place.sh
source "$root/bench/data-place.sh"
data=$(varno_bench_place "$build/bench-data")/varno-steps-bench.$$
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

# shellcheck source=bench/plugin-bench-helpers.sh
source "$root/bench/plugin-bench-helpers.sh"
bench() { "$wine_run" "$build/bench/QueltBench.exe" "$@"; }

echo "Generating $mib MiB of text..."
bench generate "$(win "$data/lf.txt")" "$mib"
unix2dos -q -n "$data/lf.txt" "$data/crlf.txt"
"$wine_run" "$build/bench/Utf8Bench.exe" generate "$(win "$data/cp932.txt")" "$mib"
iconv -f CP932 -t UTF-8 "$data/cp932.txt" >"$data/utf8.txt"
rm -f "$data/cp932.txt"
for file in lf crlf utf8; do
  bytes=$(stat -c %s "$data/$file.txt")
  lines=$(wc -l <"$data/$file.txt")
  ascii=$(LC_ALL=C tr -d '\200-\377' <"$data/$file.txt" | wc -c)
  awk -v f="$file" -v b="$bytes" -v l="$lines" -v a="$ascii" \
    'BEGIN { printf "  %-5s %d bytes, %d lines, %.0f%% of them below 0x80\n", f, b, l, 100 * a / b }'
done

# The native peers, each writing $2 from $1.
peer_LfDll() { dos2unix -q -n "$1" "$2"; }
peer_CrlfDll() { unix2dos -q -n "$1" "$2"; }
peer_BomDll() { { printf '\xEF\xBB\xBF'; cat "$1"; } >"$2"; }

# Times one plug-in against its baselines and prints its lines.
#   measure LABEL DLL SOURCE PEER_LABEL
measure() {
  local label=$1 dll_file=$2 source=$3 peer_label=$4
  local dll bytes out conv= fastest= peer= start run same
  dll=$(win "$build/bin/$dll_file")
  bytes=$(stat -c %s "$source")
  # Warm-up: the Wine prefix and server are up and the file is in the page
  # cache before anything is timed.
  bench convert "$dll" "$(win "$source")" "$(win "$data/out.txt")" >/dev/null
  for ((run = 1; run <= runs; run++)); do
    rm -f "$data/out.txt"
    out=$(bench convert "$dll" "$(win "$source")" "$(win "$data/out.txt")")
    [ "$(echo "$out" | field result)" = 0 ] || { echo "$dll_file's Conv failed: $out" >&2; exit 1; }
    conv=$(min "$conv" "$(echo "$out" | field seconds)")

    fastest=$(min "$fastest" "$(fastest_copy "$source" "$data/copy.bin")")

    rm -f "$data/peer.txt"
    start=$(now)
    "peer_${dll_file%.dll}" "$source" "$data/peer.txt"
    peer=$(min "$peer" "$(elapsed "$start" "$(now)")")
  done
  cmp -s "$source" "$data/copy.bin" || { echo "the copy differs from its source" >&2; exit 1; }
  if cmp -s "$data/out.txt" "$data/peer.txt"; then same=yes; else same=NO; fi
  rm -f "$data/out.txt" "$data/copy.bin" "$data/peer.txt"

  echo
  echo "$label: $bytes bytes, best of $runs runs (MB/s of source):"
  printf "  %-40s %s MB/s  %.3f s\n" "$dll_file Conv, new destination (Wine)" "$(mbps "$bytes" "$conv")" "$conv"
  printf "  %-40s %s MB/s  %.3f s\n" "fastest plain copy (Wine)" "$(mbps "$bytes" "$fastest")" "$fastest"
  printf "  %-40s %s MB/s  %.3f s\n" "$peer_label (native)" "$(mbps "$bytes" "$peer")" "$peer"
  echo "  output identical to $peer_label's: $same"
  awk -v d="$conv" -v c="$fastest" -v p="$peer" -v name="$dll_file" -v peer_label="$peer_label" 'BEGIN {
    printf "  %s vs fastest plain copy  %5.2fx  (goal >= 0.8x)\n", name, c / d
    printf "  %s vs %-20s %5.2fx\n", name, peer_label, p / d
  }'
}

measure "LfDll, source text with CR LF" LfDll.dll "$data/crlf.txt" "dos2unix"
measure "CrlfDll, source text with LF" CrlfDll.dll "$data/lf.txt" "unix2dos"
measure "BomDll, Japanese text in UTF-8" BomDll.dll "$data/utf8.txt" "printf + cat"

echo
echo "Peak working set of a conversion ($small_mib MiB and $mib MiB of text):"
for pair in LfDll.dll:crlf CrlfDll.dll:lf BomDll.dll:utf8; do
  dll_file=${pair%:*} kind=${pair#*:}
  head -c $((small_mib * 1024 * 1024)) "$data/$kind.txt" >"$data/small.txt"
  dll=$(win "$build/bin/$dll_file")
  peak "$dll_file, $small_mib MiB" "$data/small.txt"
  peak "$dll_file, $mib MiB" "$data/$kind.txt"
done
