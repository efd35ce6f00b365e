#!/bin/sh
# dist (packaging/dist.cmake) as a release manager meets it: when git or xz fails, and in a tree
# that is not a checkout of its own, it fails naming what failed and leaves no release behind,
# not even an earlier run's.
# Usage: dist_test.sh failures|checkouts CMAKE DIST_SCRIPT SCRATCH
#   failures   git and xz are stubs that fail, before and after writing part of their file
#   checkouts  real git: a checkout, a tree inside another checkout, a tree in none (skips, status
#              77, without git)
set -u
mode=$1 cmake=$2 dist=$3 scratch=$4
release=hatprog-9.9
status=0
rm -rf "$scratch"
mkdir -p "$scratch/stubs" "$scratch/out"
stubs=$scratch/stubs out=$scratch/out

fail() {
  echo "FAIL: $1"
  status=1
}

# A stub command: its name, then the shell text it runs.
stub() {
  printf '#!/bin/sh\n%s\n' "$2" >"$stubs/$1"
  chmod +x "$stubs/$1"
}

# An earlier release in the output folder, which a failed run must not leave as if it were its own.
earlier() {
  rm -rf "$out"
  mkdir -p "$out"
  echo old >"$out/$release.tar.xz"
  echo "0000  $release.tar.xz" >"$out/SHA256SUMS"
}

# Runs dist on tree with git; fails the test unless it fails naming want, never names avoid, and
# leaves nothing of the release.
refused() {
  name=$1 tree=$2 git=$3 want=$4 avoid=$5
  earlier
  if PATH=$stubs:$PATH "$cmake" -DGIT="$git" -DSOURCE="$tree" -DRELEASE=$release -DOUTPUT="$out" \
      -P "$dist" >"$scratch/log" 2>&1; then
    fail "$name: dist succeeded"
  fi
  grep -q "$want" "$scratch/log" || fail "$name: dist did not say \"$want\": $(cat "$scratch/log")"
  if [ -n "$avoid" ] && grep -qi "$avoid" "$scratch/log"; then
    fail "$name: dist named $avoid: $(cat "$scratch/log")"
  fi
  left=$(ls -A "$out")
  [ -z "$left" ] || fail "$name: dist left $left"
}

case $mode in
  failures)
    tree=$scratch/tree
    mkdir -p "$tree"
    # git stub: the tree is its own checkout; archive writes what $1 says, then ends by $2.
    archive() {
      stub git "case \$3 in
  rev-parse) echo \"\$2\" ;;
  archive) for a; do case \$a in --output=*) printf '$1' >\"\${a#--output=}\" ;; esac; done; $2 ;;
esac"
    }
    stub xz 'exit 0'
    archive '' 'exit 128'
    refused "git archive failing at once" "$tree" "$stubs/git" 'git archive failed' xz
    archive 'part of a tar' 'exit 128'
    refused "git archive failing after part of its tar" "$tree" "$stubs/git" 'git archive failed' xz
    archive 'part of a tar' 'kill -KILL $$'
    refused "git archive killed after part of its tar" "$tree" "$stubs/git" 'git archive failed' xz
    archive 'a whole tar' 'exit 0'
    stub xz 'exit 1'
    refused "xz failing at once" "$tree" "$stubs/git" 'xz failed' ''
    stub xz 'for f; do :; done; printf part >"$f.xz"; exit 2'
    refused "xz failing after part of its file" "$tree" "$stubs/git" 'xz failed' ''
    refused "no git" "$tree" "" 'dist needs git' xz
    ;;
  checkouts)
    if ! command -v git >/dev/null; then
      echo "skipped: git is not installed, and these cases need real checkouts"
      exit 77
    fi
    git=$(command -v git)
    commit() {
      git -C "$1" init -q &&
        git -C "$1" add . &&
        git -C "$1" -c user.name=t -c user.email=t@t.invalid commit -q -m "$2"
    }
    # A checkout: the release holds its tracked files under the top folder, its sum in SHA256SUMS.
    mkdir -p "$scratch/own/sub"
    echo tracked >"$scratch/own/sub/file"
    commit "$scratch/own" release || fail "could not make a checkout"
    echo untracked >"$scratch/own/stray"
    earlier
    if ! "$cmake" -DGIT="$git" -DSOURCE="$scratch/own" -DRELEASE=$release -DOUTPUT="$out" -P "$dist" \
        >"$scratch/log" 2>&1; then
      fail "dist failed in a checkout: $(cat "$scratch/log")"
    fi
    members=$(tar -tJf "$out/$release.tar.xz" | grep -v '/$' | tr '\n' ' ')
    [ "$members" = "$release/sub/file " ] || fail "the release holds $members, not $release/sub/file alone"
    (cd "$out" && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not check"
    # A tree unpacked inside another checkout (its folder untracked there) is not that checkout.
    mkdir -p "$scratch/outer/unpacked"
    echo outer >"$scratch/outer/outer_file"
    commit "$scratch/outer" outer || fail "could not make the outer checkout"
    echo tree >"$scratch/outer/unpacked/file"
    refused "a tree inside another checkout" "$scratch/outer/unpacked" "$git" 'from a git checkout' ''
    # A tree in no checkout at all: git looks no higher than the scratch folder.
    mkdir -p "$scratch/alone"
    GIT_CEILING_DIRECTORIES=$scratch
    export GIT_CEILING_DIRECTORIES
    refused "a tree in no checkout" "$scratch/alone" "$git" 'from a git checkout' ''
    ;;
esac
[ $status -eq 0 ] && echo "dist $mode: every case as expected"
exit $status
