#!/usr/bin/env bash
# The benchmark of the three encoding converters, Utf8Dll (code page 932 to
# UTF-8), AutoUtf8Dll (any Japanese encoding to UTF-8) and SjisDll (UTF-8 to
# code page 932), on Japanese manual pages (Debian's manpages-ja: roff
# markup and Japanese prose, mostly ASCII), repeated to MIB MiB: once in
# code page 932 and once in UTF-8 (only characters code page 932 has, so
# that every converter takes all of it), and for AutoUtf8Dll also in EUC-JP
# and ISO-2022-JP (made from the UTF-8 by iconv, which drops the few
# characters these lack), and a real EUC-JP dictionary, mostly kanji and
# kana (skkdic's SKK-JISYO.L), repeated to MIB MiB. For each converter it
# times, in the same run:
#   - its Conv under Wine (timed inside the process, QueltBench's convert
#     mode), into a new destination;
#   - plain copies of the same file under Wine, in 64 KiB and 1 MiB blocks
#     and with CopyFileA; the fastest is the baseline;
#   - GNU iconv and nkf on the same file, natively;
#   - with BASELINE=<folder of another build's plug-ins> (say, a build of
#     the commit before a change), that build's plug-in the same way;
# and prints MB/s (10^6 bytes of source per second; best of RUNS runs) with
# the ratios, after checking that each converter's output is iconv's. Then
# the peak working set of each conversion, in a fresh process, for two
# sizes: it must not grow with the file. Last, AutoUtf8Dll's recognition
# on the labelled corpus beside nkf's guess and uchardet with iconv
# (tests/autoutf8/corpus-score.sh).
#
#   bash bench/encodings-bench.sh            100 MiB, 5 runs each
#   MIB=32 RUNS=5 bash bench/encodings-bench.sh
#   BASELINE=build/before/x64/bin ARCH=x64 bash bench/encodings-bench.sh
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
mib=${MIB:-100}
runs=${RUNS:-5}
small_mib=8

ARCHES=$ARCH BUILD=$build bash "$root/scripts/build.sh" Utf8Dll AutoUtf8Dll SjisDll QueltBench AutoUtf8Run >/dev/null
tree=$build/$ARCH
build=$tree

wine_run=$build/wine-run.sh
# shellcheck source=bench/data-place.sh
source "$root/bench/data-place.sh"
data=$(varno_bench_place "$build/bench-data")/varno-encodings-bench.$$
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

# shellcheck source=bench/plugin-bench-helpers.sh
source "$root/bench/plugin-bench-helpers.sh"
bench() { "$wine_run" "$build/bench/QueltBench.exe" "$@"; }

# The text: every Japanese manual page, in code page 932 (what code page
# 932 lacks is dropped), and the same back in UTF-8.
echo "Gathering $mib MiB of Japanese manual pages..."
pages=$(find /usr/share/man/ja -name '*.gz' | LC_ALL=C sort)
[ -n "$pages" ] || { echo "encodings-bench: no Japanese manual pages (manpages-ja)" >&2; exit 1; }
# shellcheck disable=SC2086
zcat $pages | iconv -f UTF-8 -t CP932 -c >"$data/pages.sjis"
total=$((mib * 1024 * 1024))
: >"$data/pages.all"
while [ "$(stat -c %s "$data/pages.all")" -lt "$total" ]; do cat "$data/pages.sjis" >>"$data/pages.all"; done
# Whole lines only: the text ends after a line end.
head -c "$total" "$data/pages.all" | LC_ALL=C sed '$d' >"$data/cp932.txt"
rm -f "$data/pages.all"
iconv -f CP932 -t UTF-8 "$data/cp932.txt" >"$data/utf8.txt"
rm -f "$data/pages.sjis"
iconv -f UTF-8 -t EUC-JP -c "$data/utf8.txt" >"$data/eucjp.txt"
iconv -f UTF-8 -t ISO-2022-JP -c "$data/utf8.txt" >"$data/iso2022jp.txt"
# The dictionary, whole copies of it and then whole lines.
dictionary=/usr/share/skk/SKK-JISYO.L
[ -f "$dictionary" ] || { echo "encodings-bench: no $dictionary (skkdic)" >&2; exit 1; }
: >"$data/dictionary.all"
while [ "$(stat -c %s "$data/dictionary.all")" -lt "$total" ]; do cat "$dictionary" >>"$data/dictionary.all"; done
head -c "$total" "$data/dictionary.all" | LC_ALL=C sed '$d' >"$data/dictionary.txt"
rm -f "$data/dictionary.all"
for file in cp932 utf8 eucjp iso2022jp dictionary; do
  bytes=$(stat -c %s "$data/$file.txt")
  ascii=$(LC_ALL=C tr -d '\200-\377' <"$data/$file.txt" | wc -c)
  awk -v f="$file" -v b="$bytes" -v a="$ascii" \
    'BEGIN { printf "  %-10s %d bytes, %.0f%% of them below 0x80\n", f, b, 100 * a / b }'
