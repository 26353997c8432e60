#!/usr/bin/env bash
# Utf8Dll against GNU iconv (glibc's, from Debian's libc-bin and libc6):
#   - every code of code page 932, each single byte and every pair of a
#     lead and a trail byte (Cp932Codes.exe, under Wine), against
#     `iconv -f CP932 -t UTF-8` and `iconv -f SHIFT_JIS -t UTF-8`: the
#     codes where they differ, also those one takes and the other refuses,
#     must be exactly those listed in cp932-differences.txt and
#     shift_jis-differences.txt beside this script;
#   - a generated mixed text of every code both take, with ASCII, line
#     ends and half-width katakana, through the real Utf8Dll.dll, must come
#     out byte for byte as iconv -f CP932 makes it.
#
#   bash tests/utf8/differential.sh BUILD_TREE    (build/x64 or build/x86)
#
# Prints the differences it found; a change against the lists fails it.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "${1:?usage: differential.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/differential
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# Wine sees the Linux root as drive Z:.
win() { local path=$1; echo "Z:${path//\//\\}"; }
codes=$tree/tests/Cp932Codes.exe

"$tree/wine-run.sh" "$codes" codes | tr -d '\r' >"$work/utf8dll.txt"
[ "$(wc -l <"$work/utf8dll.txt")" -eq $((256 + 60 * 188)) ] || { echo "differential: Cp932Codes listed too few codes" >&2; exit 1; }

failed=
for encoding in CP932 SHIFT_JIS; do
  lower=$(echo "$encoding" | tr '[:upper:]' '[:lower:]')
  perl "$here/iconv-codes.pl" "$encoding" "$work" <"$work/utf8dll.txt" >"$work/iconv-$lower.txt"
  perl "$here/compare-codes.pl" Utf8Dll "$work/utf8dll.txt" iconv "$work/iconv-$lower.txt" >"$work/found-$lower.txt"
  echo "differential: where Utf8Dll and iconv -f $encoding differ ($(wc -l <"$work/found-$lower.txt") lines):"
  sed 's/^/  /' "$work/found-$lower.txt"
  if ! diff -u <(grep -v '^#' "$here/$lower-differences.txt") "$work/found-$lower.txt" >"$work/diff.txt"; then
    echo "differential: FAILED: the differences from iconv -f $encoding are not those of $lower-differences.txt:" >&2
    cat "$work/diff.txt" >&2
    failed=1
  fi
done

# A mixed text of every code both take, a hundred times each, in random
# order and lines, about 3 MiB: pairs fall across Utf8Dll's reads.
perl -e '
  srand(932);
  my @codes = grep { $_ ne "\n" && $_ ne "\r" } map { pack("H*", (split)[0]) } <STDIN>;
  my @words = ("abc ", "text\t", "123 ", "\xB6\xC0\xB6\xC5", "\x82\xA0\x82\xA2");
  binmode STDOUT;
  for my $round (1 .. 100) {
    for (my $i = $#codes; $i > 0; --$i) {
      my $j = int(rand($i + 1));
      @codes[$i, $j] = @codes[$j, $i];
    }
    my $line = "";
    for my $code (@codes) {
      $line .= $code;
      $line .= $words[int(rand(@words))] if rand() < 0.2;
      if (rand() < 0.05) { print $line, (rand() < 0.5 ? "\r\n" : "\n"); $line = ""; }
    }
    print $line, "\r\n";
  }' < <(join -j1 <(sort "$work/utf8dll.txt") <(sort "$work/iconv-cp932.txt") | awk '$2 != "-" && $3 != "-"') \
  >"$work/mixed.txt"
iconv -f CP932 -t UTF-8 "$work/mixed.txt" >"$work/mixed-iconv.txt"
result=$("$tree/wine-run.sh" "$codes" convert "$(win "$tree/bin/Utf8Dll.dll")" "$(win "$work/mixed.txt")" \
  "$(win "$work/mixed-utf8dll.txt")" | tr -d '\r')
if [ "$result" = 0 ] && cmp -s "$work/mixed-iconv.txt" "$work/mixed-utf8dll.txt"; then
  echo "differential: a mixed text of $(stat -c %s "$work/mixed.txt") bytes comes out as iconv -f CP932 makes it"
else
  echo "differential: FAILED: the mixed text (Conv returned $result) differs from iconv -f CP932's:" >&2
  cmp "$work/mixed-iconv.txt" "$work/mixed-utf8dll.txt" >&2 || true
  failed=1
fi
[ -z "$failed" ]
