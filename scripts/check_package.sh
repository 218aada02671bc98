#!/bin/bash
# The built package's own checks, without installing it: unpacked into a temporary root,
# its file list, its program run there on a data set made here and found through
# COINWICK_DATA from another folder, lintian, and its bash completion sourced in bash and
# asked to complete a command, an option and an account code.
set -euo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "check_package: $*" >&2
  exit 1
}

# HOME: one account HO "Household" opening at 100.00, the types FOOD and RENT, a year from
# January 2026 and two entries, in the files' own layout (text lines; 46-byte records).
make_data_set() {
  perl -e '
    my ($stem) = @ARGV;
    sub n { my $v = shift; ($v < 0 ? "" : " ") . $v . " \r\n" }
    sub t { shift() . "\r\n" }
    my @entries = (["020126", "FOOD", "*", "Groceries", -25.5], ["050126", "RENT", " ", "Rent", -400]);
    open my $cw, ">", "$stem.CW" or die;
    print $cw t(""), n(1), n(26), n(1), t("060126");
    print $cw t("11-22-33"), t("Household"), t("HO"), n(0), n(0), n(100), n(74.5), n(0), n(0),
              n(scalar @entries), map { t("") } 1 .. 8;
    print $cw n(0), n(2), t("FOOD"), t("Food"), t("RENT"), t("Rent"), n(0);
    open my $trn, ">", "$stem.TRN" or die;
    binmode $trn;
    my $blank = pack("A6A4A1A27d<", "", "", "", "", 0);
    print $trn map({ pack("A6A4A1A27d<", @$_) } @entries), $blank x (5000 - @entries);
    open my $ptr, ">", "$stem.PTR" or die;
    binmode $ptr;
    print $ptr pack("v*", (1 .. 500) x 10);
  ' "$1/$2"
}

dpkg-deb -x "$deb" "$root/pkg"
for file in usr/bin/coinwick usr/share/man/man1/coinwick.1.gz \
  usr/share/bash-completion/completions/coinwick usr/share/doc/coinwick/copyright \
  usr/share/coinwick/ofx-dtd/ofx160.dtd; do
  [ -f "$root/pkg/$file" ] || fail "the package has no /$file"
done
echo "files: the program, its manual page, its bash completion, the copyright and the OFX DTD are there"

program=$root/pkg/usr/bin/coinwick
version=$(dpkg-deb -f "$deb" Version)
[ "$("$program" --version)" = "coinwick $version" ] ||
  fail "coinwick --version says \"$("$program" --version)\", the package is $version"
echo "version: coinwick $version"

mkdir "$root/data" "$root/elsewhere"
make_data_set "$root/data" HOME
summary=$(cd "$root/elsewhere" && COINWICK_DATA=$root/data "$program" report summary HOME --format csv)
[ "$(printf '%s' "$summary" | tr -d '\r' | sed -n 2p)" = "Household,HO,11-22-33,74.50,CR" ] ||
  fail "the account summary of the data set is not the one expected: $summary"
listing=$(cd "$root/elsewhere" && COINWICK_DATA=$root/data "$program" report transactions HOME)
grep -q "Groceries.*25\.50.*74\.50" <<<"$listing" || fail "the transactions report lacks its entry: $listing"
echo "report: the data set of COINWICK_DATA reported from another folder"

completed=$(cd "$root/elsewhere" && PATH=$root/pkg/usr/bin:$PATH COINWICK_DATA=$root/data bash -c '
  source "$1"
  complete_line() {
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _coinwick
    echo "${COMPREPLY[*]}"
  }
  complete_line "coinwick rep"
  complete_line "coinwick report income HOME --acc"
  complete_line "coinwick report income HOME --account "
' bash "$root/pkg/usr/share/bash-completion/completions/coinwick")
[ "$completed" = $'report\n--account\nHO' ] || fail "the bash completion gave: $completed"
echo "completion: \"coinwick rep\" -> report, \"--acc\" -> --account, \"--account \" -> HO"

lintian --fail-on error "$deb" || fail "lintian found errors"
echo "lintian: no errors"
