#!/usr/bin/env bash
# Lists this machine's Debian package (DEB) or static tarball (TGZ), as
# platforms/linux/build makes it: exactly the installed programs, the two
# manual pages, a link to the game's page for each release, the copyright
# notice and the changelog, the desktop's menu entry with its icons and the
# software centres' entry; the tarball a README, musl's copyright notice and
# its install and uninstall scripts besides, the Debian package its answers
# to lintian. The menu entry starts the game by its full path where the
# package puts it: /usr/games from the Debian package, /usr/local/games,
# where the tarball's ./install puts it as root, from the tarball.
# The tarball's README fits 78 columns. For the Debian package also the
# fields of its control file, that it installs within its limit, and that
# its programs are hardened and run.
#   packages.sh DEB|TGZ PACKAGE WORK PAGE APPSTREAM-ID LIMIT-KB PROGRAM...
# Skipped (77) where the package is not built, or dpkg-deb is missing.
set -euo pipefail
generator=$1 package=$2 work=$3 page=$4 id=$5 limit=$6
shift 6
[ -f "$package" ] || { echo "$package is not built (make package, make debs, make linux)"; exit 77; }
if [ "$generator" = DEB ]; then
  command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not installed"; exit 77; }
fi

rm -rf "$work"
mkdir -p "$work"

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
  [ "$generator" = DEB ] || echo "-rw-r--r-- share/doc/kitsora-simulator/musl-copyright"
  echo "-rw-r--r-- share/doc/kitsora-simulator/changelog.gz"
  echo "-rw-r--r-- share/applications/$id.desktop"
  echo "-rw-r--r-- share/metainfo/$id.metainfo.xml"
  echo "-rw-r--r-- share/icons/hicolor/scalable/apps/kitsora-simulator.svg"
  for size in 16 22 24 32 48 64 128 192 256 512; do
    echo "-rw-r--r-- share/icons/hicolor/${size}x$size/apps/kitsora-simulator.png"
  done
  if [ "$generator" = DEB ]; then
    echo "-rw-r--r-- share/lintian/overrides/kitsora-simulator"
  else
    echo "-rw-r--r-- ../README"
    echo "-rwxr-xr-x ../install"
    echo "-rwxr-xr-x ../uninstall"
    echo "-rw-r--r-- ../records.sh"
  fi
} | sort >"$work/expected"

failed=0
if [ "$generator" = DEB ]; then
  deb=$package
  dpkg-deb --contents "$deb" >"$work/listing"
  # Everything in it belongs to root.
  if awk '$2 != "root/root"' "$work/listing" | grep .; then
    echo "files above are not owned by root"; failed=1
  fi
  top=./usr/
else
  tar -tvzf "$package" >"$work/listing"
  top=$(head -n 1 "$work/listing" | awk '{print $6}' | cut -d/ -f1)/
fi
# A link's mode means nothing, and the tarball's packing (GNU tar's
# --mode=go-w) gives it one of its own.
awk '$1 !~ /^d/ {$2 = $3 = $4 = $5 = ""; print}' "$work/listing" |
  sed -E -e 's/  */ /g' -e 's/^l[rwx-]{9} /lrwxrwxrwx /' \
    -e "s# ${top}(README|install|uninstall|records\.sh)\$# ../\1#" -e "s| ${top}| |" |
  sort >"$work/found"
if ! diff -u "$work/expected" "$work/found"; then
  echo "the $generator package does not hold what it should (- missing, + unexpected)"; failed=1
fi

entry=share/applications/$id.desktop
if [ "$generator" = DEB ]; then
  wanted=Exec=/usr/games/kitsora-simulator
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "$top$entry" >"$work/entry"
else
  wanted=Exec=/usr/local/games/kitsora-simulator
  tar -xzOf "$package" "$top$entry" >"$work/entry"
fi
if ! grep -qx "$wanted" "$work/entry"; then
  echo "the $generator package's menu entry does not say $wanted:"; grep '^Exec' "$work/entry"; failed=1
fi

# The tarball's README reads in an 80-column terminal, with room to spare.
if [ "$generator" = TGZ ]; then
  tar -xzOf "$package" "${top}README" >"$work/README"
  if awk 'length > 78 || /[[:blank:]]$/ {print FILENAME ":" FNR ": " $0; bad = 1} END {exit !bad}' \
    "$work/README"; then
    echo "the README lines above are wider than 78 columns or end in a blank"; failed=1
  fi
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
  # Each library once, the C library among them.
  depends=$(field Depends | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//')
  if [ -n "$(sort <<<"$depends" | uniq -d)" ] || ! grep -qx libc6 <<<"$depends"; then
    echo "Depends does not name libc6 once, or names a library twice: $(field Depends)"; failed=1
  fi
  size=$(field Installed-Size)
  if [ "$size" -gt "$limit" ]; then
    echo "the package installs $size KB, more than its limit of $limit KB"; failed=1
  fi
  # The stripped programs as the package unpacks them still start and end.
  dpkg-deb --extract "$deb" "$work/unpacked"
  for program in "$@"; do
    file=$work/unpacked/usr/games/$program
    # Bound at start, with its relocations read-only then, as Debian builds
    # programs, and with no .comment of the compiler's.
    if ! readelf -d "$file" | grep -q 'FLAGS.*BIND_NOW'; then
      echo "$program is not bound at start (-z now)"; failed=1
    fi
    if ! readelf -lW "$file" | grep -q GNU_RELRO; then
      echo "$program has no read-only relocations (-z relro)"; failed=1
    fi
    if readelf -SW "$file" | grep -q '\.comment'; then
      echo "$program has a .comment section"; failed=1
    fi
    if ! "$file" </dev/null >"$work/shown"; then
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
