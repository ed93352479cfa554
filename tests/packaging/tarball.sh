#!/usr/bin/env bash
# The Linux tarball installed and taken away again as its README says, from
# the folder it unpacks into: ./install and ./uninstall with no PREFIX, as
# root (into /usr/local, a scratch folder mounted over it in a mount
# namespace of the test's own) and as a user (into ~/.local of a scratch
# home folder laid out as a new account's, as nobody when the test is root).
# Installed, the programs are on the PATH of a user's login shell, man -w
# finds their pages with that PATH, the menu entry's Exec names the
# installed game by its full path, and the game plays from the PATH; the
# record names every file, link and folder that the install added, and no
# other, and a second install changes nothing. Taken away, the prefix holds
# what it held before: a file and an empty folder that were there stay, and
# so do an installed file edited since and a file put into a folder that the
# install made, each named; the home folder is as it was outside the prefix.
#   tarball.sh TARBALL WORK
# Skipped (77) where the tarball is not built, man-db is not installed, or
# the test is root without setpriv. Not root, it installs as itself alone,
# and says so; without a mount namespace, it leaves out the install as root.
#   tarball.sh --case TREE PREFIX PROGRAMS HOME LOGS [VIEWER...]
# is one install and uninstall of the unpacked TREE by whoever runs it,
# which is to put the programs into PREFIX/PROGRAMS; VIEWER runs the login
# shell, as the user who plays.
set -euo pipefail

