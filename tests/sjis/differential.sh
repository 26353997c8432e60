#!/usr/bin/env bash
# SjisDll against GNU iconv (glibc's, from Debian's libc-bin and libc6), and
# back through Utf8Dll:
#   - every character of the basic plane (SjisCodes.exe, under Wine,
#     through the conversion core with the system's table) against
#     `iconv -f UTF-8 -t CP932`: the characters where they differ, also
#     those one takes and the other refuses, must be exactly those listed
#     in sjis-differences.txt beside this script; and no character beyond
#     the basic plane is taken by either;
#   - a generated mixed text of every character both take, with ASCII and
#     line ends, through the real SjisDll.dll, must come out byte for byte
#     as iconv makes it;
#   - a text of every character SjisDll takes, through the real SjisDll.dll
#     and then the real Utf8Dll.dll, must come back as it was, but for the
#     characters listed in sjis-round-trip.txt beside this script, which
#     come back as the character code page 932 has for their code.
#
#   bash tests/sjis/differential.sh BUILD_TREE    (build/x64 or build/x86)
#
# Prints the differences it found; a change against the lists fails it.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "${1:?usage: differential.sh BUILD_TREE}" && pwd)
work=$tree/tests/scratch/sjis-differential
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# Wine sees the Linux root as drive Z:.
win() { local path=$1; echo "Z:${path//\//\\}"; }
# Conv of a DLL of the build, once (through Cp932Codes.exe); prints its result.
conv() {
  "$tree/wine-run.sh" "$tree/tests/Cp932Codes.exe" convert "$(win "$tree/bin/$1")" "$(win "$2")" "$(win "$3")" |
    tr -d '\r'
}
failed=

"$tree/wine-run.sh" "$tree/tests/SjisCodes.exe" codes | tr -d '\r' >"$work/sjisdll.txt"
[ "$(wc -l <"$work/sjisdll.txt")" -eq $((65536 - 2048)) ] ||
  { echo "differential: SjisCodes listed too few characters" >&2; exit 1; }
perl "$here/iconv-characters.pl" "$work" <"$work/sjisdll.txt" >"$work/iconv.txt"
perl "$here/../utf8/compare-codes.pl" SjisDll "$work/sjisdll.txt" iconv "$work/iconv.txt" >"$work/found.txt"
echo "differential: where SjisDll and iconv -t CP932 differ ($(wc -l <"$work/found.txt") lines):"
sed 's/^/  /' "$work/found.txt"
if ! diff -u <(grep -v '^#' "$here/sjis-differences.txt") "$work/found.txt" >"$work/diff.txt"; then
  echo "differential: FAILED: the differences from iconv -t CP932 are not those of sjis-differences.txt:" >&2
  cat "$work/diff.txt" >&2
  failed=1
fi

# Beyond the basic plane: code page 932 has no character there.
taken=$("$tree/wine-run.sh" "$tree/tests/SjisCodes.exe" astral | tr -d '\r')
perl -e 'no warnings; binmode STDOUT, ":utf8"; print chr($_), "\n" for 0x10000 .. 0x10FFFF' >"$work/astral.txt"
iconv_taken=$(iconv -c -f UTF-8 -t CP932 "$work/astral.txt" 2>/dev/null | grep -c . || true)
if [ "$taken" = 0 ] && [ "$iconv_taken" = 0 ]; then
  echo "differential: neither takes a character beyond the basic plane"
else
  echo "differential: FAILED: characters beyond the basic plane taken: SjisDll $taken, iconv $iconv_taken" >&2
  failed=1
fi

