#!/usr/bin/env bash
# A release's checksums signed as make release signs them, with a throwaway
# key without a password: the user's check with the public key passes; a
# signature made twice is the same file; a changed SHA256SUMS, or another
# key, fails the check; and a missing key stops the signing.
#   sign.sh SOURCE WORK
set -euo pipefail
source=$1 work=$2
command -v minisign >/dev/null || { echo "minisign is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
cd "$work"
minisign -G -W -p kitsora.pub -s kitsora.key >/dev/null
minisign -G -W -p other.pub -s other.key >/dev/null
printf '%s  %s\n' "$(printf deb | sha256sum | cut -d' ' -f1)" kitsora-simulator_1.4.2_amd64.deb \
  "$(printf zip | sha256sum | cut -d' ' -f1)" kitsora-simulator-1.4.2-dos.zip >SHA256SUMS
failed=0
"$source/package/sign" SHA256SUMS kitsora.key 1.4.2 || { echo "signing failed"; exit 1; }
# As the README has the user check it.
if ! minisign -Vm SHA256SUMS -p kitsora.pub; then
  echo "the signature does not verify with the public key"; failed=1
fi
grep -qx 'trusted comment: Kitsora Simulator 1.4.2 SHA256SUMS' SHA256SUMS.minisig ||
  { echo "the trusted comment does not name the release:"; cat SHA256SUMS.minisig; failed=1; }
cp SHA256SUMS.minisig first.minisig
"$source/package/sign" SHA256SUMS kitsora.key 1.4.2 >/dev/null
cmp -s first.minisig SHA256SUMS.minisig || { echo "two signatures of one file differ"; failed=1; }
if minisign -Vm SHA256SUMS -p other.pub >/dev/null 2>&1; then
  echo "the signature verifies with another key"; failed=1
fi
sed 's/dos/windows/' SHA256SUMS >changed && mv changed SHA256SUMS
if minisign -Vm SHA256SUMS -p kitsora.pub >/dev/null 2>&1; then
  echo "a changed SHA256SUMS still verifies"; failed=1
fi
if "$source/package/sign" SHA256SUMS missing.key 1.4.2 2>/dev/null; then
  echo "signing with a missing key did not fail"; failed=1
fi
exit $failed
