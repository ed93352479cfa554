#!/usr/bin/env bash
# make install and make uninstall, as the Makefile runs them, in a scratch
# tree: an install staged with DESTDIR puts its files there alone, and the
# uninstall with the same PREFIX and DESTDIR takes exactly those away, and
# the folders that the install made for them. Files of the same names
# outside DESTDIR (where the prefix itself is, as on the live system),
# another install of the same PREFIX in another DESTDIR, a folder that was
# there before, a file beside the game's that is not the game's, and a file
# changed since the install, are all left as they are, and the two files
# named. Each install is recorded under a name of its own that names the
# folder inside; an uninstall of another PREFIX in the same DESTDIR finds no
# record and takes nothing away; and a DESTDIR of 300 characters, longer
# than a file name may be, installs and uninstalls to leave nothing that
# the install put there.
#   uninstall.sh SOURCE BUILD WORK
set -euo pipefail
source=$1 build=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
export KITSORA_INSTALL_RECORDS=$work/records
live=$work/live stage=$work/stage other=$work/other
# make exports the DESTDIR of its command line to the recipe.
install() { DESTDIR=$1 "$source/package/installs" install "$build" "$1" "$live" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }; }
uninstall() { DESTDIR=$1 "$source/package/installs" uninstall "$build" "$1" "$live"; }
listing() { (cd "$1" && find . ! -type d | sort); }
folders() { (cd "$1" && find . -type d | sort); }
# What a record names: its files and links, or its folders.
named() { awk -F '\t' -v kind="$1" 'NR > 1 && ($1 == "folder") == (kind == "folders") { print $3 }' "$2" | sort; }
# The record that names FOLDER, DESTDIR and PREFIX together, on its first line.
record_into() { grep -l -x -F "into"$'\t'"$1" "$KITSORA_INSTALL_RECORDS"/* 2>/dev/null || true; }
failed=0

# The live system's own copies, which no uninstall of a stage may touch. The
# prefix is none of the system's, whose games go into games/: the programs
# go into bin/.
mkdir -p "$live/bin" "$live/share/man/man6"
echo "the live system's game" >"$live/bin/kitsora-simulator"
echo "the live system's page" >"$live/share/man/man6/farewell.6.gz"
before=$(cd "$live" && sha256sum bin/kitsora-simulator share/man/man6/farewell.6.gz)
# A folder of the stage's own, empty, into which the game puts its pages.
mkdir -p "$stage$live/share/man"
had=$(folders "$stage")

install "$stage"
install "$other"
installed=$(listing "$stage")
# The stage holds the game below the prefix, and every file is recorded.
if [ "$(listing "$stage$live" | wc -l)" -lt 20 ] || [ "$(listing "$stage$live" | sed "s|^\\./|.$live/|")" != "$installed" ]; then
  echo "the stage does not hold the game below $live:"; echo "$installed"; failed=1
fi
record=$(record_into "$stage$live")
if [ "$(find "$KITSORA_INSTALL_RECORDS" -type f | wc -l)" != 2 ] || [ -z "$record" ] ||
  [ "$record" = "$(record_into "$other$live")" ]; then
  echo "the two installs are not each in a record of its own that names its folder:"
  head -n 1 "$KITSORA_INSTALL_RECORDS"/*; failed=1
fi
recorded=$(named files "${record:-/dev/null}" | sed "s|^$stage/|./|")
if [ "$recorded" != "$installed" ]; then
  echo "the record is not what the install put:"; diff <(echo "$recorded") <(echo "$installed") || true; failed=1
fi
made=$(comm -13 <(echo "$had") <(folders "$stage"))
recorded=$(named folders "${record:-/dev/null}" | sed "s|^$stage/|./|")
if [ "$recorded" != "$made" ]; then
  echo "the record's folders are not those the install made:"
  diff <(echo "$recorded") <(echo "$made") || true; failed=1
fi
echo "not the game's" >"$stage$live/bin/kitsora-simulator-notes"

uninstall "$stage" >"$work/said"
left=$(listing "$stage")
if [ "$left" != "./${live#/}/bin/kitsora-simulator-notes" ]; then
  echo "after make uninstall the stage holds, besides the file that is not the game's:"
  echo "$left"; failed=1
fi
# The folders that were there, and the one of the game's that holds the file.
if [ "$(folders "$stage")" != "$(printf '%s\n' "$had" "./${live#/}/bin" | sort)" ]; then
  echo "after make uninstall the stage's folders are not those it had, and the programs' folder:"
  diff <(folders "$stage") <(printf '%s\n' "$had" "./${live#/}/bin" | sort) || true; failed=1
fi
grep -q -x -F "left alone, not put there by the game: $stage$live/bin/kitsora-simulator-notes" "$work/said" ||
  { echo "the file that is not the game's is not named:"; cat "$work/said"; failed=1; }
[ ! -e "$stage$live/share/doc/kitsora-simulator" ] || { echo "the game's notes folder is left"; failed=1; }
if [ "$(cd "$live" && sha256sum bin/kitsora-simulator share/man/man6/farewell.6.gz)" != "$before" ] ||
  [ "$(listing "$live")" != "$(printf './bin/kitsora-simulator\n./share/man/man6/farewell.6.gz')" ]; then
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

# The same DESTDIR with another PREFIX is another install, of which there is
# no record.
if "$source/package/installs" uninstall "$build" "$other" "$work/elsewhere" 2>"$work/said"; then
  echo "make uninstall of a PREFIX never installed into did not fail"; failed=1
elif ! grep -q 'nothing is recorded as installed' "$work/said" || [ "$(listing "$other")" != "$installed" ]; then
  echo "make uninstall of a PREFIX never installed into took files away, or does not say why it fails:"
  cat "$work/said"; failed=1
fi

# A file changed since the install stays, and is named.
echo "edited" >>"$other$live/share/doc/kitsora-simulator/copyright"
uninstall "$other" >"$work/said"
if [ "$(listing "$other")" != "./${live#/}/share/doc/kitsora-simulator/copyright" ]; then
  echo "after the uninstall of a changed install, the tree holds:"; listing "$other"; failed=1
fi
grep -q "left alone, changed since it was installed: $other$live/share/doc/kitsora-simulator/copyright" \
  "$work/said" || { echo "the changed file is not named:"; cat "$work/said"; failed=1; }

# A DESTDIR of 300 characters, in folders of up to 100.
deep=$work/deep
while [ ${#deep} -lt 300 ]; do
  left=$((300 - ${#deep}))
  [ "$left" -le 101 ] || left=81
  deep+=/$(head -c $((left - 1)) /dev/zero | tr '\0' d)
done
install "$deep"
if [ "$(listing "$deep")" != "$installed" ]; then
  echo "make install into a DESTDIR of ${#deep} characters did not install the game:"; listing "$deep"; failed=1
fi
record=$(record_into "$deep$live")
[ -n "$record" ] || { echo "the install into $deep$live is not recorded"; failed=1; }
cp "${record:-/dev/null}" "$work/deep.record"
uninstall "$deep" >"$work/said" || { cat "$work/said"; failed=1; }
# Nothing that the record names, file, link or folder, is left, nor the
# record; the folder that the test works in was there before.
left=$({ named files "$work/deep.record"; named folders "$work/deep.record"; } |
  while IFS= read -r path; do if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi; done)
if [ "$(named folders "$work/deep.record" | wc -l)" -lt 20 ] || [ -n "$left" ] ||
  [ -n "$(record_into "$deep$live")" ] || [ ! -d "$work" ]; then
  echo "make uninstall from a DESTDIR of ${#deep} characters left:"; echo "$left"
  record_into "$deep$live"; failed=1
fi
exit $failed
