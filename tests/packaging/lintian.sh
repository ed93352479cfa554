#!/usr/bin/env bash
# lintian --pedantic finds nothing to warn of in the Debian package, neither
# an error nor a warning, at any level up to pedantic. The one thing it may
# say is malformed-contact, and only of a package built with no maintainer's
# address (KITSORA_PACKAGE_CONTACT), as make debs builds them: given
# CONTACT, this machine's package is made again in a build of its own with
# that address, as make package makes it (platforms/linux/build), and
# lintian must find nothing at all.
#   lintian.sh SOURCE WORK FOLDER-OF-THE-DEB|- [CONTACT]
set -euo pipefail
source=$1 work=$2 deb=$(echo "$3"/*.deb) contact=${4:-}
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
if [ -n "$contact" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  if ! "$source/platforms/linux/build" debian --host --tree "$work/build" 2 \
    "-DKITSORA_PACKAGE_CONTACT=$contact" >"$work/build.log" 2>&1; then
    tail -n 30 "$work/build.log"
    # Where the architecture's compiler or C library cannot be had, no
    # package can be made.
    grep -q '^platforms/linux/build: missing ' "$work/build.log" && exit 77
    exit 1
  fi
  deb=$(echo "$work"/build/packages/*.deb)
fi
[ -f "$deb" ] || { echo "no Debian package $deb"; exit 1; }
# lintian warns that it runs as root; that is the machine, not the package.
said=$(lintian --pedantic --display-level '>=pedantic' --tag-display-limit 0 "$deb" 2>&1 |
  grep -v '^running with root privileges' || true)
if [ -z "$contact" ]; then
  said=$(grep -v '^E: kitsora-simulator: malformed-contact Maintainer ' <<<"$said" || true)
fi
# The texts of the earliest releases are spelt as they were: lintian's
# spelling check on the programs, an I, is the game's own writing.
said=$(grep -v '^I: kitsora-simulator: spelling-error-in-binary ' <<<"$said" || true)
if [ -n "$said" ]; then
  echo "lintian --pedantic on $(basename "$deb"):"; echo "$said"; exit 1
fi
echo "lintian --pedantic finds nothing in $(basename "$deb")"
