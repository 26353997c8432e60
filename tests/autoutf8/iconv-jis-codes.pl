#!/usr/bin/perl
# GNU iconv's verdict on codes of EUC-JP or ISO-2022-JP as AutoUtf8Codes
# lists them (first column): prints "CODE UTF8HEX" for each, or "CODE -"
# where iconv refuses it.
#
#   perl iconv-jis-codes.pl euc-jp|iso-2022-jp FOLDER < codes
#
# EUC-JP codes go through `iconv -f EUC-JP`; ISO-2022-JP codes after their
# escape and followed by ESC ( B, those of ESC $ B and ESC ( J through
# ISO-2022-JP, of ESC $ ( D through ISO-2022-JP-2 (which has JIS X 0212),
# of ESC ( I through ISO-2022-JP-3 (which has the katakana).
#
# A run of iconv per code would take minutes, so each code is put on a line
# of its own and all lines go through `iconv -c`, which drops the bytes it
# cannot convert and goes on. A refused code can leave behind what its
# bytes after the first make, so those go through alone too: a code that
# comes out as they do, or as nothing, is refused. Line ends stand for
# themselves and end every escape's reach in neither encoding, so every
# code keeps its line.
use strict;
use warnings;

my ($encoding, $folder) = @ARGV;
die "usage: iconv-jis-codes.pl euc-jp|iso-2022-jp FOLDER < codes\n" unless defined $folder;

sub iconv_lines {
    my ($from, @inputs) = @_;
    my $in = "$folder/iconv-in.bin";
    open(my $out, '>:raw', $in) or die "cannot write $in: $!\n";
    print $out map { "$_\n" } @inputs;
    close $out;
    my $converted = `iconv -c -f '$from' -t UTF-8 '$in' 2>/dev/null`;
    my @lines = split /\n/, $converted, -1;
    pop @lines;
    die "iconv -f $from gave " . scalar(@lines) . " lines for " . scalar(@inputs) . "\n" unless @lines == @inputs;
    return @lines;
}

my @codes = map { (split)[0] } grep { /\S/ } <STDIN>;
my %escape = (B => "\e\$B", D => "\e\$(D", I => "\e(I", J => "\e(J");
my %from = (B => 'ISO-2022-JP', D => 'ISO-2022-JP-2', I => 'ISO-2022-JP-3', J => 'ISO-2022-JP');
my %groups;
for my $code (@codes) {
    my ($set, $hex) = $encoding eq 'euc-jp' ? ('E', $code) : split(/:/, $code);
    my $bytes = pack('H*', $hex);
    my ($whole, $tail);
    if ($set eq 'E') {
        ($whole, $tail) = ($bytes, substr($bytes, 1));
    } else {
        ($whole, $tail) = ("$escape{$set}$bytes\e(B", "$escape{$set}" . substr($bytes, 1) . "\e(B");
    }
    push @{$groups{$set}}, [$code, $whole, $tail];
}
my %result;
for my $set (sort keys %groups) {
    my $from = $set eq 'E' ? 'EUC-JP' : $from{$set};
    my @entries = @{$groups{$set}};
    my @whole = iconv_lines($from, map { $_->[1] } @entries);
    my @tail = iconv_lines($from, map { $_->[2] } @entries);
    for my $k (0 .. $#entries) {
        my $refused = $whole[$k] eq '' || $whole[$k] eq $tail[$k];
        $result{$entries[$k][0]} = $refused ? '-' : unpack('H*', $whole[$k]);
    }
}
print "$_ $result{$_}\n" for @codes;
