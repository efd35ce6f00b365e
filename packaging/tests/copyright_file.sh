#!/bin/sh
# The machine-readable copyright file has its two paragraphs, the header and one of Files, and the
# licence's text in its License field: every line below "License:" indented, an empty one written
# as a lone full stop.
# Usage: copyright_file.sh FILE
set -u
file=$1
paragraphs=1 text=no status=0 first=yes
fail() {
  echo "FAIL: $file: $1"
  status=1
}
while IFS= read -r line; do
  if [ $first = yes ]; then
    [ "$line" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
      fail "its first line is not the format's: $line"
    first=no
  fi
  case $line in
    '') paragraphs=$((paragraphs + 1)) text=no ;;
    ' ') fail "an empty line of the licence's text is not a lone full stop" ;;
    License:*) text=yes ;;
    ' '*) [ $text = yes ] || fail "an indented line outside the licence's text: $line" ;;
    *) [ $text = no ] || fail "a line of the licence's text is not indented: $line" ;;
  esac
done <"$file"
[ $paragraphs -eq 2 ] || fail "$paragraphs paragraphs, not the header and one of Files"
grep -qx 'Files: \*' "$file" || fail "no Files paragraph for every file"
grep -qx 'License: Expat' "$file" || fail "no Expat licence"
[ "$(grep -c '^ ' "$file")" -gt 2 ] || fail "the licence's text is missing"
[ $status -eq 0 ] && echo "copyright: a header and one Files paragraph, the licence's text in its field"
exit $status
