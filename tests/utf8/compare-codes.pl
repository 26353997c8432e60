#!/usr/bin/perl
# Where two listings of codes ("CODE UTF8HEX" or "CODE -", in the same
# order) differ, one line each:
#   CODE A B                both take the code, as different characters
#   FIRST..LAST only NAME   runs of codes, in listing order, that only one
#                           listing takes
#
#   perl compare-codes.pl A-NAME A-LISTING B-NAME B-LISTING
use strict;
use warnings;

my ($a_name, $a_file, $b_name, $b_file) = @ARGV;
die "usage: compare-codes.pl A-NAME A-LISTING B-NAME B-LISTING\n" unless defined $b_file;

sub listing {
    my ($file) = @_;
    open(my $in, '<', $file) or die "cannot read $file: $!\n";
    return map { [split] } grep { /\S/ } <$in>;
}
my @a = listing($a_file);
my @b = listing($b_file);
die "the listings hold different codes\n" unless join(' ', map { $_->[0] } @a) eq join(' ', map { $_->[0] } @b);

my ($run_kind, $run_first, $run_last) = ('', '', '');
sub end_run {
    print "$run_first..$run_last only $run_kind\n" if $run_kind ne '';
    $run_kind = '';
}
for my $i (0 .. $#a) {
    my ($code, $in_a, $in_b) = ($a[$i][0], $a[$i][1], $b[$i][1]);
    my $kind = $in_a eq $in_b ? '' : $in_b eq '-' ? $a_name : $in_a eq '-' ? $b_name : 'both';
    if ($kind eq $a_name || $kind eq $b_name) {
        if ($kind eq $run_kind) {
            $run_last = $code;
            next;
        }
        end_run();
        ($run_kind, $run_first, $run_last) = ($kind, $code, $code);
        next;
    }
    end_run();
    print "$code $in_a $in_b\n" if $kind eq 'both';
}
end_run();
