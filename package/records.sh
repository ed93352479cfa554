# shellcheck shell=sh
# What ./install and ./uninstall share: the prefix they take, the folder
# that DESTDIR and it make together, and the record's checksums. The record
# is one line a path, its fields split by tabs:
#   into    TAB FOLDER               first: the folder installed into
#   file    TAB SHA-256 TAB PATH     a file, as it was installed
#   link    TAB TARGET  TAB PATH     a link, to what it pointed at
#   folder  TAB -       TAB PATH     a folder that the install made
tab=$(printf '\t')
newline='
'
# PREFIX as given, or /usr/local for root and ~/.local for anyone else; a
# relative one is taken from the current folder. A line break or a tab would
# break the record's lines.
default_prefix() {
  if [ $# -eq 1 ]; then
    set -- "$1"
  elif [ "$(id -u)" = 0 ]; then
    set -- /usr/local
  else
    set -- "${HOME:?HOME is not set: give the PREFIX to install into}/.local"
  fi
  case $1 in
  *"$newline"* | *"$tab"*) fail "a prefix with a line break or a tab cannot be recorded: $1" ;;
  "") fail "the prefix is empty" ;;
  esac
  absolute "$1"
}
# DESTDIR and PREFIX together, as the one folder installed into.
root_of() {
  case ${DESTDIR:-} in
  *"$newline"* | *"$tab"*) fail "a DESTDIR with a line break or a tab cannot be recorded: $DESTDIR" ;;
  esac
  if [ -n "${DESTDIR:-}" ]; then absolute "$(absolute "$DESTDIR")$1"; else say "$1"; fi
}
# PATH made absolute and plain, as realpath -m -s does: no ., .. or double
# slash, and no slash at the end; links are not followed.
absolute() {
  case $1 in
  /*) set -- "$1" ;;
  *) set -- "$PWD/$1" ;;
  esac
  say "$1" | awk '{
    n = split($0, part, "/"); kept = 0
    for (i = 1; i <= n; i++) {
      if (part[i] == "" || part[i] == ".") continue
      if (part[i] == "..") { if (kept) kept--; continue }
      path[++kept] = part[i]
    }
    out = ""; for (i = 1; i <= kept; i++) out = out "/" path[i]
    print (out == "" ? "/" : out)
  }'
}
# The SHA-256 of a file, in hexadecimal.
checksum() {
  set -- "$(sha256sum <"$1")"
  say "${1%% *}"
}
