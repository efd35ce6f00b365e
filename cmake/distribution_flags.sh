#!/bin/sh
# The flags of one row of distributions.txt, for the environment of a build, one a line: the
# compiler, CXXFLAGS and LDFLAGS, with @SOURCE@ replaced by the source folder. With no name, the
# names of every row. Usage: distribution_flags.sh TABLE SOURCE [NAME]
set -eu
table=$1 source=$2
found=
while IFS='|' read -r name compiler cxxflags ldflags _; do
  name=$(printf '%s' "$name" | tr -d ' ')
  case $name in
    '#'*|'') continue ;;
  esac
  if [ $# -lt 3 ]; then
    echo "$name"
  elif [ "$name" = "$3" ]; then
    for field in "$compiler" "$cxxflags" "$ldflags"; do
      printf '%s\n' "$field" | sed "s/^ *//; s/ *\$//; s|@SOURCE@|$source|g"
    done
    found=yes
  fi
done <"$table"
if [ $# -ge 3 ] && [ -z "$found" ]; then
  echo "$table: no row $3" >&2
  exit 2
fi
