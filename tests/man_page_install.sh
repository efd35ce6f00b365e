#!/bin/sh
# Installs the build into a folder of its own and reads each program's page there as man(1) finds
# it: the English one by default and under LC_ALL=C, the Hungarian one under -L hu, each the page
# the build made.
# Usage: man_page_install.sh BUILD MANDIR PROGRAM... (MANDIR: the install's full man folder)
set -eu
build=$1 mandir=$2
shift 2
. "$(dirname "$0")/man_environment.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR=$work cmake --install "$build" > /dev/null
pages=$work$mandir
# man looks in a language's folder of the pages on MANPATH (not of those given by -M).
render() {
  MANPAGER=cat MANWIDTH=80 man -E UTF-8 "$@" 2>&1
}
for name; do
  for language in en hu; do
    built=$build/$name/$name.1 installed=$pages/man1/$name.1.gz
    if [ "$language" = hu ]; then
      built=$build/$name/hu/$name.1 installed=$pages/hu/man1/$name.1.gz
    fi
    if ! gzip -dc "$installed" | cmp -s - "$built"; then
      echo "$installed is not the page the build made, $built"
      exit 1
    fi
  done
  for locale in "${LC_ALL:-}" C; do
    found=$(LC_ALL=$locale MANPATH=$pages render "$name")
    if [ "$found" != "$(LC_ALL=$locale render -l "$build/$name/$name.1")" ]; then
      printf 'man %s under %s does not show the English page:\n%s\n' "$name" "$locale" "$found" | head -n 5
      exit 1
    fi
  done
  if [ "$(MANPATH=$pages render -L hu "$name")" != "$(render -l "$build/$name/hu/$name.1")" ]; then
    echo "man -L hu $name does not show the Hungarian page"
    exit 1
  fi
done
