#!/usr/bin/env bash
# The desktop's menu entry and the software centres' entry, as installed,
# pass desktop-file-validate and appstreamcli validate (offline); the entry
# starts the game in a terminal by its full path under PREFIX and finds its
# icon in the hicolor theme, and the AppStream entry names every program
# installed.
#   menu.sh TREE PREFIX ID PROGRAM...
set -euo pipefail
tree=$1 prefix=$2 id=$3
shift 3
desktop=$tree/share/applications/$id.desktop
metainfo=$tree/share/metainfo/$id.metainfo.xml
failed=0
ran=0
if command -v desktop-file-validate >/dev/null; then
  ran=1
  desktop-file-validate "$desktop" || { echo "desktop-file-validate fails on $desktop"; failed=1; }
fi
if command -v appstreamcli >/dev/null; then
  ran=1
  appstreamcli validate --no-net "$metainfo" || { echo "appstreamcli fails on $metainfo"; failed=1; }
fi
[ "$ran" = 1 ] || { echo "neither desktop-file-validate nor appstreamcli is installed"; exit 77; }
for line in Terminal=true "Exec=$prefix/games/kitsora-simulator" Icon=kitsora-simulator; do
  grep -qx "$line" "$desktop" || { echo "$desktop lacks $line"; failed=1; }
done
grep -q '^Categories=Game;' "$desktop" || { echo "$desktop is not in the Game category"; failed=1; }
[ -f "$tree/share/icons/hicolor/scalable/apps/kitsora-simulator.svg" ] ||
  { echo "no scalable icon"; failed=1; }
grep -q '<component type="console-application">' "$metainfo" ||
  { echo "$metainfo is not of a console application"; failed=1; }
for program in "$@"; do
  [ -x "$tree/games/$program" ] || { echo "$program is not installed"; failed=1; }
  grep -q "<binary>$program</binary>" "$metainfo" ||
    { echo "$metainfo does not name $program"; failed=1; }
done
count=$(grep -c '<binary>' "$metainfo")
[ "$count" -eq $# ] || { echo "$metainfo names $count programs, not $#"; failed=1; }
exit $failed
