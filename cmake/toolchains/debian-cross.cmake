# What every cross build with Debian's cross compilers shares. The including file names the
# target's GNU triple (hatprog_triple), its processor and its qemu-user emulator. The target's C
# library and C++ runtime come with the cross compiler under /usr/<triple>; the tests run there
# under qemu-user, which finds them through -L. LD_LIBRARY_PATH keeps the loader to those, even
# when a multiarch C library for the same target is installed on the host as well: two builds of
# one C library in one process never work.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${hatprog_triple}-gcc)
set(CMAKE_CXX_COMPILER ${hatprog_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${hatprog_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${hatprog_qemu} -L /usr/${hatprog_triple} -E LD_LIBRARY_PATH=/lib)
