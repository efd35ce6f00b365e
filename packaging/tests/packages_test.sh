#!/bin/sh
# The project's own .deb and RPM, each built by cpack from the build folder into a scratch one.
# Usage: packages_test.sh CHECK CMAKE CPACK BUILD SCRATCH SOURCE [HARDENING-CHECK OPTION...]
#   deb        the .deb: stripped programs without the compilers' .comment notes, the copyright
#              file and changelog.gz, its library dependencies, every time the changelog's or
#              SOURCE_DATE_EPOCH's (needs dpkg-deb)
#   hardening  the programs of the .deb pass hardening-check with the options given
#   lintian    lintian finds no tag at all on the .deb, pedantic and experimental ones included
#   rpm        the RPM: every time as the .deb's, a fixed build host, its own folder alone, the
#              licence marked as one, the changelog (needs rpmbuild and rpm)
#   rpmlint    rpmlint finds nothing on the RPM (packaging/rpmlint.toml)
# A check whose tool is missing skips (status 77) saying which.
set -u
check=$1 cmake=$2 cpack=$3 build=$4 scratch=$5 source=$6
shift 6
status=0
fail() {
  echo "FAIL: $1"
  status=1
}
needs() {
  for tool; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}
# Builds the packages of generator into folder, with SOURCE_DATE_EPOCH as given ("unset" for none).
package() {
  generator=$1 folder=$2 epoch=$3
  rm -rf "$folder"
  if [ "$epoch" = unset ]; then
    (cd "$build" && env -u SOURCE_DATE_EPOCH "$cpack" -G "$generator" -B "$folder") >"$folder.log" 2>&1
  else
    (cd "$build" && SOURCE_DATE_EPOCH=$epoch "$cpack" -G "$generator" -B "$folder") >"$folder.log" 2>&1
  fi || { cat "$folder.log"; echo "FAIL: cpack -G $generator failed"; exit 1; }
}
# Every member of the .deb in folder has the time seconds.
deb_times() {
  times=$(dpkg-deb --fsys-tarfile "$1"/hatprog_*.deb | tar -tv --full-time | awk '{print $4 " " $5}' | sort -u |
    while read -r day time; do date -u -d "$day $time" +%s; done | sort -u | tr '\n' ' ')
  [ "$times" = "$2 " ] || fail "the .deb in $1 has the times $times, not $2"
}
# Every file of the RPM in folder has the time seconds, and it was built then.
rpm_times() {
  times=$(rpm -qp --queryformat '[%{FILEMTIMES}\n]%{BUILDTIME}\n' "$1"/hatprog-*.rpm | sort -u | tr '\n' ' ')
  [ "$times" = "$2 " ] || fail "the RPM in $1 has the times $times, not $2"
}
released=$("$cmake" -DCHANGELOG="$source/packaging/changelog" -P "$source/packaging/tests/changelog_day.cmake" | cut -d' ' -f1)
caller=1700000000
rm -rf "$scratch"
mkdir -p "$scratch"
case $check in
  deb)
    needs dpkg-deb readelf
    package DEB "$scratch/plain" unset
    dpkg-deb -x "$scratch"/plain/hatprog_*.deb "$scratch/files"
    for program in "$scratch"/files/usr/bin/*; do
      if readelf -S --wide "$program" | grep -q '\.comment'; then
        fail "$program keeps its .comment section"
      fi
    done
    doc=$scratch/files/usr/share/doc/hatprog
    sh "$source/packaging/tests/copyright_file.sh" "$doc/copyright" || status=1
    gzip -t "$doc/changelog.gz" || fail "no changelog.gz in the .deb"
    depends=$(dpkg-deb -f "$scratch"/plain/hatprog_*.deb Depends)
    echo "$(dpkg-deb -f "$scratch"/plain/hatprog_*.deb Architecture): Depends: $depends"
    case $depends in libc6*) ;; *) fail "the .deb does not depend on the C library: $depends" ;; esac
    deb_times "$scratch/plain" "$released"
    package DEB "$scratch/dated" $caller
    deb_times "$scratch/dated" $caller
    package DEB "$scratch/empty" ''
    deb_times "$scratch/empty" "$released"
    ;;
  hardening)
    needs dpkg-deb hardening-check
    package DEB "$scratch/plain" unset
    dpkg-deb -x "$scratch"/plain/hatprog_*.deb "$scratch/files"
    # heaplist formats nothing and has no call with a checked variant (its lintian override says so).
    for program in "$scratch"/files/usr/bin/*; do
      unchecked=
      case $program in */heaplist) unchecked=--nofortify ;; esac
      hardening-check "$@" $unchecked "$program" || fail "hardening-check $* $unchecked failed on $program"
    done
    ;;
  lintian)
    needs dpkg-deb lintian
    package DEB "$scratch/plain" unset
    # lintian warns on its own standard error when run as root; its status is for the tags.
    # Its one override is the .deb's own file, which an unused override would fail too.
    lintian -E -I --pedantic --fail-on error,warning,info,pedantic,experimental \
      "$scratch"/plain/hatprog_*.deb || fail "lintian found tags"
    ;;
  rpm)
    needs rpmbuild rpm
    package RPM "$scratch/plain" unset
    rpm=$(ls "$scratch"/plain/hatprog-*.rpm)
    host=$(rpm -qp --queryformat '%{BUILDHOST}' "$rpm")
    [ "$host" = reproducible ] || fail "the RPM names its build host: $host"
    # The RPM owns its own folder and no folder of the system's.
    folders=$(rpm -qp --queryformat '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | grep '^d' | cut -d' ' -f2)
    [ "$folders" = /usr/share/doc/hatprog ] || fail "the RPM owns the folders $folders, not /usr/share/doc/hatprog alone"
    licence=$(rpm -qp --licensefiles "$rpm")
    [ "$licence" = /usr/share/doc/hatprog/copyright ] || fail "the RPM's licence files: $licence"
    rpm -qp --changelog "$rpm" | grep -q '^\* ' || fail "the RPM has no %changelog"
    rpm_times "$scratch/plain" "$released"
    package RPM "$scratch/dated" $caller
    rpm_times "$scratch/dated" $caller
    package RPM "$scratch/empty" ''
    rpm_times "$scratch/empty" "$released"
    ;;
  rpmlint)
    needs rpmbuild rpmlint
    package RPM "$scratch/plain" unset
    rpmlint --strict -c "$source/packaging/rpmlint.toml" "$scratch"/plain/hatprog-*.rpm || fail "rpmlint found something"
    ;;
esac
[ $status -eq 0 ] && echo "packages: $check as expected"
exit $status
