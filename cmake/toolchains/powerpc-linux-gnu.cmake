# Cross build for 32-bit big-endian PowerPC (powerpc),
# with Debian's g++-powerpc-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(hatprog_triple powerpc-linux-gnu)
set(hatprog_qemu qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
