# Cross build for 32-bit ARM, hard float (armhf),
# with Debian's g++-arm-linux-gnueabihf; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(hatprog_triple arm-linux-gnueabihf)
set(hatprog_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
