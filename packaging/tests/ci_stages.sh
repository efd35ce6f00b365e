#!/usr/bin/env bash
# Each stage of .ci/run fails by its main command's own status: with that command a stub on PATH
# that fails with status 2, is killed, or finds something (then exits as its --error-exitcode says,
# 0 without one, as cppcheck does), and the commands before it stubs that succeed, the stage must
# fail, and the stub must have run. The script runs from a copy of itself and the tables it reads,
# so that its logs and folders stay in the scratch folder, apart from any real run's.
# Usage: ci_stages.sh SOURCE SCRATCH
set -u
source=$1 scratch=$2
status=0
rm -rf "$scratch"
tree=$scratch/tree
mkdir -p "$tree/.ci" "$tree/cmake/toolchains"
cp "$source/.ci/run" "$tree/.ci/run"
cp "$source/cmake/toolchains/targets.txt" "$tree/cmake/toolchains/"
cp "$source/cmake/distributions.txt" "$source/cmake/distribution_flags.sh" "$tree/cmake/"
# stage, planted command=how it ends, stubs that succeed; fuzz's fuzzers are found in
# HATPROG_FUZZERS, which the stubs' folder is for that row.
cases=(
  "install apt-get=2 dpkg dpkg-query"
  "native cmake=2"
  "native cmake=kill"
  "distributions cmake=2"
  "distributions ctest=kill cmake"
  "cross cmake=2"
  "cross cmake=kill"
  "packages ctest=2 cmake"
  "packages ctest=kill cmake"
  "reproducibility cmake=2"
  "memcheck ctest=kill cmake"
  "memcheck ctest=2 cmake"
  "fuzz fuzz_beolvas=2 cmake"
  "fuzz fuzz_beolvas=kill cmake"
  "analysers clang-tidy=2 cmake git"
  "analysers cppcheck=findings cmake git clang-tidy"
)
row=0
for line in "${cases[@]}"; do
  read -r stage planted others <<<"$line"
  row=$((row + 1))
  stubs=$scratch/$row
  mkdir -p "$stubs"
  # A stub that succeeds makes the build folder it is given (-B), as cmake would.
  for name in $others; do
    printf '#!/bin/sh\nfor a; do [ "${b-}" = -B ] && mkdir -p "$a"; b=$a; done\nexit 0\n' >"$stubs/$name"
  done
  name=${planted%=*} how=${planted#*=}
  if [[ $how == kill ]]; then
    printf '#!/bin/sh\ntouch "%s/ran"\nkill -KILL $$\n' "$stubs" >"$stubs/$name"
  elif [[ $how == findings ]]; then
    printf '#!/bin/sh\ntouch "%s/ran"\nfor a; do case $a in --error-exitcode=*) exit "${a#*=}" ;; esac; done\n' \
      "$stubs" >"$stubs/$name"
  else
    printf '#!/bin/sh\ntouch "%s/ran"\nexit %s\n' "$stubs" "$how" >"$stubs/$name"
  fi
  chmod +x "$stubs"/*
  result=0
  PATH=$stubs:$PATH HATPROG_FUZZERS=$stubs timeout 300 bash "$tree/.ci/run" "$stage" \
    </dev/null >"$stubs.log" 2>&1 || result=$?
  if ((result == 0)); then
    echo "FAIL: the stage $stage passed with $name ending by $how"
    status=1
  elif [[ ! -e $stubs/ran ]]; then
    echo "FAIL: the stage $stage failed ($result) before it ran $name: $(tail -3 "$stubs.log")"
    status=1
  else
    echo "the stage $stage fails ($result) when $name ends by $how"
  fi
done
exit $status
