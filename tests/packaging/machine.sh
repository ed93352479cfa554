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
# The Debian package is of ARCH and depends on the C library, and its
# programs play on that architecture's C library as Debian ships it (LIBC,
# the folder it is unpacked into).
set -euo pipefail
kind=$1 name=$2 file=$3
if [ "$kind" = tarball ]; then
  seeds=$4 bin=$5 work=$6
  shift 6
else
  libc=$4 seeds=$5 bin=$6 work=$7
  shift 7
fi
emulator=("$@")
[ -f "$file" ] || { echo "$file is not built (make linux debs)"; exit 77; }
if [ ${#emulator[@]} -gt 0 ] && [ ! -x "${emulator[0]}" ]; then
  echo "qemu-user is not installed: ${emulator[0]}"; exit 77
fi
rm -rf "$work"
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
  dpkg-deb --extract "$file" "$work/unpacked"
  games=$work/unpacked/usr/games
  architecture=$(dpkg-deb --field "$file" Architecture)
  [ "$architecture" = "$name" ] || { echo "the package is of $architecture, not $name"; failed=1; }
  dpkg-deb --field "$file" Depends | grep -Eq '(^|, )libc6 \(>= [0-9.]+\)' ||
    { echo "Depends names no libc6 with its version: $(dpkg-deb --field "$file" Depends)"; failed=1; }
  # qemu-user looks for the loader and the libraries in LIBC first.
  [ ${#emulator[@]} -eq 0 ] || emulator+=(-L "$libc")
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
[ "$failed" = 1 ] || echo "every program of $(basename "$file") plays its whole play as $bin's does"
exit $failed
