# Cross build for 64-bit RISC-V (riscv64),
# with Debian's g++-riscv64-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(hatprog_triple riscv64-linux-gnu)
set(hatprog_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
