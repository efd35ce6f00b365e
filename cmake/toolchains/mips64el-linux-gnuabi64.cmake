# Cross build for 64-bit little-endian MIPS (mips64el),
# with Debian's g++-mips64el-linux-gnuabi64; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(hatprog_triple mips64el-linux-gnuabi64)
set(hatprog_qemu qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
