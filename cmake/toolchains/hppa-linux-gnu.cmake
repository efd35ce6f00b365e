# Cross build for 32-bit big-endian PA-RISC, whose stack grows upward (hppa),
# with Debian's g++-hppa-linux-gnu; the tests run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR hppa)
set(hatprog_triple hppa-linux-gnu)
set(hatprog_qemu qemu-hppa)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
