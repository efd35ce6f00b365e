# Cross build for 32-bit x86 (i386),
# with Debian's g++-i686-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(hatprog_triple i686-linux-gnu)
set(hatprog_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
