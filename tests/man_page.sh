#!/bin/sh
# Renders one man page as man(1) would and fails on any warning from the formatter, on a missing
# section, on a footer without the project's version and the date of the changelog's latest entry
# (the day it falls on in UTC), or on any message from mandoc's checker.
# Usage: man_page.sh PAGE VERSION CHANGELOG
set -eu
page=$1 version=$2 changelog=$3
released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%Y-%m-%d)
warnings=$(MANPAGER=cat MANWIDTH=80 man --warnings -E ascii -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$page: $warnings"
  exit 1
fi
warnings=$(groff -ww -man -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "$page: $warnings"
  exit 1
fi
text=$(MANPAGER=cat MANWIDTH=80 man -E ascii -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  if ! printf '%s\n' "$text" | grep -qx "$section"; then
    echo "$page: no $section section"
    exit 1
  fi
done
footer=$(printf '%s\n' "$text" | tail -n 1)
if ! printf '%s\n' "$footer" | grep -q "hatprog $version .* $released "; then
  echo "$page: the footer does not carry hatprog $version and $released: $footer"
  exit 1
fi
if ! command -v mandoc >/dev/null; then
  echo "mandoc is needed to check $page"
  exit 1
fi
messages=$(mandoc -T lint -W all "$page" 2>&1) || true
if [ -n "$messages" ]; then
  echo "$messages"
  exit 1
fi
