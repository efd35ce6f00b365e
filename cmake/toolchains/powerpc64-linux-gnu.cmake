# Cross build for 64-bit big-endian POWER (ppc64),
# with Debian's g++-powerpc64-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(hatprog_triple powerpc64-linux-gnu)
set(hatprog_qemu qemu-ppc64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
