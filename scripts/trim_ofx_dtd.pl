#!/usr/bin/perl
# Writes OUT: the OFX DTD IN cut down to what a bank or card statement can hold, for the
# library to read faster. Content models are kept as they are; only the declarations of
# elements no statement reaches are left out, so a file that uses one of them meets an
# undefined element and is read again with IN itself.
#   trim_ofx_dtd.pl IN OUT
use strict;
use warnings;

die "usage: $0 IN OUT\n" unless @ARGV == 2;
my ($in, $out) = @ARGV;

# The message sets and the transactions a statement is made of; the other sets and
# transactions are left out with all that only they reach.
my %kept_sets = map { $_ => 1 } qw(SIGNONMSGSRSV1 SIGNONMSGSRSV2 BANKMSGSRSV1 BANKMSGSRSV2
                                   CREDITCARDMSGSRSV1 CREDITCARDMSGSRSV2);
my %kept_transactions = map { $_ => 1 } qw(SONRS STMTTRNRS CCSTMTTRNRS);

sub left_out {
  my ($name) = @_;
  return !$kept_sets{$name} if $name =~ /MSGSR[QS]V\d+$/;
  return !$kept_transactions{$name} if $name =~ /(TRN|SYNC)R[QS]$/;
  return 0;
}

open my $fh, '<', $in or die "$in: $!\n";
my $dtd = do { local $/; <$fh> };
close $fh;

$dtd =~ s/<!--.*?-->//gs;    # comment declarations
$dtd =~ /^\s*(<!DOCTYPE\s+\w+\s*\[)(.*)(\]>\s*)$/s or die "$in: not a DOCTYPE with an internal subset\n";
my ($head, $subset, $tail) = ($1, $2, $3);

# The declarations in order: each from "<!" to the first ">" outside a quoted literal.
my @declarations;
while ($subset =~ /\G\s*(<!(?:[^>"']|"[^"]*"|'[^']*')*>)/gc) { push @declarations, $1; }
$subset =~ /\G\s*$/gc or die "$in: a declaration this script cannot read\n";

my (%entity, %model, %declaring);
for my $i (0 .. $#declarations) {
  my $d = $declarations[$i];
  if ($d =~ /^<!ENTITY\s+%\s+([\w.-]+)\s+"([^"]*)"/s) {
    $entity{$1} = $2;
  } elsif ($d =~ /^<!ELEMENT\s+(\([^)]*\)|[\w.-]+)\s+[-oO]\s+[-oO]\s+(.*)>$/s) {
    my ($names, $content) = ($1, $2);
    for my $name ($names =~ /([\w.-]+)/g) {
      $model{$name} = $content;
      $declaring{$name} = $i;
    }
  } elsif ($d !~ /^<!ENTITY/) {
    die "$in: a declaration this script does not know: " . substr($d, 0, 60) . "\n";
  }
}

sub expanded {
  my ($text, $depth) = @_;
  die "$in: parameter entities nested too deep\n" if $depth > 20;
  $text =~ s/%([\w.-]+);?/exists $entity{$1} ? expanded($entity{$1}, $depth + 1) : die "$in: %$1 undefined\n"/ge;
  return $text;
}

# Every element reached from OFX through the ones kept.
my %reached;
my @pending = ('OFX');
while (my $name = shift @pending) {
  next if $reached{$name} || !exists $model{$name} || left_out($name);
  $reached{$name} = 1;
  my $content = expanded($model{$name}, 0);
  $content =~ s/#\w+//g;    # #PCDATA and its kind
  push @pending, grep { !/^(EMPTY|ANY|CDATA|RCDATA)$/ } $content =~ /([A-Za-z][\w.-]*)/g;
}
die "$in: no OFX element\n" unless $reached{'OFX'};

my %wanted = map { $declaring{$_} => 1 } keys %reached;
open my $to, '>', "$out.part" or die "$out: $!\n";
print $to "$head\n";
for my $i (0 .. $#declarations) {
  my $d = $declarations[$i];
  print $to "$d\n" if $d =~ /^<!ENTITY/ || $wanted{$i};
}
print $to $tail;
close $to or die "$out: $!\n";
rename "$out.part", $out or die "$out: $!\n";
