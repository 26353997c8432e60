# Sourced by the plug-in benchmarks (quelt-bench.sh, utf8-bench.sh,
# encodings-bench.sh, steps-bench.sh): paths for Wine, the key=value fields
# the bench programs print, times and rates, the fastest plain copy, and the
# peak working set of one conversion. The caller sets wine_run (its
# build's wine-run.sh), build (its build tree), data (its data folder) and
# dll (the plug-in's Windows path).

# Wine sees the Linux root as drive Z:.
win() { local path=$1; echo "Z:${path//\//\\}"; }
field() { sed -n "s/^$1=//p" | tr -d '\r'; }
now() { echo "$EPOCHREALTIME"; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
mbps() { awk -v bytes="$1" -v s="$2" 'BEGIN { printf "%8.1f", bytes / s / 1e6 }'; }

# Peak working set of a conversion in a fresh process (QueltBench's convert
# mode, which calls the plug-in's ordinal 2): before the call (Wine, the
# program and the DLL loaded) and after it.
#   peak LABEL FILE
peak() {
  local label=$1 file=$2 out before after
  out=$("$wine_run" "$build/bench/QueltBench.exe" convert "$dll" "$(win "$file")" "$(win "$data/peak.txt")")
  before=$(echo "$out" | field peak_working_set_before)
  after=$(echo "$out" | field peak_working_set)
  rm -f "$data/peak.txt"
  awk -v l="$label" -v b="$before" -v a="$after" \
    'BEGIN { printf "  %-30s %7.1f MiB peak  (%.1f MiB before the call, +%.1f MiB)\n", l, a / 1048576, b / 1048576, (a - b) / 1048576 }'
}

# The fastest plain copy of SOURCE under Wine, in seconds: QueltBench's copy
# in 64 KiB and in 1 MiB blocks, and CopyFileA. The caller sets bench
# (QueltBench under Wine); the last copy is left in COPY.
#   fastest_copy SOURCE COPY
fastest_copy() {
  local best= kib
  for kib in 64 1024; do
    rm -f "$2"
    best=$(min "$best" "$(bench copy "$(win "$1")" "$(win "$2")" "$kib" | field seconds)")
  done
  rm -f "$2"
  best=$(min "$best" "$(bench copyfile "$(win "$1")" "$(win "$2")" | field seconds)")
  echo "$best"
}
