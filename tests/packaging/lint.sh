#!/usr/bin/env bash
# Every installed manual page, links followed, passes `mandoc -T lint` or
# `groff -ww -z` without a single warning. The pages are unpacked first:
# mandoc unpacks only the first of several compressed pages by itself.
set -euo pipefail
tool=$1
dir=$2
command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
failed=0
for page in "$dir"/*; do
  if [ ! -e "$page" ]; then
    echo "$page is a dangling link"; failed=1; continue
  fi
  case $tool in
  mandoc) said=$(gzip -dc "$page" | mandoc -T lint -W warning 2>&1) || failed=1 ;;
  groff) said=$(gzip -dc "$page" | groff -mdoc -ww -z 2>&1) || failed=1 ;;
  esac
  if [ -n "$said" ]; then
    echo "$page:"; echo "$said"; failed=1
  fi
done
exit $failed
