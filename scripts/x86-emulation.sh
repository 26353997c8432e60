# shellcheck shell=bash
# Sourced by setup.sh where the kernel runs no 32-bit program: there qemu's
# user-mode emulator runs 32-bit Wine. qemu-user comes from Debian's
# bookworm-backports suite, added to the machine's own entry of the Debian
# archive; the kernel hands every i386 ELF program to it through a
# binfmt_misc entry, which is gone after a reboot and so is checked (and
# made again) on every run. Uses setup.sh's sudo_if_needed and apt_get.

VARNO_BACKPORTS=bookworm-backports
VARNO_QEMU_I386=/usr/bin/qemu-i386

# qemu-user 10 or later is there (bookworm's 7.2 is no use: see setup.sh).
qemu_user_fast_enough() {
  local version
  version=$(dpkg-query -W -f='${Status} ${Version}' qemu-user 2>/dev/null || true)
  case $version in "install ok installed "*) ;; *) return 1 ;; esac
  dpkg --compare-versions "${version##* }" ge 1:10
}

# The address of the Debian archive that serves bookworm here, as apt has it
# from the archive's own Release file (origin and label Debian).
debian_archive_uri() {
  apt-cache policy 2>/dev/null | awk '
    $NF == "Packages" && $3 == "bookworm/main" { uri = $2; next }
    uri != "" && $1 == "release" && $2 ~ /(^|,)o=Debian(,|$)/ && $2 ~ /(^|,)l=Debian(,|$)/ &&
      $2 ~ /(^|,)n=bookworm(,|$)/ { print uri; exit }
    { uri = "" }'
}

# The source files apt reads, one-line (.list) and deb822 (.sources) ones.
apt_source_files() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && echo "$f"
  done
}

backports_enabled() {
  local f
  while read -r f; do
    grep -v '^[[:space:]]*#' "$f" | grep -qw -- "$VARNO_BACKPORTS" && return 0
  done < <(apt_source_files)
  return 1
}

# Adds the backports suite to the first entry of the Debian archive that
# has bookworm: beside that suite in a deb822 entry, as a copy of the line
# in a one-line file. The address stays the machine's own.
enable_backports() {
  backports_enabled && return 0
  local uri f changed=
  uri=$(debian_archive_uri)
  if [ -z "$uri" ]; then
    apt_get update -q >/dev/null || true
    uri=$(debian_archive_uri)
  fi
  if [ -z "$uri" ]; then
    echo "setup: apt knows no Debian archive for bookworm here, so $VARNO_BACKPORTS cannot be added" \
      "for qemu-user (the 32-bit emulator)" >&2
    exit 1
  fi
  while read -r f; do
    local edited
    edited=$(mktemp)
    if [[ $f == *.sources ]]; then
      awk -v uri="$uri" -v suite="$VARNO_BACKPORTS" '
        function same(a, b) { sub(/\/$/, "", a); sub(/\/$/, "", b); return a == b }
        function has(field, value, exact,   n, i, words) {
          n = split(field, words, /[ \t]+/)
          for (i = 1; i <= n; i++) if (exact ? words[i] == value : same(words[i], value)) return 1
          return 0
        }
        function flush(   i) {
          if (n && has(types, "deb", 1) && has(uris, uri, 0) && has(suites, "bookworm", 1) &&
              tolower(enabled) != "no" && suitesLine && !added) { lines[suitesLine] = lines[suitesLine] " " suite; added = 1 }
          for (i = 1; i <= n; i++) print lines[i]
          n = 0; types = uris = suites = enabled = ""; suitesLine = 0
        }
        /^[ \t]*$/ { flush(); print; next }
        {
          lines[++n] = $0
          if (match($0, /^[A-Za-z-]+:/)) {
            name = tolower(substr($0, 1, RLENGTH - 1)); value = substr($0, RLENGTH + 1)
            if (name == "types") types = value
            else if (name == "uris") uris = value
            else if (name == "suites") { suites = value; suitesLine = n }
            else if (name == "enabled") { enabled = value; gsub(/[ \t]/, "", enabled) }
          }
        }
        END { flush() }' "$f" >"$edited"
    else
      awk -v uri="$uri" -v suite="$VARNO_BACKPORTS" '
        function same(a, b) { sub(/\/$/, "", a); sub(/\/$/, "", b); return a == b }
        { print }
        $1 == "deb" {
          i = 2
          if ($i ~ /^\[/) { while ($i !~ /\]$/ && i < NF) i++; i++ }
          if (same($i, uri) && $(i + 1) == "bookworm" && !added) { $(i + 1) = suite; print; added = 1 }
        }' "$f" >"$edited"
    fi
    if cmp -s "$f" "$edited"; then
      rm -f "$edited"
      continue
    fi
    echo "setup: adding $VARNO_BACKPORTS to the entry of $uri in $f (for qemu-user, the 32-bit emulator)"
    sudo_if_needed cp "$edited" "$f"
    rm -f "$edited"
    changed=1
    break
  done < <(apt_source_files)
  if [ -z "$changed" ]; then
    echo "setup: found no entry of $uri for bookworm in the apt sources to add $VARNO_BACKPORTS to" \
      "(for qemu-user, the 32-bit emulator)" >&2
    exit 1
  fi
}

