#!/usr/bin/env bash
# Sets up what is missing, then:
#   - builds the platform-free code natively under AddressSanitizer and
#     UndefinedBehaviorSanitizer and runs its tests and a short fuzz run;
#   - builds both architectures and runs every test under Wine for each
#     architecture this machine can run: 32-bit (x86) and 64-bit (x64) where
#     it runs both, and says at the start which and why.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"

bash "$root/scripts/setup.sh"
echo "test: which architectures run on this machine:"
varno_probe_arches '  '
if [ ${#VARNO_RUNNABLE[@]} -eq 0 ]; then
  echo "test: this machine runs neither 32-bit nor 64-bit Wine: nothing can be tested" >&2
  exit 1
fi

failed=()
echo "test: native suite (sanitizers, and the fuzzer from its seeds)"
native=$(BUILD=$build bash "$root/scripts/build-native.sh" sanitized)
ctest --test-dir "$native" --output-on-failure -j"$(nproc)" || failed+=(native)

BUILD=$build bash "$root/scripts/build.sh"

xvfb_pid=
cleanup() {
  # The Wine servers linger after the last test; end them with the run.
  local arch
  for arch in "${VARNO_RUNNABLE[@]}"; do stop_wine "$build/$arch"; done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# The window tests need a display: a virtual one of our own, on the first
# free display number, which Xvfb writes to the file when it is ready.
start_virtual_display

for arch in "${VARNO_RUNNABLE[@]}"; do
  echo "test: $(varno_arch_label "$arch") suite"
  start_wine_desktop "$build/$arch"
  ctest --test-dir "$build/$arch" --output-on-failure -j"$(nproc)" || failed+=("$arch")
  stop_wine "$build/$arch"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: failures in the ${failed[*]} suite" >&2
  exit 1
fi
echo "test: every suite passed: native ${VARNO_RUNNABLE[*]}"