done

# Times one converter against its baselines and prints its lines.
#   measure LABEL DLL SOURCE ICONV_FROM ICONV_TO NKF_OPTIONS...
measure() {
  local label=$1 dll_file=$2 source=$3 from=$4 to=$5
  shift 5
  local dll bytes out conv= fastest= iconv_time= nkf_time= start run same
  local base_dll= base= base_same=
  dll=$(win "$build/bin/$dll_file")
  if [ -n "${BASELINE:-}" ]; then base_dll=$(win "$(cd "$BASELINE" && pwd)/$dll_file"); fi
  bytes=$(stat -c %s "$source")
  # Warm-up: the Wine prefix and server are up and the file is in the page
  # cache before anything is timed.
  bench convert "$dll" "$(win "$source")" "$(win "$data/out.txt")" >/dev/null
  for ((run = 1; run <= runs; run++)); do
    rm -f "$data/out.txt"
    out=$(bench convert "$dll" "$(win "$source")" "$(win "$data/out.txt")")
    [ "$(echo "$out" | field result)" = 0 ] || { echo "$dll_file's Conv failed: $out" >&2; exit 1; }
    conv=$(min "$conv" "$(echo "$out" | field seconds)")
    if [ -n "$base_dll" ]; then
      rm -f "$data/base.txt"
      out=$(bench convert "$base_dll" "$(win "$source")" "$(win "$data/base.txt")")
      [ "$(echo "$out" | field result)" = 0 ] || { echo "the baseline's $dll_file failed: $out" >&2; exit 1; }
      base=$(min "$base" "$(echo "$out" | field seconds)")
    fi

    fastest=$(min "$fastest" "$(fastest_copy "$source" "$data/copy.bin")")

    start=$(now)
    iconv -f "$from" -t "$to" "$source" >"$data/iconv.txt"
    iconv_time=$(min "$iconv_time" "$(elapsed "$start" "$(now)")")
    start=$(now)
    nkf "$@" "$source" >"$data/nkf.txt"
    nkf_time=$(min "$nkf_time" "$(elapsed "$start" "$(now)")")
  done
  cmp -s "$source" "$data/copy.bin" || { echo "the copy differs from its source" >&2; exit 1; }
  if cmp -s "$data/out.txt" "$data/iconv.txt"; then same=yes; else same=NO; fi
  if [ -n "$base_dll" ]; then
    if cmp -s "$data/base.txt" "$data/iconv.txt"; then base_same=yes; else base_same=NO; fi
  fi
  rm -f "$data/out.txt" "$data/base.txt" "$data/copy.bin" "$data/iconv.txt" "$data/nkf.txt"

  echo
  echo "$label: $bytes bytes, best of $runs runs (MB/s of source):"
  printf "  %-40s %s MB/s  %.3f s\n" "$dll_file Conv, new destination (Wine)" "$(mbps "$bytes" "$conv")" "$conv"
  if [ -n "$base_dll" ]; then
    printf "  %-40s %s MB/s  %.3f s\n" "$dll_file Conv of the baseline build" "$(mbps "$bytes" "$base")" "$base"
  fi
  printf "  %-40s %s MB/s  %.3f s\n" "fastest plain copy (Wine)" "$(mbps "$bytes" "$fastest")" "$fastest"
  printf "  %-40s %s MB/s  %.3f s\n" "iconv -f $from -t $to (native)" "$(mbps "$bytes" "$iconv_time")" "$iconv_time"
  printf "  %-40s %s MB/s  %.3f s\n" "nkf $* (native)" "$(mbps "$bytes" "$nkf_time")" "$nkf_time"
  echo "  output identical to iconv's: $same"
  if [ -n "$base_dll" ]; then echo "  the baseline build's output identical to iconv's: $base_same"; fi
  awk -v d="$conv" -v c="$fastest" -v i="$iconv_time" -v n="$nkf_time" -v name="$dll_file" 'BEGIN {
    printf "  %s vs fastest plain copy  %5.2fx  (goal >= 0.6x)\n", name, c / d
    printf "  %s vs iconv               %5.1fx  (goal >= 4x)\n", name, i / d
    printf "  %s vs nkf                 %5.1fx  (goal >= 10x)\n", name, n / d
  }'
  if [ -n "$base_dll" ]; then
    awk -v b="$base" -v c="$fastest" -v d="$conv" -v name="$dll_file" 'BEGIN {
      printf "  baseline %s vs fastest plain copy  %5.2fx  (this build %.2fx)\n", name, c / b, c / d
    }'
  fi
}

