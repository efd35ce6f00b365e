#!/bin/sh
# ownlength must count with its own hossz and liblength with the C library's strlen.
# The compiler may turn hossz's loop into a strlen call, so the object that holds hossz must not
# refer to strlen while liblength's own object does. In a dynamically linked build the programs
# must also import strlen as the objects say (in a static one the C library's own uses hide it),
# and liblength must not contain hossz at all.
# Usage: own_count.sh NM OWNLENGTH LIBLENGTH "TEXTLINE OBJECTS" "LIBLENGTH OBJECTS"
set -eu
nm=$1 ownlength=$2 liblength=$3 textline_objects=$4 liblength_objects=$5
status=0
fail() {
  echo "$1"
  status=1
}

refers_to_strlen() {
  "$nm" --undefined-only "$@" 2>/dev/null | grep -qw strlen
}
defines_hossz() {
  "$nm" -C --defined-only "$1" | grep -q ' hossz('
}

# The object lists are CMake lists: split at ";" alone, so that a path may hold blanks.
set -f
IFS=';'
hossz_object=
for object in $textline_objects; do
  if defines_hossz "$object"; then
    hossz_object=$object
  fi
done
[ -n "$hossz_object" ] || fail "no object of textline defines hossz"
[ -z "$hossz_object" ] || ! refers_to_strlen "$hossz_object" || fail "hossz calls strlen instead of counting"
# shellcheck disable=SC2086 # a list of object files, split at ";"
refers_to_strlen $liblength_objects || fail "liblength does not call strlen"
unset IFS
set +f

defines_hossz "$ownlength" || fail "ownlength does not contain hossz"
! defines_hossz "$liblength" || fail "liblength contains hossz"

if [ -n "$("$nm" -D "$ownlength" 2>/dev/null)" ]; then
  ! "$nm" -D --undefined-only "$ownlength" | grep -qw strlen || fail "ownlength imports strlen"
  "$nm" -D --undefined-only "$liblength" | grep -qw strlen || fail "liblength does not import strlen"
fi
exit $status
