#!/usr/bin/env bash
# Sets up what is missing on this machine and builds both architectures from
# the same sources: build/x86 (32-bit, the main product) and build/x64
# (64-bit), each a build tree of its own below build/ (or $BUILD). Builds
# everything, or the targets named as arguments; ARCHES="x64" (say) builds
# only the architectures named.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
read -r -a arches <<<"${ARCHES:-${VARNO_ARCHES[*]}}"

bash "$root/scripts/setup.sh"

# Configuring is one slow process per tree: both at once.
mkdir -p "$build"
pids=()
for arch in "${arches[@]}"; do
  cmake -S "$root" -B "$build/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$(varno_triple "$arch").cmake" \
    >"$build/configure-$arch.log" 2>&1 &
  pids+=($!)
done
failed=
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "build: configuring ${arches[$i]} failed:" >&2
    cat "$build/configure-${arches[$i]}.log" >&2
    failed=1
  fi
done
[ -z "$failed" ] || exit 1

targets=()
for target in "$@"; do targets+=(--target "$target"); done
for arch in "${arches[@]}"; do
  cmake --build "$build/$arch" "${targets[@]}" -j"$(nproc)"
done
