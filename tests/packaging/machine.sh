#!/usr/bin/env bash
# One machine's download, played: every program's whole winning play (the
# table of tests/programs.cpp, as the fuzzer's seeds writes it out) shows
# exactly what this build's own program shows for it, and ends with status
# 0, under qemu-user where this machine cannot run it itself.
#   machine.sh tarball MACHINE TARBALL SEEDS BIN WORK [EMULATOR...]
# The static tarball holds every program and nothing that needs a loader,
# its README fits 78 columns, and each program plays in a root directory
# that holds only it (and the static qemu-user): nothing of this system
# reaches it.
#   machine.sh deb ARCH DEB LIBC SEEDS BIN WORK [EMULATOR...]
# The Debian package is of ARCH and depends on the C library, no newer one
# than the Debian release's libc6 unpacked in LIBC (platforms/linux/sysroot),
# and its programs play on that C library: under qemu-user -L LIBC, or,
# where this machine runs them itself, started by LIBC's own loader.
#   machine.sh root ARCH DEB RELEASE SEEDS BIN WORK
# The Debian package installed as a player installs a package downloaded
# (apt-get install ./FILE) in a fresh root of Debian RELEASE (11, 12) of
# its architecture (tests/debian-root), with no network, for everything it
# depends on must be there already; and its programs played in that root,
# on that release's C library. Only for an architecture that this machine
# runs itself; skipped (77) when not root, for the chroot, and as
# tests/debian-root skips.
set -euo pipefail
kind=$1 name=$2 file=$3
case $kind in
tarball)
  seeds=$4 bin=$5 work=$6
  shift 6
  ;;
deb)
  libc=$4 seeds=$5 bin=$6 work=$7
  shift 7
  ;;
root)
  release=$4 seeds=$5 bin=$6 work=$7
  shift 7
  ;;