# Has the kernel hand i386 ELF programs (executables and shared objects
# run as programs: type 2 or 3, machine 3) to qemu unless an entry already
# does; sets x86_emulator_registered when it made one. The flag F opens
# the emulator now, so that it is found in any mount namespace and chroot.
x86_emulator_registered=
register_x86_emulator() {
  [ -z "$(varno_x86_emulator)" ] || return 0
  if [ ! -x "$VARNO_QEMU_I386" ]; then
    echo "setup: the kernel runs no 32-bit program and qemu-user's $VARNO_QEMU_I386 is missing" >&2
    exit 1
  fi
  if [ ! -e "$VARNO_BINFMT/register" ]; then
    echo "setup: mounting binfmt_misc on $VARNO_BINFMT"
    sudo_if_needed mount -t binfmt_misc binfmt_misc "$VARNO_BINFMT" || {
      echo "setup: binfmt_misc cannot be mounted, so 32-bit programs cannot be handed to qemu;" \
        "the x86 suite cannot run" >&2
      exit 1
    }
  fi
  if [ "$(cat "$VARNO_BINFMT/status")" != enabled ]; then
    echo 1 | sudo_if_needed tee "$VARNO_BINFMT/status" >/dev/null
  fi
  # An entry of this name that is switched off, or whose emulator went
  # away, is replaced.
  if [ -e "$VARNO_BINFMT/qemu-i386" ]; then
    echo -1 | sudo_if_needed tee "$VARNO_BINFMT/qemu-i386" >/dev/null
  fi
  echo "setup: registering $VARNO_QEMU_I386 for 32-bit x86 programs (binfmt_misc)"
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf '%s\n' ":qemu-i386:M::$magic:$mask:$VARNO_QEMU_I386:F" | sudo_if_needed tee "$VARNO_BINFMT/register" >/dev/null || {
    echo "setup: the kernel refused the binfmt_misc entry for qemu; the x86 suite cannot run" >&2
    exit 1
  }
  # shellcheck disable=SC2034 # read by setup.sh
  x86_emulator_registered=1
}

# Starts a 32-bit Windows program (Wine's cmd) in a prefix made for the
# purpose, and says how long that took: the first start makes the prefix.
check_x86_windows_program() {
  local prefix log status=0 started=$SECONDS
  prefix=$(mktemp -d)
  log=$prefix.log
  echo "setup: starting a 32-bit Windows program under the emulator (makes a Wine prefix first)"
  WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINELOADER=/usr/lib/wine/wine WINEDLLOVERRIDES="mscoree,mshtml=" \
    /usr/lib/wine/wine cmd /c echo varno-x86-ok </dev/null >"$log" 2>&1 || status=$?
  WINEPREFIX=$prefix /usr/lib/wine/wineserver32 -k 2>/dev/null || true
  if [ "$status" -ne 0 ] || ! grep -q varno-x86-ok "$log"; then
    echo "setup: a 32-bit Windows program does not start under the emulator (exit code $status); Wine's last words:" >&2
    tail -n 5 "$log" >&2
    rm -rf "$prefix" "$log"
    exit 1
  fi
  rm -rf "$prefix" "$log"
  echo "setup: a 32-bit Windows program runs under the emulator (first start $((SECONDS - started)) s)"
}
