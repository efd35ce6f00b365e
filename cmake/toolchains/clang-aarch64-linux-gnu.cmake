# Cross build for 64-bit ARM (arm64) with clang++, which targets it itself and takes the C
# library, the C++ runtime and the linker of Debian's g++-aarch64-linux-gnu; the tests run under
# qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(hatprog_triple aarch64-linux-gnu)
set(hatprog_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${hatprog_triple})
set(CMAKE_CXX_COMPILER_TARGET ${hatprog_triple})
