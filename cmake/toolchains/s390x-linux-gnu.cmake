# Cross build for 64-bit IBM Z, big-endian (s390x),
# with Debian's g++-s390x-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(hatprog_triple s390x-linux-gnu)
set(hatprog_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
