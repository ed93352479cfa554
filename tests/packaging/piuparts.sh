#!/usr/bin/env bash
# One architecture's Debian package put through piuparts, as Debian puts
# its own packages through it: in a fresh root of Debian RELEASE (11, 12;
# tests/debian-root, piuparts' base tarball), with that release's archive,
# installed with what it depends on, removed and purged, and every file
# that it leaves behind, changes or takes away found; broken symlinks, and
# what adequate (where it is installed) finds in the package installed,
# fail it too. piuparts' verdict is the test's.
#   piuparts.sh ARCH DEB RELEASE WORK
# piuparts unpacks its chroots under WORK and mounts /proc, /dev/pts and
# /dev/shm in them: it runs in a mount namespace of its own, so nothing of
# that stays mounted when it ends, however it ends, and what it leaves
# under WORK is taken away. Skipped (77), saying why, where the package is
# not built, when not root, where piuparts is not installed, where Debian's
# archive cannot be reached, and as tests/debian-root skips.
set -euo pipefail
arch=$1 deb=$2 release=$3 work=$4
skip() { echo "skipped: $*"; exit 77; }
[ -f "$deb" ] || skip "$deb is not built (make debs)"
[ "$(id -u)" = 0 ] || skip "piuparts runs as root alone"
command -v piuparts >/dev/null || skip "piuparts is not installed"
command -v unshare >/dev/null || skip "unshare is not installed"
base=$("$(dirname "$0")/../debian-root" "$release" "$arch") || exit $?

rm -rf --one-file-system "$work"
mkdir -p "$work/tmp"
work=$(realpath -- "$work")
trap 'rm -rf --one-file-system "$work/tmp"' EXIT
# The release's name and the archive it came from, as the root itself has
# them.
tar -C "$work" -xzf "$base" ./usr/lib/os-release ./etc/apt/sources.list
codename=$(sed -n 's/^VERSION_CODENAME=//p' "$work/usr/lib/os-release")
mirror=$(awk '$1 == "deb" { print $2; exit }' "$work/etc/apt/sources.list")
if [ -z "$codename" ] || [ -z "$mirror" ]; then
  echo "$base names no release or no archive in its os-release and sources.list"; exit 1
fi
/usr/lib/apt/apt-helper -o APT::Sandbox::User=root download-file "$mirror/dists/$codename/InRelease" \
  "$work/InRelease" >"$work/archive.log" 2>&1 ||
  { tail -n 3 "$work/archive.log"; skip "Debian's archive cannot be reached at $mirror"; }
command -v adequate >/dev/null || echo "adequate is not installed: piuparts checks the package without it"

status=0
unshare --mount --propagation private -- piuparts \
  --basetgz "$base" --distribution "$codename" --arch "$arch" --mirror "$mirror main" \
  --no-upgrade-test --pedantic-purge-test --fail-on-broken-symlinks --fail-if-inadequate \
  --tmpdir "$work/tmp" "$deb" >"$work/piuparts.log" 2>&1 || status=$?
verdict=$(grep -E '^[0-9hms.]+ (INFO: PASS|INFO: FAIL|ERROR|WARN|FAIL)' "$work/piuparts.log" || true)
if mounted=$(grep -F " $work/" /proc/self/mountinfo); then
  echo "left mounted under $work:"; echo "$mounted"; exit 1
fi
if [ "$status" != 0 ] || ! grep -q 'INFO: PASS: All tests\.' <<<"$verdict"; then
  echo "piuparts failed $(basename "$deb") in Debian $release ($codename) $arch (status $status):"
  # From its first error on, what the commands said, without its own steps.
  sed -n '/ ERROR: /,$p' "$work/piuparts.log" | grep -v ' DEBUG: ' | head -n 60
  [ -n "$verdict" ] || tail -n 30 "$work/piuparts.log"
  echo "(the whole log: $work/piuparts.log)"
  exit 1
fi
echo "piuparts installs, removes and purges $(basename "$deb") in Debian $release ($codename) $arch:"
echo "$verdict"
