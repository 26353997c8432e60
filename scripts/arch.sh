# Sourced by the scripts that build, test, start or benchmark: which Windows
# architectures this machine can build and run.
#
# x86 (32-bit, i686) is the main product: it loads the 32-bit plug-ins.
# x64 (64-bit, x86_64) runs everywhere 64-bit Wine runs. Some kernels run no
# 32-bit Linux program at all ("Exec format error"), and then 32-bit Wine
# cannot start either; the probe finds out by starting a tiny one, not by
# guessing from the kernel's version.

VARNO_ARCHES=(x86 x64)

# The mingw-w64 triple and the Wine loader, server and prefix kind of each.
varno_triple() { case $1 in x86) echo i686-w64-mingw32 ;; x64) echo x86_64-w64-mingw32 ;; esac; }
varno_wine_loader() { case $1 in x86) echo /usr/lib/wine/wine ;; x64) echo /usr/lib/wine/wine64 ;; esac; }
varno_wineserver() { case $1 in x86) echo /usr/lib/wine/wineserver32 ;; x64) echo /usr/lib/wine/wineserver64 ;; esac; }
varno_winearch() { case $1 in x86) echo win32 ;; x64) echo win64 ;; esac; }

# The smallest 32-bit x86 Linux program: one LOAD segment whose code is
# exit(42) through int 0x80. 42 proves that it really ran.
varno_kernel_runs_32bit() {
  local probe status=0
  probe=$(mktemp)
  printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000' >"$probe"
  printf '\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000' >>"$probe"
  printf '\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000' >>"$probe"
  printf '\000\000\000\000\001\000\000\000\000\000\000\000\000\200\004\010' >>"$probe"
  printf '\000\200\004\010\140\000\000\000\140\000\000\000\005\000\000\000' >>"$probe"
  printf '\000\020\000\000\270\001\000\000\000\273\052\000\000\000\315\200' >>"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  [ "$status" -eq 42 ]
}

# Why an architecture cannot run here, or nothing when it can: its Wine
# loader must exist and start (for x86 that is itself a 32-bit program).
varno_arch_unrunnable_reason() {
  local arch=$1 loader words
  loader=$(varno_wine_loader "$arch")
  if [ "$arch" = x86 ] && ! varno_kernel_runs_32bit; then
    echo "this kernel runs no 32-bit program (its 32-bit emulation is off)"
    return
  fi
  if [ ! -x "$loader" ]; then
    echo "$loader is missing"
    return
  fi
  if ! words=$("$loader" --version 2>&1); then
    echo "$loader does not start: $(echo "$words" | tail -n 1)"
  fi
}

# Sets VARNO_RUNNABLE to the architectures this machine runs and prints one
# line per architecture saying so, or why not, each after the prefix $1.
varno_probe_arches() {
  local arch reason prefix=${1:-}
  VARNO_RUNNABLE=()
  for arch in "${VARNO_ARCHES[@]}"; do
    reason=$(varno_arch_unrunnable_reason "$arch")
    if [ -z "$reason" ]; then
      VARNO_RUNNABLE+=("$arch")
      echo "$prefix$(varno_arch_label "$arch"): runs here"
    else
      echo "$prefix$(varno_arch_label "$arch"): left out, $reason"
    fi
  done
}

varno_arch_label() { case $1 in x86) echo "32-bit (x86)" ;; x64) echo "64-bit (x64)" ;; esac; }

# For a script that measures one architecture at a time (ARCH=x86 or x64):
# without ARCH set, runs the script again for every architecture this
# machine runs, under a heading each, and ends; with ARCH set, returns.
# Call as: varno_run_per_arch "$0" "$@"
varno_run_per_arch() {
  [ -z "${ARCH:-}" ] || return 0
  local script=$1 arch
  shift
  varno_probe_arches "$(basename "$script" .sh): "
  for arch in "${VARNO_RUNNABLE[@]}"; do
    echo
    echo "=== $(varno_arch_label "$arch") ==="
    ARCH=$arch bash "$script" "$@"
  done
  exit 0
}
