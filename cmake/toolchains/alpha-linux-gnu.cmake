# Cross build for 64-bit Alpha (alpha),
# with Debian's g++-alpha-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(hatprog_triple alpha-linux-gnu)
set(hatprog_qemu qemu-alpha)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
