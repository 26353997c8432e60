#!/usr/bin/perl
# GNU iconv's verdict on codes of a Shift_JIS-like encoding: reads codes in
# hex, one per line in the first column ("XX" or "XXYY"), and prints for
# each "CODE UTF8HEX" or "CODE -" where iconv refuses it.
#
#   perl iconv-codes.pl ENCODING FOLDER < codes
#
# A run of iconv per code would take minutes, so each code is put on a line
# of its own and all lines go through `iconv -c`, which drops the bytes it
# cannot convert and goes on. What a refused code leaves behind is what
# its second byte alone becomes (or nothing), so the second bytes alone go
# through `iconv -c` too: a pair that comes out like its second byte alone,
# or as nothing, is refused. The pairs found good are then converted
# together once more without -c, which must succeed and give the same.
# A line end cannot be a second byte, and iconv never joins it to a byte
# before it, so every code keeps its line.
use strict;
use warnings;

my ($encoding, $folder) = @ARGV;
die "usage: iconv-codes.pl ENCODING FOLDER < codes\n" unless defined $folder;

# The lines iconv makes of the given byte strings, each on a line of its
# own; with $strict, dies unless iconv takes all of them.
sub iconv_lines {
    my ($strict, @inputs) = @_;
    my $in = "$folder/iconv-in.bin";
    open(my $out, '>:raw', $in) or die "cannot write $in: $!\n";
    print $out map { "$_\n" } @inputs;
    close $out;
    my $flag = $strict ? '' : '-c';
    my $converted = `iconv $flag -f '$encoding' -t UTF-8 '$in' 2>'$folder/iconv-err.txt'`;
    if ($strict && $? != 0) {
        die "iconv refused codes it had converted one by one: " . `cat '$folder/iconv-err.txt'`;
    }
    my @lines = split /\n/, $converted, -1;
    pop @lines; # after the last line end
    die "iconv gave " . scalar(@lines) . " lines for " . scalar(@inputs) . "\n" unless @lines == @inputs;
    return @lines;
}

my @codes = map { (split)[0] } grep { /\S/ } <STDIN>;
my @bytes = map { pack('H*', $_) } @codes;
my %result;

# Single bytes: dropped or not. A line end stands for itself in every such
# encoding and cannot be put on a line of its own.
my @single = grep { length($bytes[$_]) == 1 && $bytes[$_] ne "\n" } 0 .. $#codes;
my @single_out = iconv_lines(0, map { $bytes[$_] } @single);
for my $k (0 .. $#single) {
    $result{$codes[$single[$k]]} = $single_out[$k] eq '' ? '-' : unpack('H*', $single_out[$k]);
}
for my $i (grep { $bytes[$_] eq "\n" } 0 .. $#codes) {
    $result{$codes[$i]} = '0a';
}

my @pairs = grep { length($bytes[$_]) == 2 } 0 .. $#codes;
my @pair_out = iconv_lines(0, map { $bytes[$_] } @pairs);
my @trail_out = iconv_lines(0, map { substr($bytes[$_], 1, 1) } @pairs);
my @good;
for my $k (0 .. $#pairs) {
    my $refused = $pair_out[$k] eq '' || $pair_out[$k] eq $trail_out[$k];
    $result{$codes[$pairs[$k]]} = $refused ? '-' : unpack('H*', $pair_out[$k]);
    push @good, $k unless $refused;
}
my @checked = iconv_lines(1, map { $bytes[$pairs[$_]] } @good);
for my $g (0 .. $#good) {
    die "iconv converts $codes[$pairs[$good[$g]]] differently alone and among others\n"
        unless $checked[$g] eq $pair_out[$good[$g]];
}

print "$_ $result{$_}\n" for @codes;
