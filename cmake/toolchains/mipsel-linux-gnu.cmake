# Cross build for 32-bit little-endian MIPS (mipsel),
# with Debian's g++-mipsel-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(hatprog_triple mipsel-linux-gnu)
set(hatprog_qemu qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
