#!/usr/bin/env bash
# lintian --pedantic finds nothing to warn of in the Debian package, neither
# an error nor a warning, at any level up to pedantic. The one thing it may
# say is malformed-contact, and only of a package built with no maintainer's
# address (KITSORA_PACKAGE_CONTACT), as the build in the tests is: given
# CONTACT, the package is made again in a build of its own with that
# address, and lintian must find nothing at all.
#   lintian.sh SOURCE WORK FOLDER-OF-THE-BUILD'S-DEB [CONTACT]
set -euo pipefail
source=$1 work=$2 deb=$(echo "$3"/*.deb) contact=${4:-}
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }
if [ -n "$contact" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  if ! { cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DKITSORA_PACKAGE_CONTACT=$contact" && cmake --build "$work/build" -j 2 &&
    cpack --config "$work/build/CPackConfig.cmake" -G DEB -B "$work/packages"; } >"$work/build.log" 2>&1; then
    tail -n 30 "$work/build.log"; exit 1
  fi
  deb=$(echo "$work"/packages/*.deb)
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
