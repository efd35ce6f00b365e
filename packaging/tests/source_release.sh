#!/bin/sh
# The build's dist target in a checkout: the release holds exactly the tracked files of HEAD under
# one top folder, SHA256SUMS its checksum; cpack's own source package refuses; and in the tree the
# release unpacks to, which lies inside this checkout, dist says it needs a checkout of its own.
# Usage: source_release.sh CMAKE CPACK SOURCE BUILD SCRATCH RELEASE
set -u
cmake=$1 cpack=$2 source=$3 build=$4 scratch=$5 release=$6
status=0
fail() {
  echo "FAIL: $1"
  status=1
}
if ! command -v git >/dev/null || [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$source" && pwd -P)" ]; then
  echo "skipped: $source is not a git checkout (or git is not installed): a release is made from one"
  exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
"$cmake" --build "$build" --target dist >"$scratch/dist.log" 2>&1 || fail "dist failed: $(tail -5 "$scratch/dist.log")"
tar -tJf "$build/$release.tar.xz" | grep -v '/$' | sort >"$scratch/members"
git -C "$source" ls-tree -r --name-only HEAD | sed "s|^|$release/|" | sort >"$scratch/tracked"
cmp -s "$scratch/members" "$scratch/tracked" ||
  fail "$release.tar.xz does not hold exactly the tracked files under $release/: $(diff "$scratch/members" "$scratch/tracked" | head -5)"
(cd "$build" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not check"
if (cd "$build" && "$cpack" --config CPackSourceConfig.cmake -B "$scratch/cpack") >/dev/null 2>&1; then
  fail "cpack's source package took the source folder as it is"
fi
tar -xJf "$build/$release.tar.xz" -C "$scratch"
"$cmake" -S "$scratch/$release" -B "$scratch/released" -DBUILD_TESTING=OFF >"$scratch/configure.log" 2>&1 ||
  fail "the release does not configure: $(tail -5 "$scratch/configure.log")"
if "$cmake" --build "$scratch/released" --target dist >"$scratch/dist.log" 2>&1 ||
   ! grep -q 'from a git checkout' "$scratch/dist.log"; then
  fail "dist in the unpacked release did not fail saying it needs a checkout: $(tail -5 "$scratch/dist.log")"
fi
[ -z "$(ls "$scratch/released" | grep "$release")" ] || fail "dist in the unpacked release wrote a release"
[ $status -eq 0 ] && echo "$release.tar.xz: the tracked files under $release/, its checksum in SHA256SUMS"
exit $status
