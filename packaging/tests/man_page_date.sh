#!/bin/sh
# The man pages' date is the UTC day of the changelog's latest entry, from any time zone: from
# each side of the date line, with an entry near midnight UTC or written in a far zone's offset,
# read by dpkg-parsechangelog and by date(1) alike (a buildd may lack dpkg-dev).
# Usage: man_page_date.sh CMAKE SOURCE SCRATCH [BUILD]
#   BUILD, when given, is configured afresh from SOURCE under a zone west of the date line, and
#   the .TH line of every man page it writes must carry the changelog's UTC day.
set -u
cmake=$1 source=$2 scratch=$3 build=${4:-}
status=0
fail() {
  echo "FAIL: $1"
  status=1
}
rm -rf "$scratch"
mkdir -p "$scratch/no-dpkg"
# Without dpkg-parsechangelog: a PATH of date(1) alone.
ln -s "$(command -v date)" "$scratch/no-dpkg/date"
zones="Pacific/Kiritimati Etc/GMT+12 Etc/GMT-12 UTC"
for zone in $zones; do
  if [ "$zone" != UTC ] && [ "$(TZ=$zone date +%z)" = +0000 ]; then
    echo "skipped: the time zone $zone is not installed (tzdata): its local day would be UTC's"
    exit 77
  fi
done
# trailer date, its day in UTC: near midnight UTC either side, and in offsets of far zones
cases="
Tue, 22 Dec 2026 23:30:00 +0000|2026-12-22
Wed, 23 Dec 2026 00:30:00 +0000|2026-12-23
Wed, 23 Dec 2026 10:00:00 +1400|2026-12-22
Tue, 22 Dec 2026 13:00:00 -1200|2026-12-23
"
echo "$cases" | while IFS='|' read -r when day; do
  [ -n "$when" ] || continue
  printf 'hatprog (9.9) unstable; urgency=medium\n\n  * A change.\n\n -- t <t@t.invalid>  %s\n' "$when" \
    >"$scratch/changelog"
  for zone in $zones; do
    for path in "$PATH" "$scratch/no-dpkg"; do
      # The caller's SOURCE_DATE_EPOCH, near midnight UTC of another year, is not the entry's date.
      got=$(TZ=$zone PATH=$path SOURCE_DATE_EPOCH=1700000000 "$cmake" -DCHANGELOG="$scratch/changelog" \
        -P "$source/packaging/tests/changelog_day.cmake" 2>&1 | cut -d' ' -f2)
      [ "$got" = "$day" ] || { echo "FAIL: '$when' under TZ=$zone, PATH=$path: $got, not $day"; echo x >"$scratch/failed"; }
    done
  done
done
[ -e "$scratch/failed" ] && status=1
if [ -n "$build" ]; then
  day=$("$cmake" -DCHANGELOG="$source/packaging/changelog" -P "$source/packaging/tests/changelog_day.cmake" | cut -d' ' -f2)
  TZ=Etc/GMT+12 "$cmake" --fresh -S "$source" -B "$build" -DBUILD_TESTING=OFF >"$scratch/configure.log" 2>&1 ||
    fail "configuring under TZ=Etc/GMT+12 failed: $(tail -5 "$scratch/configure.log")"
  pages=0
  for page in "$build"/*/*.1; do
    [ -f "$page" ] || continue
    pages=$((pages + 1))
    set -- $(head -1 "$page") '' '' '' 
    [ "$4" = "$day" ] || fail "$page is dated $4 under TZ=Etc/GMT+12, not the changelog's UTC day $day"
  done
fi
[ $status -eq 0 ] && echo "the man pages' day is the changelog's in UTC, from every zone tried"
exit $status