# nkf with -x keeps half-width katakana as they are, as the converters do.
measure "Utf8Dll, code page 932 to UTF-8" Utf8Dll.dll "$data/cp932.txt" CP932 UTF-8 -x -S -w
measure "AutoUtf8Dll, code page 932 (recognised) to UTF-8" AutoUtf8Dll.dll "$data/cp932.txt" CP932 UTF-8 -x -w
measure "AutoUtf8Dll, UTF-8 (recognised) to UTF-8" AutoUtf8Dll.dll "$data/utf8.txt" UTF-8 UTF-8 -x -w
measure "AutoUtf8Dll, EUC-JP (recognised) to UTF-8" AutoUtf8Dll.dll "$data/eucjp.txt" EUC-JP UTF-8 -x -w
measure "AutoUtf8Dll, ISO-2022-JP (recognised) to UTF-8" AutoUtf8Dll.dll "$data/iso2022jp.txt" ISO-2022-JP UTF-8 -x -w
# AutoUtf8Dll reads JIS X 0208 as Windows does, as iconv's EUC-JP-MS does:
# the dictionary has some of the symbols where that differs from EUC-JP.
measure "AutoUtf8Dll, EUC-JP dictionary (recognised) to UTF-8" AutoUtf8Dll.dll "$data/dictionary.txt" EUC-JP-MS UTF-8 -x -w
measure "SjisDll, UTF-8 to code page 932" SjisDll.dll "$data/utf8.txt" UTF-8 CP932 -x -W -s

echo
echo "Peak working set of a conversion ($small_mib MiB and $mib MiB of text):"
# Whole lines of the start of each text.
for kind in cp932 utf8 eucjp iso2022jp; do
  head -c $((small_mib * 1024 * 1024)) "$data/$kind.txt" | LC_ALL=C sed '$d' >"$data/small-$kind.txt"
done
for pair in Utf8Dll.dll:cp932 AutoUtf8Dll.dll:cp932 AutoUtf8Dll.dll:eucjp AutoUtf8Dll.dll:iso2022jp \
  SjisDll.dll:utf8; do
  dll_file=${pair%:*} kind=${pair#*:}
  dll=$(win "$build/bin/$dll_file")
  peak "$dll_file, $kind, $small_mib MiB" "$data/small-$kind.txt"
  peak "$dll_file, $kind, $mib MiB" "$data/$kind.txt"
done

echo
echo "Recognition on the labelled corpus (files right / files):"
bash "$root/tests/autoutf8/corpus-score.sh" "$tree"
