#!/bin/sh
# The page test must fail on the slips a writer of a page makes, each put into a good page of
# heaplist: a line end after the last prompt, or at the end of the output, a wrong status, a pipe
# that keeps what it lost, text typed mid-line with neither Enter nor ^D, a blank after a prompt.
# Usage: man_page_slips.sh PAGE_TEST PAGE ARGUMENT... (the page test's arguments after the page)
set -eu
test=$1 page=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$test" "$page" "$@" > "$work/good.log" || {
  cat "$work/good.log"
  echo "$page: the page without a slip fails"
  exit 1
}
failed=0
while IFS= read -r slip; do
  sed "$slip" "$page" > "$work/slipped.1"
  if cmp -s "$page" "$work/slipped.1"; then
    echo "the slip $slip no longer changes $page"
    failed=1
  elif sh "$test" "$work/slipped.1" "$@" > /dev/null; then
    echo "the page test passes $page with the slip $slip"
    failed=1
  fi
done <<'SLIPS'
s/^A(z) 3\. elem:\$ /A(z) 3. elem:\n$ /
/szama:\\fB^D\\fP\$ \\fBecho \$?\\fP$/{n;s/^1$/0/}
/^\$ \\fBcat list\.txt/{n;s/$/\nrest/}
s/\\fB2 7 8^D\\fP/\\fB2 7 8\\fP/
s/^A(z) 2\. elem:\\fB/A(z) 2. elem: \\fB/
s/^\$ \\fBcat list\.txt | { heaplist; echo; cat; }/$ \\fBcat list.txt | { heaplist; cat; }/
SLIPS
exit "$failed"
