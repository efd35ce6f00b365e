# Cross build for 32-bit ARM, soft float (armel),
# with Debian's g++-arm-linux-gnueabi; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(hatprog_triple arm-linux-gnueabi)
set(hatprog_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
