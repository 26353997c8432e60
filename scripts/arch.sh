# Sourced by the scripts that build, test, start or benchmark: which Windows
# architectures this machine can build and run.
#
# x86 (32-bit, i686) is the main product: it loads the 32-bit plug-ins.
# x64 (64-bit, x86_64) runs everywhere 64-bit Wine runs. Some kernels run no
# 32-bit Linux program at all ("Exec format error"), and then 32-bit Wine
# cannot start natively; the probe finds out by starting a tiny one, not by
# guessing from the kernel's version. There scripts/setup.sh has the kernel
# hand 32-bit programs to qemu's user-mode emulator (binfmt_misc), and x86
# runs under emulation: slower, and with the emulator's own defects.

VARNO_ARCHES=(x86 x64)

# The mingw-w64 triple and the Wine loader, server and prefix kind of each.
varno_triple() { case $1 in x86) echo i686-w64-mingw32 ;; x64) echo x86_64-w64-mingw32 ;; esac; }
varno_wine_loader() { case $1 in x86) echo /usr/lib/wine/wine ;; x64) echo /usr/lib/wine/wine64 ;; esac; }
varno_wineserver() { case $1 in x86) echo /usr/lib/wine/wineserver32 ;; x64) echo /usr/lib/wine/wineserver64 ;; esac; }
varno_winearch() { case $1 in x86) echo win32 ;; x64) echo win64 ;; esac; }

# The smallest 32-bit x86 Linux program: one LOAD segment whose code is
# exit(42) through int 0x80. 42 proves that it really ran. The last byte of
# its identification (padding, which the kernel ignores) is 1: an
# emulator's binfmt_misc entry wants it 0, so the kernel runs the probe
# itself even where such an entry would take every other 32-bit program.
varno_kernel_runs_32bit() {
  local probe status=0
  probe=$(mktemp)
  printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\001' >"$probe"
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

VARNO_BINFMT=/proc/sys/fs/binfmt_misc

# The emulator that the kernel hands 32-bit x86 programs to, or nothing:
# the interpreter of an enabled binfmt_misc entry for i386 ELF files (ELF,
# 32-bit, little-endian, machine 3). binfmt_misc comes before the kernel's
# own loader, so where there is one every 32-bit program runs under it.
varno_x86_emulator() {
  local entry
  [ "$(cat "$VARNO_BINFMT/status" 2>/dev/null)" = enabled ] || return 0
  for entry in "$VARNO_BINFMT"/*; do
    case ${entry##*/} in register | status) continue ;; esac
    awk 'NR == 1 && $0 != "enabled" { exit }
         $1 == "magic" && substr($2, 1, 12) == "7f454c460101" && substr($2, 37, 4) == "0300" { i386 = 1 }
         $1 == "interpreter" { interpreter = $2 }
         END { if (i386 && interpreter != "") print interpreter }' "$entry" 2>/dev/null
  done | head -n 1
}

# How an architecture runs here: "natively", "under emulation" (x86 through
# qemu), or nothing when it does not run at all.
varno_arch_way() {
  if [ "$1" = x86 ]; then
    if [ -n "$(varno_x86_emulator)" ]; then
      echo "under emulation"
    elif varno_kernel_runs_32bit; then
      echo natively
    fi
  else
    echo natively
  fi
}

# Why an architecture cannot run here, or nothing when it can: its Wine
# loader must exist and start (for x86 that is itself a 32-bit program,
# which runs natively or under the emulator).
varno_arch_unrunnable_reason() {
  local arch=$1 loader words
  loader=$(varno_wine_loader "$arch")
  if [ -z "$(varno_arch_way "$arch")" ]; then
    echo "this kernel runs no 32-bit program (its 32-bit emulation is off) and no emulator is registered" \
      "for them (scripts/setup.sh registers qemu's)"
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
      echo "$prefix$(varno_arch_label "$arch"): runs here $(varno_arch_way "$arch")"
    else
      echo "$prefix$(varno_arch_label "$arch"): left out, $reason"
    fi
  done
}

varno_arch_label() { case $1 in x86) echo "32-bit (x86)" ;; x64) echo "64-bit (x64)" ;; esac; }

# For a script that measures one architecture at a time (ARCH=x86 or x64):
# without ARCH set, runs the script again for every architecture this
# machine runs natively, under a heading each, and ends; with ARCH set,
# returns if that one runs natively. Under emulation a figure says how fast
# the emulator is, not Varno: such an architecture is left out, saying so.
# Call as: varno_run_per_arch "$0" "$@"
varno_run_per_arch() {
  local script=$1 name arch
  shift
  name=$(basename "$script" .sh)
  if [ -n "${ARCH:-}" ]; then
    if [ "$(varno_arch_way "$ARCH")" != natively ]; then
      echo "$name: $(varno_arch_label "$ARCH") does not run natively here; figures under emulation are" \
        "not speed figures" >&2
      exit 1
    fi
    return 0
  fi
  varno_probe_arches "$name: "
  for arch in "${VARNO_RUNNABLE[@]}"; do
    echo
    if [ "$(varno_arch_way "$arch")" != natively ]; then
      echo "$name: $(varno_arch_label "$arch") left out: it runs only $(varno_arch_way "$arch") here," \
        "and figures under emulation are not speed figures"
      continue
    fi
    echo "=== $(varno_arch_label "$arch") ==="
    ARCH=$arch bash "$script" "$@"
  done
  exit 0
}
