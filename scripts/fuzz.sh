#!/usr/bin/env bash
# Fuzzes QueltDll's conversion core for as long as asked, under AddressSanitizer
# and UndefinedBehaviorSanitizer, from the checked-in seeds
# (tests/fuzz/seeds/tab-expander). Any input that fails is saved there as a
# new seed, named found-*, to be fixed and committed with the fix. At the end
# it says how many inputs ran and how much of the core they reached (clang's
# source coverage of the whole corpus).
#
#   bash scripts/fuzz.sh            10 minutes
#   bash scripts/fuzz.sh 1800       30 minutes
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
seconds=${1:-600}
seeds=$root/tests/fuzz/seeds/tab-expander

bash "$root/scripts/setup.sh"
tree=$(bash "$root/scripts/build-native.sh" sanitized TabExpanderFuzz)
corpus=$tree/fuzz-corpus-long
mkdir -p "$corpus"
log=$tree/fuzz-long.log

echo "fuzz: running the conversion core for $seconds s (log: $log)"
status=0
ASAN_OPTIONS=detect_leaks=1 "$tree/TabExpanderFuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$seeds/found-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  grep -E 'TabExpander:|ERROR|SUMMARY|Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
  echo "fuzz: FAILED; the input is saved among the seeds as found-*" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
final=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | sed -E 's/^#[0-9]+[[:space:]]+DONE +//')
echo "fuzz: no failure in $runs inputs ($rate a second)"
echo "fuzz: libFuzzer's last words: $final"

# Which parts of the core the corpus reaches, by clang's source coverage.
coverage=$(bash "$root/scripts/build-native.sh" coverage TabExpanderFuzz)
rm -f "$coverage"/*.profraw
LLVM_PROFILE_FILE="$coverage/fuzz-%p.profraw" "$coverage/TabExpanderFuzz" -runs=0 "$corpus" "$seeds" >/dev/null 2>&1
llvm-profdata merge -sparse "$coverage"/*.profraw -o "$coverage/fuzz.profdata"
echo "fuzz: coverage of the conversion core by the corpus ($(find "$corpus" "$seeds" -type f | wc -l) inputs):"
llvm-cov report "$coverage/TabExpanderFuzz" -instr-profile="$coverage/fuzz.profdata" \
  "$root/plugins/quelt/TabExpander.cpp" "$root/tests/quelt/PlainTabExpansion.h" | sed 's/^/  /'
