#!/usr/bin/env bash
# Builds the platform-free code for this Linux machine (native/CMakeLists.txt)
# in one of its configurations, everything or the targets named:
#   bash scripts/build-native.sh sanitized [TARGET...]   build/native
#   bash scripts/build-native.sh count [TARGET...]       build/native-count
#   bash scripts/build-native.sh coverage [TARGET...]    build/native-coverage
# Prints the build tree's path; the compiler's output is in TREE.build.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
kind=${1:?"usage: build-native.sh sanitized|count|coverage [TARGET...]"}
shift

case $kind in
sanitized) tree=$build/native options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
count) tree=$build/native-count options=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DVARNO_SANITIZE=OFF) ;;
coverage) tree=$build/native-coverage
  options=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNO_SANITIZE=OFF -DVARNO_COVERAGE=ON) ;;
*) echo "build-native: no configuration '$kind'" >&2; exit 3 ;;
esac

mkdir -p "$build"
cmake -S "$root/native" -B "$tree" "${options[@]}" >"$tree.configure.log" 2>&1 ||
  { echo "build-native: configuring $tree failed:" >&2; cat "$tree.configure.log" >&2; exit 1; }
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$tree" "${targets[@]}" -j"$(nproc)" >"$tree.build.log" 2>&1 ||
  { echo "build-native: building $tree failed:" >&2; grep -E 'error|Error' "$tree.build.log" >&2 || cat "$tree.build.log" >&2; exit 1; }
echo "$tree"
