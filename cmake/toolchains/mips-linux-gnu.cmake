# Cross build for 32-bit big-endian MIPS (mips),
# with Debian's g++-mips-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(hatprog_triple mips-linux-gnu)
set(hatprog_qemu qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
