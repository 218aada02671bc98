#!/bin/bash
# Builds the Debian package from a copy of the files git knows (tracked, or new and not
# ignored), so that no build folder of the checkout goes in, and leaves it in DIST.
set -eu
dist=$(realpath -m "${1:-dist}")
top=$(git rev-parse --show-toplevel)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/coinwick"
cd "$top"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$work/coinwick"
(cd "$work/coinwick" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -40 "$work/build.log"; exit 1; }
mkdir -p "$dist"
rm -f "$dist"/coinwick_*.deb "$dist"/coinwick-dbgsym_*.deb "$dist"/coinwick_*.buildinfo \
  "$dist"/coinwick_*.changes
cp "$work"/coinwick_*.deb "$work"/coinwick_*.buildinfo "$work"/coinwick_*.changes "$dist"/
cp "$work"/coinwick-dbgsym_*.deb "$dist"/ 2>/dev/null || true
ls "$dist"/coinwick_*.deb
