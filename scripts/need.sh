#!/bin/sh
# Installs the Debian packages named on the command line that are missing,
# or says exactly what to install when not run as root.
missing=""
for pkg in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $pkg"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  exit $?
fi
echo "Coinwick needs these Debian packages:$missing" >&2
echo "Install them with:  sudo apt-get install$missing" >&2
exit 1