play_case() {
  local tree=$1 prefix=$2 programs=$3 home=$4 logs=$5
  shift 5
  local viewer=("$@") failed=0
  local said=$logs/said shown=$logs/shown record=$prefix/share/kitsora-simulator/installed
  local edited=$prefix/share/doc/kitsora-simulator/copyright stray=$prefix/share/man/man6/notes
  listing() { (cd "$prefix" && find . -printf '%y %p\n' | LC_ALL=C sort); }
  outside() { find "$home" -path "$prefix" -prune -o -printf '%y %p\n' | LC_ALL=C sort; }
  run() { (cd "$tree" && env -i HOME="$home" PATH=/usr/bin:/bin "$@") >"$said" 2>&1 || { cat "$said"; echo "$* failed"; return 1; }; }
  login() { ${viewer[@]+"${viewer[@]}"} env -i HOME="$home" TERM=dumb bash -lc "$1"; }

  mkdir -p "$prefix/share/applications" "$prefix/$programs"
  echo "not the game's" >"$prefix/$programs/tool"
  local before home_before
  before=$(listing)
  home_before=$(outside)

  run ./install || return 1
  local after
  after=$(listing)
  [ -f "$record" ] || { cat "$said"; echo "no record at $record"; return 1; }
  for program in "$tree"/games/*; do
    [ -x "$prefix/$programs/${program##*/}" ] || { echo "${program##*/} is not in $prefix/$programs"; failed=1; }
  done
  local found
  found=$(login 'command -v kitsora-simulator' || true)
  if [ "$found" != "$prefix/$programs/kitsora-simulator" ]; then
    echo "a login shell's PATH finds kitsora-simulator at '$found', not in $prefix/$programs:"
    # shellcheck disable=SC2016 # the login shell's own PATH
    login 'echo "$PATH"'; failed=1
  fi
  # A release's name is a link to the game's page, which man -w names.
  while read -r name page; do
    found=$(login "man -w $name" 2>&1 || true)
    if [ "$found" != "$prefix/share/man/man6/$page.6.gz" ]; then
      echo "man -w $name with a login shell's PATH says '$found', not $page.6.gz in $prefix"; failed=1
    fi
  done <<'EOF'
kitsora-simulator      kitsora-simulator
kitsora-simulator-pa21 kitsora-simulator
farewell               farewell
EOF
  local exec
  exec=$(sed -n 's/^Exec=//p' "$prefix"/share/applications/*.desktop)
  if [ "$exec" != "$prefix/$programs/kitsora-simulator" ] || [ ! -x "$exec" ]; then
    echo "the menu entry's Exec is '$exec', not the installed $prefix/$programs/kitsora-simulator"; failed=1
  fi
  # The title screen's menu, and Exit Game's thanks.
  login 'printf "3\n" | kitsora-simulator' >"$shown" 2>&1 || true
  if ! grep -q -F '| 3. Exit Game' "$shown" || ! grep -q -F 'Thanks for playing!' "$shown"; then
    echo "kitsora-simulator from the PATH did not show the title and end at Exit Game:"
    head -c 2000 "$shown"; failed=1
  fi
  # What the install added, the record aside, is what the record names.
  local added recorded
  added=$(comm -13 <(echo "$before") <(echo "$after") | grep -v -x -F "f .${record#"$prefix"}")
  recorded=$(awk -F '\t' -v cut="${#prefix}" 'NR > 1 {
      print ($1 == "folder" ? "d" : $1 == "link" ? "l" : "f") " ." substr($3, cut + 1) }' "$record" |
    LC_ALL=C sort)
  if [ "$recorded" != "$added" ]; then
    echo "the record is not what the install added (< recorded, > added):"
    diff <(echo "$recorded") <(echo "$added") || true; failed=1
  fi
  run ./install || return 1
  [ "$(listing)" = "$after" ] || { echo "a second ./install changed the prefix"; failed=1; }

  echo "edited" >>"$edited"
  echo "the user's" >"$stray"
  run ./uninstall || return 1
  # What was there, and the two files left, with the folders they are in.
  local expected
  expected=$(
    echo "$before"
    for file in "$edited" "$stray"; do
      echo "f .${file#"$prefix"}"
      folder=$(dirname "$file")
      while [ "$folder" != "$prefix" ]; do
        echo "d .${folder#"$prefix"}"
        folder=$(dirname "$folder")
      done
    done
  )
  expected=$(echo "$expected" | LC_ALL=C sort -u)
  if [ "$(listing)" != "$expected" ]; then
    echo "after ./uninstall the prefix is not as it was with the two files left (< left, > expected):"
    diff <(listing) <(echo "$expected") || true; failed=1
  fi
  for file in "$edited" "$stray"; do
    grep -q -F ": $file" "$said" || { echo "./uninstall does not name $file:"; cat "$said"; failed=1; }
  done
  [ "$(outside)" = "$home_before" ] || { echo "the home folder changed outside $prefix:"; outside; failed=1; }
  return $failed
}

if [ "${1:-}" = --case ]; then
  shift
  play_case "$@"
  exit
fi

tarball=$1 work=$2
[ -f "$tarball" ] || { echo "$tarball is not built"; exit 77; }
# man-db, whose man finds the pages beside each folder of the PATH.
if ! command -v mandb >/dev/null || ! command -v man >/dev/null; then
  echo "man-db is not installed"; exit 77
fi
rm -rf "$work"
mkdir -p "$work"
failed=0
user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv is not installed: no user to install as"; exit 77; }
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # A folder that nobody can reach, wherever the build is.
  scratch=$(mktemp -d)
  trap 'rm -rf -- "$scratch"' EXIT
  chmod 755 "$scratch"
else
  scratch=$work
  echo "not root: installed as $(id -un) alone, not as root nor as another user"
fi

# As a user, into ~/.local of a home folder laid out as a new account's.
mkdir -p "$scratch/user/home" "$scratch/user/unpacked"
[ ! -d /etc/skel ] || cp -R /etc/skel/. "$scratch/user/home/"
cp "$tarball" "$0" "$scratch/"
[ ${#user[@]} -eq 0 ] || chown -R 65534:65534 "$scratch/user"
${user[@]+"${user[@]}"} tar -xzf "$scratch/${tarball##*/}" -C "$scratch/user/unpacked"
tree=$(echo "$scratch"/user/unpacked/*)
if ! ${user[@]+"${user[@]}"} bash "$scratch/${0##*/}" --case "$tree" "$scratch/user/home/.local" bin \
  "$scratch/user/home" "$scratch/user" >"$work/user.log" 2>&1; then
  cat "$work/user.log"; echo "the install as a user failed"; failed=1
fi

# As root, into /usr/local and its games, a scratch folder mounted over it;
# a user logs in and plays.
if [ "$(id -u)" = 0 ]; then
  if unshare --mount true 2>/dev/null && [ -d /usr/local ]; then
    mkdir -p "$work/root/local" "$work/root/home" "$work/root/unpacked"
    tar -xzf "$tarball" -C "$work/root/unpacked"
    tree=$(echo "$work"/root/unpacked/*)
    # shellcheck disable=SC2016 # expanded by the shell in the namespace
    if ! unshare --mount -- sh -c 'mount --bind "$1" /usr/local && shift && exec "$@"' sh \
      "$work/root/local" bash "$0" --case "$tree" /usr/local games "$work/root/home" "$work/root" \
      "${user[@]}" >"$work/root.log" 2>&1; then
      cat "$work/root.log"; echo "the install as root failed"; failed=1
    fi
  else
    echo "no mount namespace can be made here (unshare --mount): no install as root"
  fi
fi
exit $failed
