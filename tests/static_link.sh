#!/bin/sh
# A fully static program has no program interpreter and no dynamic section: nothing of it is
# loaded or resolved at start.
# Usage: static_link.sh READELF PROGRAM...
set -eu
readelf=$1
shift
status=0
for program in "$@"; do
  if "$readelf" --program-headers --wide "$program" | grep -Eq '^ *(INTERP|DYNAMIC) '; then
    echo "$program is linked dynamically"
    status=1
  fi
done
exit $status
