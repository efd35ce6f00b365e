# Cross build for 64-bit little-endian POWER (ppc64el),
# with Debian's g++-powerpc64le-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(hatprog_triple powerpc64le-linux-gnu)
set(hatprog_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
