#!/usr/bin/env bash
# The desktop's menu entry starts the game wherever make install put it:
# in an X session (Xvfb) with its own session bus, gtk-launch opens the
# entry, with a PATH that holds no games folder, in the terminal it finds
# (xterm, logging what it shows), and the terminal shows the title screen
# of the program installed under PREFIX. For /usr, the stage of make
# install DESTDIR=... is mounted over /usr/games and /usr/share/applications
# in a mount namespace of the test's own, as a package would put it there;
# under a home folder (home), the folder's name has a blank and the
# characters that the entry must quote and escape (all but a backslash,
# which CMake takes for a folder's separator, and a per cent sign).
# Skipped (77) without Xvfb, gtk-launch, dbus-run-session or xterm, or, for
# /usr, where no mount namespace can be made (as root, or as another user
# in a user namespace of its own).
#   launch.sh SOURCE BUILD WORK ID usr|home
set -euo pipefail
source=$1 build=$2 work=$3 id=$4 where=$5
for tool in Xvfb gtk-launch dbus-run-session xterm; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
if [ "$where" = usr ]; then
  for folder in /usr/games /usr/share/applications; do
    [ -d "$folder" ] || { echo "there is no $folder to mount the stage over"; exit 77; }
  done
  # Another user mounts as root of a user namespace, and plays as itself
  # again in one more within it.
  namespace=(unshare --mount) player=()
  if ! "${namespace[@]}" true 2>/dev/null; then
    namespace=(unshare --user --map-root-user --mount)
    player=(unshare --user --map-user="$(id -u)" --map-group="$(id -g)" --)
  fi
  "${namespace[@]}" ${player[@]+"${player[@]}"} true 2>/dev/null ||
    { echo "no mount namespace can be made here (unshare --mount)"; exit 77; }
fi

rm -rf "$work"
mkdir -p "$work/bin" "$work/nothing"
export KITSORA_INSTALL_RECORDS=$work/records
if [ "$where" = usr ]; then
  prefix=/usr destdir=$work/root home=$work/home
  data=/usr/share
else
  home="$work/home/a \"player's\" \$home (\`1\`) & co; #~"
  prefix=$home/.local destdir=
  data=$work/nothing
fi
mkdir -p "$home"
"$source/package/installs" install "$build" "$destdir" "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
# Under /usr in games/, in a home folder in bin/, where the PATH looks.
programs=games
[ "$where" = usr ] || programs=bin
game=$destdir$prefix/$programs/kitsora-simulator

# The terminal that GLib looks for on the PATH, which holds it alone: xterm,
# which logs what it shows and says which process it is.
cat >"$work/bin/xterm" <<'EOF'
#!/bin/sh
echo $$ >"$KITSORA_TERMINAL_PID"
exec "$KITSORA_XTERM" -l -lf "$KITSORA_TERMINAL_LOG" "$@"
EOF
chmod +x "$work/bin/xterm"

xvfb='' terminal=''
# The processes whose parent is PID, from /proc.
children() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } |
    awk -v parent="$1" '{ pid = $1; sub(/^.*\) /, "") } $2 == parent { print pid }'
}
# shellcheck disable=SC2317 # run by the trap
stop() {
  local pid
  [ -z "$terminal" ] || for pid in $(children "$terminal") "$terminal"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
}
trap stop EXIT
# Waits up to SECONDS for COMMAND to succeed.
within() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# Without -noreset the server resets as gtk-launch, its last client, leaves,
# and may turn away the terminal that connects meanwhile.
Xvfb -displayfd 3 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
within 10 test -s "$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
display=$(cat "$work/display")

launch=(env -i HOME="$home" DISPLAY=":$display" PATH=/usr/bin:/bin XDG_DATA_DIRS="$data"
  NO_AT_BRIDGE=1 KITSORA_XTERM="$(command -v xterm)" KITSORA_TERMINAL_PID="$work/terminal.pid"
  KITSORA_TERMINAL_LOG="$work/terminal.log"
  timeout 20 "$(command -v dbus-run-session)" -- env PATH="$work/bin" "$(command -v gtk-launch)" "$id")
if [ "$where" = usr ]; then
  # shellcheck disable=SC2016 # expanded by the shell in the namespace
  "${namespace[@]}" -- sh -c 'mount --bind "$1/games" /usr/games &&
    mount --bind "$1/share/applications" /usr/share/applications && shift && exec "$@"' \
    sh "$destdir$prefix" ${player[@]+"${player[@]}"} "${launch[@]}" >"$work/launch.log" 2>&1 ||
    { cat "$work/launch.log"; echo "gtk-launch $id failed"; exit 1; }
else
  "${launch[@]}" >"$work/launch.log" 2>&1 || { cat "$work/launch.log"; echo "gtk-launch $id failed"; exit 1; }
fi
within 10 test -s "$work/terminal.pid" || { cat "$work/launch.log"; echo "no terminal was opened"; exit 1; }
terminal=$(cat "$work/terminal.pid")

# The title screen of Beta 1.4.2, its menu last, from the program installed.
# shellcheck disable=SC2317 # run by within
shows() { grep -q -F '| 3. Exit Game' "$work/terminal.log" 2>/dev/null; }
failed=0
if ! within 10 shows; then
  echo "the terminal does not show the game's title screen; it shows:"
  cat "$work/terminal.log" 2>/dev/null || true
  echo "gtk-launch and the terminal said:"; cat "$work/launch.log"
  kill -0 "$xvfb" 2>/dev/null || echo "Xvfb on :$display has ended"
  echo "Xvfb said:"; cat "$work/xvfb.log"; exit 1
fi
for line in 'Simulate the interesting adventure between a Human, and a Kitsora!' \
  '1. Play Game' '2. Continue' '3. Exit Game'; do
  grep -q -F "| $line" "$work/terminal.log" || { echo "the title screen lacks $line"; failed=1; }
done
running=$(children "$terminal")
if [ -z "$running" ] || [ ! "/proc/$running/exe" -ef "$game" ]; then
  echo "the terminal does not run $prefix/$programs/kitsora-simulator, as installed into $game"; failed=1
fi
exit $failed
