# Cross build for 64-bit ARM (arm64),
# with Debian's g++-aarch64-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(hatprog_triple aarch64-linux-gnu)
set(hatprog_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
