# The record of one install, shared by package/install and package/uninstall:
# one file per folder installed into (DESTDIR and PREFIX together, made
# absolute), named after that folder with each / and % written as %2F and %25.
record_of() {
  local build=$1 destdir=$2 prefix=$3 root
  root=$(realpath -m -s -- "${destdir}${prefix}")
  root=${root//%/%25}
  echo "${KITSORA_INSTALL_RECORDS:-$build/installs}/${root//\//%2F}"
}
