# Cross build for 64-bit big-endian SPARC (sparc64),
# with Debian's g++-sparc64-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(hatprog_triple sparc64-linux-gnu)
set(hatprog_qemu qemu-sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
