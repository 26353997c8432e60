#!/usr/bin/env bash
# Sets up what is missing, then:
#   - builds the platform-free code natively under AddressSanitizer and
#     UndefinedBehaviorSanitizer and runs its tests and a short fuzz run;
#   - builds both architectures and runs every test under Wine for each:
#     32-bit (x86) and 64-bit (x64). Where the kernel runs no 32-bit program
#     the x86 suite runs under qemu's user-mode emulator, which setup.sh
#     sets up (and registers again after a reboot); the run says at the
#     start which way each runs, and fails when one cannot run at all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
# shellcheck source=scripts/arch.sh
source "$root/scripts/arch.sh"
# shellcheck source=scripts/virtual-display.sh
source "$root/scripts/virtual-display.sh"

bash "$root/scripts/setup.sh"
echo "test: how each architecture runs on this machine:"
varno_probe_arches '  '
failed=()
for arch in "${VARNO_ARCHES[@]}"; do
  if [[ " ${VARNO_RUNNABLE[*]} " != *" $arch "* ]]; then
    echo "test: the $(varno_arch_label "$arch") suite cannot run here: $(varno_arch_unrunnable_reason "$arch")" >&2
    failed+=("$arch")
  fi
done

echo "test: native suite (sanitizers, and the fuzzer from its seeds)"
native=$(BUILD=$build bash "$root/scripts/build-native.sh" sanitized)
started=$SECONDS
ctest --test-dir "$native" --output-on-failure -j"$(nproc)" || failed+=(native)
echo "test: native suite ran in $((SECONDS - started)) s"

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

ran=native
for arch in "${VARNO_RUNNABLE[@]}"; do
  way=$(varno_arch_way "$arch")
  echo "test: $(varno_arch_label "$arch") suite, $way"
  started=$SECONDS
  start_wine_desktop "$build/$arch"
  ctest --test-dir "$build/$arch" --output-on-failure -j"$(nproc)" || failed+=("$arch")
  stop_wine "$build/$arch"
  echo "test: $(varno_arch_label "$arch") suite ran $way in $((SECONDS - started)) s"
  ran+=", $arch ($way)"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test: failures in the ${failed[*]} suite" >&2
  exit 1
fi
echo "test: every suite passed: $ran"
