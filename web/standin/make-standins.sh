#!/usr/bin/env bash
# Makes stand-in DOS programs, one per name given, for working on the page
# without the real release builds: each prints which program it stands for,
# reads a line and shows it back.
# usage: make-standins.sh OUTDIR NAME.COM...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
shift
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
as --32 -o "$work/standin.o" "$here/standin.S"
ld -m elf_i386 --oformat binary -Ttext 0x100 -o "$work/standin.bin" "$work/standin.o"
for name in "$@"; do
  { cat "$work/standin.bin"; printf 'Stand-in for %s: type a line and press Enter.\r\n$' "$name"; } >"$out/$name"
done
