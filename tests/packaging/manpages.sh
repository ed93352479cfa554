#!/usr/bin/env bash
# man, looking only in the installed tree, finds and shows a section 6 page
# for every program installed: the game's page for each release, and
# farewell's own.
set -euo pipefail
mantree=$1
shift
command -v man >/dev/null || { echo "man is not installed"; exit 77; }
export LC_ALL=C MANWIDTH=80 MAN_DISABLE_SECCOMP=1
failed=0
for program in "$@"; do
  if [ "$program" = farewell ]; then title='FAREWELL(6)'; else title='KITSORA-SIMULATOR(6)'; fi
  if ! page=$(man -M "$mantree" -w 6 "$program"); then
    echo "man finds no page for $program"; failed=1; continue
  fi
  case $page in
  "$mantree"/man6/*) ;;
  *) echo "the page of $program is found outside the installed tree: $page"; failed=1; continue ;;
  esac
  shown=$(man -M "$mantree" -P cat 6 "$program" 2>&1)
  if [ "$(head -n 1 <<<"$shown" | awk '{print $1}')" != "$title" ]; then
    echo "man 6 $program does not show $title:"; head -n 3 <<<"$shown"; failed=1
  fi
  if ! grep -q -- "$program" <<<"$shown"; then
    echo "the page shown for $program does not name it"; failed=1
  fi
done
exit $failed
