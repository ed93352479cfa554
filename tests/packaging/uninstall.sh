#!/usr/bin/env bash
# make install and make uninstall, as the Makefile runs them, in a scratch
# tree: an install staged with DESTDIR puts its files there alone, and the
# uninstall with the same PREFIX and DESTDIR takes exactly those away. Files
# of the same names outside DESTDIR (where the prefix itself is, as on the
# live system), another install of the same PREFIX in another DESTDIR, a
# file beside the game's that is not the game's, and a file changed since
# the install, are all left as they are.
#   uninstall.sh SOURCE BUILD WORK
set -euo pipefail
source=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
export KITSORA_INSTALL_RECORDS=$work/records
live=$work/live stage=$work/stage other=$work/other
install() { "$source/package/install" "$build" "$1" "$live" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }; }
uninstall() { "$source/package/uninstall" "$build" "$1" "$live"; }
listing() { (cd "$1" && find . ! -type d | sort); }
failed=0

# The live system's own copies, which no uninstall of a stage may touch.
mkdir -p "$live/games" "$live/share/man/man6"
echo "the live system's game" >"$live/games/kitsora-simulator"
echo "the live system's page" >"$live/share/man/man6/farewell.6.gz"
before=$(cd "$live" && sha256sum games/kitsora-simulator share/man/man6/farewell.6.gz)

install "$stage"
install "$other"
installed=$(listing "$stage")
# The stage holds the game below the prefix, and every file is recorded.
if [ "$(listing "$stage$live" | wc -l)" -lt 20 ] || [ "$(listing "$stage$live" | sed "s|^\\./|.$live/|")" != "$installed" ]; then
  echo "the stage does not hold the game below $live:"; echo "$installed"; failed=1
fi
recorded=$(cut -f3 "$KITSORA_INSTALL_RECORDS"/*stage* | sed "s|^$stage/|./|" | sort)
if [ "$recorded" != "$installed" ]; then
  echo "the record is not what the install put:"; diff <(echo "$recorded") <(echo "$installed") || true; failed=1
fi
echo "not the game's" >"$stage$live/games/kitsora-simulator-notes"

uninstall "$stage" >"$work/said"
left=$(listing "$stage")
if [ "$left" != "./${live#/}/games/kitsora-simulator-notes" ]; then
  echo "after make uninstall the stage holds, besides the file that is not the game's:"
  echo "$left"; failed=1
fi
[ ! -e "$stage$live/share/doc/kitsora-simulator" ] || { echo "the game's notes folder is left"; failed=1; }
if [ "$(cd "$live" && sha256sum games/kitsora-simulator share/man/man6/farewell.6.gz)" != "$before" ] ||
  [ "$(listing "$live")" != "$(printf './games/kitsora-simulator\n./share/man/man6/farewell.6.gz')" ]; then
  echo "make uninstall of the stage changed the live tree outside it:"; listing "$live"; failed=1
fi
if [ "$(listing "$other")" != "$installed" ]; then
  echo "make uninstall of one stage changed the install in another"; failed=1
fi

# Once taken away, there is nothing more to take away.
if uninstall "$stage" 2>"$work/said"; then
  echo "a second make uninstall did not fail"; failed=1
elif ! grep -q 'nothing is recorded as installed' "$work/said"; then
  echo "a second make uninstall does not say why it fails:"; cat "$work/said"; failed=1
fi

# A file changed since the install stays, and is named.
echo "edited" >>"$other$live/share/doc/kitsora-simulator/copyright"
uninstall "$other" >"$work/said"
if [ "$(listing "$other")" != "./${live#/}/share/doc/kitsora-simulator/copyright" ]; then
  echo "after the uninstall of a changed install, the tree holds:"; listing "$other"; failed=1
fi
grep -q "left alone, changed since it was installed: $other$live/share/doc/kitsora-simulator/copyright" \
  "$work/said" || { echo "the changed file is not named:"; cat "$work/said"; failed=1; }
exit $failed