# A mixed text of every character both take alike (but the line ends),
# twenty times each, in random order and lines, about 750 KiB: sequences
# fall across SjisDll's reads, and two threads convert it.
perl -e '
  srand(932);
  my @characters = map { chr(hex((split)[0])) } <STDIN>;
  my @words = ("abc ", "text\t", "123 ", "\x{FF76}\x{FF80}", "\x{3042}\x{3044}");
  binmode STDOUT, ":utf8";
  for my $round (1 .. 20) {
    for (my $i = $#characters; $i > 0; --$i) {
      my $j = int(rand($i + 1));
      @characters[$i, $j] = @characters[$j, $i];
    }
    my $line = "";
    for my $character (@characters) {
      $line .= $character;
      $line .= $words[int(rand(@words))] if rand() < 0.2;
      if (rand() < 0.05) { print $line, (rand() < 0.5 ? "\r\n" : "\n"); $line = ""; }
    }
    print $line, "\r\n";
  }' < <(join -j1 "$work/sjisdll.txt" "$work/iconv.txt" | awk '$2 != "-" && $2 == $3 && $1 != "000A" && $1 != "000D"') \
  >"$work/mixed.txt"
iconv -f UTF-8 -t CP932 "$work/mixed.txt" >"$work/mixed-iconv.txt"
result=$(conv SjisDll.dll "$work/mixed.txt" "$work/mixed-sjisdll.txt")
if [ "$result" = 0 ] && cmp -s "$work/mixed-iconv.txt" "$work/mixed-sjisdll.txt"; then
  echo "differential: a mixed text of $(stat -c %s "$work/mixed.txt") bytes comes out as iconv -t CP932 makes it"
else
  echo "differential: FAILED: the mixed text (Conv returned $result) differs from iconv -t CP932's:" >&2
  cmp "$work/mixed-iconv.txt" "$work/mixed-sjisdll.txt" >&2 || true
  failed=1
fi

# Every character SjisDll takes (but the line ends), each on a line of its
# own behind a word, in random order, ten times over: through SjisDll and
# back through Utf8Dll. The lines that come back otherwise name the
# characters that do not.
perl -e '
  srand(65001);
  my @characters = map { chr(hex((split)[0])) } <STDIN>;
  binmode STDOUT, ":utf8";
  for my $round (1 .. 10) {
    for (my $i = $#characters; $i > 0; --$i) {
      my $j = int(rand($i + 1));
      @characters[$i, $j] = @characters[$j, $i];
    }
    print "w", int(rand(1000)), " ", $_, "\n" for @characters;
  }' < <(awk '$2 != "-" && $1 != "000A" && $1 != "000D"' "$work/sjisdll.txt") >"$work/round.txt"
sjis_result=$(conv SjisDll.dll "$work/round.txt" "$work/round-cp932.txt")
utf8_result=$(conv Utf8Dll.dll "$work/round-cp932.txt" "$work/round-back.txt")
perl -e '
  open(my $a, "<:utf8", $ARGV[0]) or die; open(my $b, "<:utf8", $ARGV[1]) or die;
  my @a = <$a>; my @b = <$b>;
  die "the text came back with " . scalar(@b) . " lines for " . scalar(@a) . "\n" unless @a == @b;
  my %changed;
  for my $i (0 .. $#a) {
    next if $a[$i] eq $b[$i];
    my ($from, $to) = map { (split / /, substr($_, 0, -1))[1] } $a[$i], $b[$i];
    die "line $i came back as another line\n" unless length($from) == 1 && length($to) == 1;
    $changed{sprintf("%04X %04X", ord($from), ord($to))} = 1;
  }
  print "$_\n" for sort keys %changed;' "$work/round.txt" "$work/round-back.txt" >"$work/round-changed.txt" ||
  echo "(the comparison failed)" >>"$work/round-changed.txt"
echo "differential: through SjisDll and Utf8Dll (Conv returned $sjis_result and $utf8_result)," \
  "$(grep -c . "$work/round.txt") lines of $(awk '$2 != "-"' "$work/sjisdll.txt" | wc -l) characters;" \
  "characters that come back as others:"
sed 's/^/  /' "$work/round-changed.txt"
if [ "$sjis_result" != 0 ] || [ "$utf8_result" != 0 ] ||
  ! diff -u <(grep -v '^#' "$here/sjis-round-trip.txt") "$work/round-changed.txt" >"$work/diff.txt"; then
  echo "differential: FAILED: the round trip changes other characters than sjis-round-trip.txt lists:" >&2
  cat "$work/diff.txt" >&2
  failed=1
fi
[ -z "$failed" ]