*) echo "machine.sh: tarball, deb or root, not '$kind'" >&2; exit 2 ;;
esac
emulator=("$@")
[ -f "$file" ] || { echo "$file is not built (make linux debs)"; exit 77; }
if [ ${#emulator[@]} -gt 0 ] && [ ! -x "${emulator[0]}" ]; then
  echo "qemu-user is not installed: ${emulator[0]}"; exit 77
fi
if [ "$kind" = root ]; then
  [ ${#emulator[@]} -eq 0 ] || { echo "machine.sh: a Debian root is played in without qemu-user" >&2; exit 2; }
  [ "$(id -u)" = 0 ] || { echo "skipped: a chroot into a Debian root needs root"; exit 77; }
  packed=$("$(dirname "$0")/../debian-root" "$release" "$name") || exit $?
fi
rm -rf --one-file-system "$work"
mkdir -p "$work"
"$seeds" "$work/plays" >"$work/programs"
failed=0

if [ "$kind" = tarball ]; then
  # A root of one's own: chroot as root, or in a user namespace.
  if [ "$(id -u)" = 0 ]; then
    enter=(chroot)
  elif unshare -r true 2>/dev/null; then
    enter=(unshare -r chroot)
  else
    echo "neither root nor a user namespace: no root directory of the program's own"; exit 77
  fi
  tar -xzf "$file" -C "$work"
  top=$(basename "$file" .tar.gz)
  games=$work/$top/games
  if [ "$(ls "$games")" != "$(sort "$work/programs")" ]; then
    echo "$top/games holds"; ls "$games"; echo "where the game has"; sort "$work/programs"; failed=1
  fi
  # Its README reads in an 80-column terminal, the table of machines too.
  if [ ! -f "$work/$top/README" ]; then
    echo "$top has no README"; failed=1
  elif awk 'length > 78 || /[[:blank:]]$/ {print FILENAME ":" FNR ": " $0; bad = 1} END {exit !bad}' \
    "$work/$top/README"; then
    echo "the README lines above are wider than 78 columns or end in a blank"; failed=1
  fi
  for program in "$games"/*; do
    if readelf -lW "$program" | grep -q INTERP; then
      echo "$(basename "$program") asks for a loader: it is not static"; failed=1
    fi
  done
else
  architecture=$(dpkg-deb --field "$file" Architecture)
  [ "$architecture" = "$name" ] || { echo "the package is of $architecture, not $name"; failed=1; }
  depends=$(dpkg-deb --field "$file" Depends)
  needed=$(sed -En 's/^(.*, )?libc6 \(>= ([0-9][0-9.]*)\)(,.*)?$/\2/p' <<<"$depends")
  [ -n "$needed" ] || { echo "Depends names no libc6 with its version: $depends"; failed=1; }
fi
if [ "$kind" = deb ]; then
  dpkg-deb --extract "$file" "$work/unpacked"
  games=$work/unpacked/usr/games
  [ -f "$libc/DEBIAN/control" ] || { echo "no libc6 unpacked in $libc (make debs)"; exit 77; }
  libc6=$(grep '^Version: ' "$libc/DEBIAN/control" | cut -d' ' -f2)
  if [ -n "$needed" ] && ! dpkg --compare-versions "$needed" le "$libc6"; then
    echo "the package needs libc6 $needed or later, and this release has $libc6: $depends"; failed=1
  fi
  # The libraries are looked for in LIBC's folders alone: the loader would
  # otherwise read this system's cache of them, which may name another C
  # library of the architecture (/lib32 beside a 64-bit PC's).
  libraries=$(cd "$libc" && find lib usr/lib -maxdepth 1 -name '*-linux-*' -type d | sed 's|^|/|' | paste -sd:)
  if [ ${#emulator[@]} -gt 0 ]; then
    # qemu-user looks for the loader and the libraries in LIBC first.
    emulator+=(-L "$libc" -E "LD_LIBRARY_PATH=$libraries")
  else
    interpreter=$(readelf -lW "$games/$(head -n 1 "$work/programs")" |
      sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
    emulator=("$libc$interpreter" --library-path "$(sed "s|/|$libc/|; s|:/|:$libc/|g" <<<"$libraries")")
  fi
elif [ "$kind" = root ]; then
  # A copy of the fresh root, taken away at the end; its /proc and /dev are
  # mounted in a namespace that ends with apt-get, so nothing is mounted
  # under WORK when it goes.
  root=$work/root
  trap 'rm -rf --one-file-system "$root"' EXIT
  mkdir -p "$root"
  tar -C "$root" --numeric-owner -xf "$packed"
  deb=$(basename "$file")
  cp "$file" "$root/tmp/$deb"
  status=0
  unshare --mount --net --propagation private -- sh -c '
    root=$1 deb=$2
    mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" || exit 1
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends "/tmp/$deb"
  ' sh "$root" "$deb" >"$work/install.log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    echo "apt-get install ./$deb in a fresh Debian $release $name root, with no network, failed (status $status):"
    tail -n 20 "$work/install.log"
    exit 1
  fi
  installed=$(chroot "$root" dpkg-query -W -f='${Status} ${Version}' kitsora-simulator)
  [ "$installed" = "install ok installed $(dpkg-deb --field "$file" Version)" ] ||
    { echo "dpkg says of the package: $installed"; failed=1; }
  games=$root/usr/games
  if [ "$(ls "$games")" != "$(sort "$work/programs")" ]; then
    echo "/usr/games holds"; ls "$games"; echo "where the game has"; sort "$work/programs"; failed=1
  fi
fi

while read -r program; do
  play=$work/plays/$program/wholeplay
  "$bin/$program" <"$play" >"$work/$program.expected" || true
  if [ "$kind" = tarball ]; then
    root=$work/root-$program
    mkdir -p "$root"
    cp "$games/$program" "$root/"
    command=("/$program")
    if [ ${#emulator[@]} -gt 0 ]; then
      cp "${emulator[0]}" "$root/"
      command=("/$(basename "${emulator[0]}")" "${emulator[@]:1}" "/$program")
    fi
    status=0
    "${enter[@]}" "$root" "${command[@]}" <"$play" >"$work/$program.shown" 2>"$work/$program.errors" ||
      status=$?
  elif [ "$kind" = root ]; then
    status=0
    chroot "$root" "/usr/games/$program" <"$play" >"$work/$program.shown" 2>"$work/$program.errors" ||
      status=$?
  else
    status=0
    "${emulator[@]}" "$games/$program" <"$play" >"$work/$program.shown" 2>"$work/$program.errors" ||
      status=$?
  fi
  if [ "$status" != 0 ]; then
    echo "$program ended with status $status:"; head -c 2000 "$work/$program.errors"; failed=1
  elif ! cmp -s "$work/$program.expected" "$work/$program.shown"; then
    echo "$program shows other bytes than $bin/$program for its whole play:"
    cmp "$work/$program.expected" "$work/$program.shown" || true
    failed=1
  elif [ ! -s "$work/$program.shown" ]; then
    echo "$program showed nothing"; failed=1
  fi
done <"$work/programs"
[ "$failed" = 1 ] || echo "every program of $(basename "$file") plays its whole play as $bin's does${release:+, installed in a Debian $release root}"
exit $failed
