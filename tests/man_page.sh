#!/bin/sh
# Renders one man page as man(1) would and fails on any warning from the formatter, on a missing
# section, on a footer without the project's version, or on any message from mandoc's checker.
# Usage: man_page.sh PAGE VERSION
set -eu
page=$1 version=$2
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
if ! printf '%s\n' "$text" | tail -n 1 | grep -q "hatprog $version"; then
  echo "$page: the footer does not carry hatprog $version"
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
