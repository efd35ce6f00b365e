#!/bin/sh
# Renders one man page as man(1) would and fails on any warning from the formatter, on a missing
# section, on a footer without the project's version and the date of the changelog's latest entry
# (the day it falls on in UTC), on any message from mandoc's checker, or on an example that the
# programs do not give byte for byte.
# Usage: man_page.sh PAGE LANGUAGE VERSION CHANGELOG PROGRAM... [-- EMULATOR...]
# Ends with 77, a skip, where man cannot run under the caller's LD_PRELOAD.
#
# An example is a block of .nf lines whose first line is a shell prompt "$ " and a command. What
# the user types is in bold: after a "$ " the shell's command, elsewhere an answer, ended by Enter
# at the line's end, or by ^D (Ctrl-D, which the terminal does not show). Each command runs with
# its answers as standard input, all of a page in one folder, one after the other; what they
# write must be the rest of the block, the bytes the terminal shows apart from the echo.
set -eu
page=$1 language=$2 version=$3 changelog=$4
shift 4
# The programs one a line, so that a path with a blank stays whole.
programs=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  programs="$programs$1
"
  shift
done
[ $# -gt 0 ] && shift

. "$(dirname "$0")/man_environment.sh"
# A man-db that cannot be told to leave its sandbox off is not asked.
if [ -n "${LD_PRELOAD:-}" ]; then
  if ! MANPAGER=cat man -l "$page" >/dev/null 2>&1 &&
     env -u LD_PRELOAD MANPAGER=cat man -l "$page" >/dev/null 2>&1; then
    echo "$page: not checked: man fails with LD_PRELOAD=$LD_PRELOAD, and without it renders the page"
    exit 77
  fi
fi

case $language in
  en) sections='NAME SYNOPSIS DESCRIPTION EXIT_STATUS EXAMPLES SEE_ALSO' ;;
  hu) sections='NÉV ÁTTEKINTÉS LEÍRÁS KILÉPÉSI_ÁLLAPOT PÉLDÁK LÁSD_MÉG' ;;
  *) echo "no sections known for language $language"; exit 1 ;;
esac

released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%Y-%m-%d)
if ! warnings=$(MANPAGER=cat MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
   [ -n "$warnings" ]; then
  echo "$page: $warnings"
  exit 1
fi
warnings=$(groff -k -ww -man -Tutf8 -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "$page: $warnings"
  exit 1
fi
text=$(MANPAGER=cat MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
for section in $sections; do
  section=$(printf '%s\n' "$section" | tr _ ' ')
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

# The examples run in a folder of their own, with the programs under their names on PATH (through
# the emulator of a cross build).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quote() {
  printf "'%s' " "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}
emulator=
for word in "$@"; do
  emulator="$emulator$(quote "$word")"
done
mkdir "$work/bin" "$work/run"
printf '%s' "$programs" | while IFS= read -r program; do
  case $program in /*) ;; *) program=$PWD/$program ;; esac
  printf '#!/bin/sh\nexec %s%s"$@"\n' "$emulator" "$(quote "$program")" > "$work/bin/${program##*/}"
  chmod +x "$work/bin/${program##*/}"
done
# Each block becomes a script, its expected output and its commands' inputs.
awk -v dir="$work" '
  function flush(    script) {
    if (!inblock) return
    inblock = 0
    sub(/\$ $/, "", expected)
    script = dir "/block" blocks ".sh"
    printf "%s", commands > script
    close(script)
    printf "%s", expected > (dir "/block" blocks ".expected")
    close(dir "/block" blocks ".expected")
    for (k = 1; k <= ncommands; k++) {
      printf "%s", input[k] > (dir "/block" blocks "." k ".in")
      close(dir "/block" blocks "." k ".in")
    }
  }
  /^\.nf/ { started = 1; next }
  /^\.fi/ { started = 0; flush(); next }
  /^\./ { next }
  started && !inblock {
    if ($0 !~ /^\$ \\fB/) { started = 0; next }
    inblock = 1; blocks++; commands = ""; expected = ""; ncommands = 0
  }
  inblock {
    line = $0
    gsub(/\\fB/, "\001", line); gsub(/\\f[PR]/, "\002", line)
    gsub(/\\\(aq/, "\047", line); gsub(/\\-/, "-", line); gsub(/\\&/, "", line)
    gsub(/\\e/, "\\", line)
    n = split(line, part, /[\001\002]/)
    last = ""
    for (i = 1; i <= n; i++) {
      if (i % 2) {
        if (part[i] == "") continue
        expected = expected part[i]; last = "roman"
      } else if (expected ~ /\$ $/ && (ncommands == 0 || last != "bold")) {
        sub(/\$ $/, "", expected)
        ncommands++
        input[ncommands] = ""
        commands = commands "{ " part[i] "\n} < \"" dir "/block" blocks "." ncommands ".in\"\n"
        last = "command"
      } else if (part[i] ~ /\^D$/) {
        input[ncommands] = input[ncommands] substr(part[i], 1, length(part[i]) - 2)
        last = "eof"
      } else if (part[i + 1] != "") {
        print FILENAME ":" FNR ": typed text that neither Enter nor ^D ends: " part[i]
        failed = 1
        exit 1
      } else {
        input[ncommands] = input[ncommands] part[i]; last = "bold"
      }
    }
    if (last == "bold") input[ncommands] = input[ncommands] "\n"
    else if (last != "command") expected = expected "\n"
  }
  END { if (failed) exit 1; flush(); print blocks + 0 > (dir "/blocks") }
' "$page"
blocks=$(cat "$work/blocks")
if [ "$blocks" -eq 0 ]; then
  echo "$page: no example to run"
  exit 1
fi
block=1
while [ "$block" -le "$blocks" ]; do
  (cd "$work/run" && PATH="$work/bin:$PATH" sh "$work/block$block.sh" > "$work/block$block.actual" 2>&1) || true
  if ! cmp -s "$work/block$block.expected" "$work/block$block.actual"; then
    echo "$page: example $block does not give what the page shows"
    echo "commands:"; cat "$work/block$block.sh"
    echo "expected:"; od -c "$work/block$block.expected"
    echo "got:"; od -c "$work/block$block.actual"
    exit 1
  fi
  block=$((block + 1))
done
