#!/bin/sh
# Renders one man page as man(1) would and fails on any warning from the formatter or on a
# missing section.
set -eu
page=$1
warnings=$(MANPAGER=cat MANWIDTH=80 man --warnings -E ascii -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$page: $warnings"
  exit 1
fi
text=$(MANPAGER=cat MANWIDTH=80 man -E ascii -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS"; do
  if ! printf '%s\n' "$text" | grep -qx "$section"; then
    echo "$page: no $section section"
    exit 1
  fi
done
