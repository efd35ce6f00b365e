#!/bin/sh
# The build types a distribution may choose, and its own flags: optimised and fortified in each,
# a build given no type included; the flags of dpkg-buildflags kept in every compile, and a level
# of _FORTIFY_SOURCE the caller gave too.
# Usage: distribution_builds.sh CMAKE SOURCE SCRATCH CXX NM
set -u
cmake=$1 source=$2 scratch=$3 cxx=$4 nm=$5
status=0
fail() {
  echo "FAIL: $1"
  status=1
}
# Configures and builds the programs in folder with the build type (empty for none) and the
# caller's CXXFLAGS and LDFLAGS.
build() {
  folder=$1 type=$2
  rm -rf "$folder"
  CXXFLAGS=$3 LDFLAGS=$4 "$cmake" -S "$source" -B "$folder" -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${type:+-DCMAKE_BUILD_TYPE=$type} >"$folder.log" 2>&1 &&
    "$cmake" --build "$folder" -j 2 >>"$folder.log" 2>&1 || { tail -20 "$folder.log"; fail "$folder did not build"; return 1; }
}
rm -rf "$scratch"
mkdir -p "$scratch"
for type in RelWithDebInfo MinSizeRel ""; do
  folder=$scratch/type-${type:-none}
  build "$folder" "$type" "" "" || continue
  # shellcheck disable=SC2046
  sh "$source/tests/build_checks.sh" fortified "$nm" $(cat "$folder/programs.txt") ||
    fail "not fortified: ${type:-no build type given}"
done
keeps() {
  build "$scratch/keeps-$1" "$1" "$2" "$3" &&
    "$cmake" -DDATABASE="$scratch/keeps-$1/compile_commands.json" -DFLAGS="$2" \
      -P "$source/packaging/tests/compile_flags.cmake" || fail "$1 with CXXFLAGS=$2 lost them"
}
if command -v dpkg-buildflags >/dev/null; then
  keeps None "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) -D_FORTIFY_SOURCE=3" \
    "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
else
  echo "not tried: Debian's flags (dpkg-buildflags is not installed)"
fi
# An optimised build type, whose own level the caller's replaces.
keeps RelWithDebInfo "-O2 -D_FORTIFY_SOURCE=2" ""
[ $status -eq 0 ] && echo "distribution builds: fortified in each type, the caller's flags kept"
exit $status
