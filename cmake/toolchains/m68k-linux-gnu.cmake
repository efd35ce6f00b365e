# Cross build for 32-bit big-endian Motorola 68000 (m68k),
# with Debian's g++-m68k-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(hatprog_triple m68k-linux-gnu)
set(hatprog_qemu qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
