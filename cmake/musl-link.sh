#!/bin/sh
# Links a program of a musl build. CMake gives the link command it would run, the compiler and
# then its arguments; the same arguments go to Debian's musl-gcc wrapper instead, which hands them
# to that compiler together with musl's start files, C library and search paths.
# Usage: musl-link.sh COMPILER ARGUMENT...
compiler=$1
shift
REALGCC=$compiler exec musl-gcc "$@"
