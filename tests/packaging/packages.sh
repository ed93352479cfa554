#!/usr/bin/env bash
# Builds the Debian package (DEB) or the binary tarball (TGZ) afresh and
# lists it: exactly the installed programs, the two manual pages, a link to
# the game's page for each release, and the copyright notice; for the
# Debian package also the fields of its control file, and that its programs
# run.
set -euo pipefail
generator=$1 cpack=$2 build=$3 work=$4 page=$5
shift 5
if [ "$generator" = DEB ]; then
  command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed"; exit 77; }
fi

rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G "$generator" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi

# What the package must hold, as "mode path" or "mode path -> target".
man=share/man/man6
{
  for program in "$@"; do
    echo "-rwxr-xr-x games/$program"
    case $program in
    kitsora-simulator | farewell) echo "-rw-r--r-- $man/$program.6.gz" ;;
    *) echo "lrwxrwxrwx $man/$program.6.gz -> kitsora-simulator.6.gz" ;;
    esac
  done
  echo "-rw-r--r-- share/doc/kitsora-simulator/copyright"
} | sort >"$work/expected"

failed=0
if [ "$generator" = DEB ]; then
  deb=$(echo "$work"/*.deb)
  dpkg-deb --contents "$deb" >"$work/listing"
  # Everything in it belongs to root.
  if awk '$2 != "root/root"' "$work/listing" | grep .; then
    echo "files above are not owned by root"; failed=1
  fi
  top=./usr/
else
  tar -tvzf "$work"/*.tar.gz >"$work/listing"
  top=$(head -n 1 "$work/listing" | awk '{print $6}' | cut -d/ -f1)/
fi
awk '$1 !~ /^d/ {$2 = $3 = $4 = $5 = ""; print}' "$work/listing" |
  sed -e 's/  */ /g' -e "s| ${top}| |" | sort >"$work/found"
if ! diff -u "$work/expected" "$work/found"; then
  echo "the $generator package does not hold what it should (- missing, + unexpected)"; failed=1
fi

if [ "$generator" = DEB ]; then
  field() { dpkg-deb --field "$deb" "$1"; }
  expect() {
    if [ "$(field "$1")" != "$2" ]; then
      echo "$1 is '$(field "$1")', not '$2'"; failed=1
    fi
  }
  expect Package kitsora-simulator
  expect Section games
  expect Priority optional
  expect Architecture "$(dpkg --print-architecture)"
  expect Homepage "$page"
  for name in Version Maintainer Depends; do
    [ -n "$(field "$name")" ] || { echo "$name is empty"; failed=1; }
  done
  # The stripped programs as the package unpacks them still start and end.
  dpkg-deb --extract "$deb" "$work/unpacked"
  for program in "$@"; do
    if ! "$work/unpacked/usr/games/$program" </dev/null >"$work/shown"; then
      echo "$program from the package did not end well on closed input"; failed=1
    elif [ ! -s "$work/shown" ]; then
      echo "$program from the package showed nothing"; failed=1
    fi
  done
  description=$(field Description)
  if [ -z "$(head -n 1 <<<"$description")" ] || [ "$(wc -l <<<"$description")" -lt 3 ]; then
    echo "the description lacks its summary or its long text:"; echo "$description"; failed=1
  fi
fi
exit $failed
