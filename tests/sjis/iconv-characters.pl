#!/usr/bin/perl
# GNU iconv's verdict on characters written in code page 932: reads
# characters as hex numbers, one per line in the first column ("XXXX"),
# and prints for each "XXXX CP932HEX", or "XXXX -" where `iconv -t CP932`
# refuses it.
#
#   perl iconv-characters.pl FOLDER < characters
#
# A run of iconv per character would take minutes, so each character is put
# on a line of its own and all lines go through `iconv -c`, which drops what
# it cannot convert and goes on: a refused character leaves an empty line.
# No code of code page 932 holds a line end's byte, so every character
# keeps its line. The characters found good are then converted together
# once more without -c, which must succeed and give the same.
use strict;
use warnings;

my ($folder) = @ARGV;
die "usage: iconv-characters.pl FOLDER < characters\n" unless defined $folder;

# The lines iconv makes of the given characters, each on a line of its own;
# with $strict, dies unless iconv takes all of them.
sub iconv_lines {
    my ($strict, @characters) = @_;
    my $in = "$folder/iconv-in.txt";
    open(my $out, '>:raw', $in) or die "cannot write $in: $!\n";
    for my $character (@characters) {
        my $text = chr($character);
        utf8::encode($text);
        print $out "$text\n";
    }
    close $out;
    my $flag = $strict ? '' : '-c';
    my $converted = `iconv $flag -f UTF-8 -t CP932 '$in' 2>'$folder/iconv-err.txt'`;
    if ($strict && $? != 0) {
        die "iconv refused characters it had converted one by one: " . `cat '$folder/iconv-err.txt'`;
    }
    my @lines = split /\n/, $converted, -1;
    pop @lines; # after the last line end
    die "iconv gave " . scalar(@lines) . " lines for " . scalar(@characters) . "\n"
        unless @lines == @characters;
    return @lines;
}

my @numbers = map { (split)[0] } grep { /\S/ } <STDIN>;
# A line end cannot be put on a line of its own: it stands for itself.
my @characters = grep { $_ != 0x0A } map { hex } @numbers;
my @lines = iconv_lines(0, @characters);
my %result = ('000A' => '0a');
my @good;
for my $k (0 .. $#characters) {
    $result{sprintf('%04X', $characters[$k])} = $lines[$k] eq '' ? '-' : unpack('H*', $lines[$k]);
    push @good, $k unless $lines[$k] eq '';
}
my @checked = iconv_lines(1, map { $characters[$_] } @good);
for my $g (0 .. $#good) {
    die sprintf("iconv converts %04X differently alone and among others\n", $characters[$good[$g]])
        unless $checked[$g] eq $lines[$good[$g]];
}

print "$_ $result{$_}\n" for @numbers;
