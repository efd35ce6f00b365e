#!/bin/sh
# A plain cmake --install holds the programs and their man pages alone: nothing that a
# distribution's own packaging would have to exclude or replace (the Debian-style copyright file
# and changelog are the component package_docs, which only the project's packages take).
# Usage: plain_install.sh CMAKE BUILD SCRATCH
set -u
cmake=$1 build=$2 scratch=$3
rm -rf "$scratch"
DESTDIR=$scratch "$cmake" --install "$build" --prefix /usr >"$scratch.log" 2>&1 || { cat "$scratch.log"; exit 1; }
extra=$(cd "$scratch" && find . ! -type d | grep -Ev '^\./usr/bin/[a-z]+$|^\./usr/share/man/(hu/)?man1/[a-z]+\.1\.gz$')
if [ -n "$extra" ]; then
  echo "FAIL: a plain install holds more than the programs and their man pages: $extra"
  exit 1
fi
[ -x "$scratch/usr/bin/backwards" ] || { echo "FAIL: a plain install holds no programs"; exit 1; }
echo "a plain install: $(cd "$scratch" && find . ! -type d | wc -l) files, the programs and their man pages"
