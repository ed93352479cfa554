# shellcheck shell=bash
# The record of one install, shared by package/install and package/uninstall:
# one file per folder installed into (DESTDIR and PREFIX together, made
# absolute), named after the SHA-256 of that folder's path, so that the name
# fits however deep the folder is. The record's first line names the folder
# (into TAB FOLDER); every other line is one file or link installed there.
root_of() {
  realpath -m -s -- "$1$2"
}
record_of() {
  local build=$1 destdir=$2 prefix=$3 digest
  digest=$(printf '%s' "$(root_of "$destdir" "$prefix")" | sha256sum | cut -d' ' -f1)
  echo "${KITSORA_INSTALL_RECORDS:-$build/installs}/$digest"
}
