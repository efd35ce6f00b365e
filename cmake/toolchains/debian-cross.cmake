# Cross build with Debian's cross compilers for the target that HATPROG_TARGET names, a row of
# targets.txt beside this file: its GNU triple, its processor and its qemu-user emulator; with
# clang++ where the row says so, which targets the triple itself and takes the cross compiler's
# C library, C++ runtime and linker. The target's C library and C++ runtime come with the cross
# compiler under /usr/<triple>; the tests run there under qemu-user, which finds them through -L.
# LD_LIBRARY_PATH keeps the loader to those, even when a multiarch C library for the same target
# is installed on the host as well: two builds of one C library in one process never work.
#   cmake -S . -B build/cross --toolchain cmake/toolchains/debian-cross.cmake -DHATPROG_TARGET=arm64
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HATPROG_TARGET)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt hatprog_row REGEX "^${HATPROG_TARGET} ")
if(NOT HATPROG_TARGET OR NOT hatprog_row)
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt hatprog_rows REGEX "^[a-z]")
  list(TRANSFORM hatprog_rows REPLACE " .*" "")
  message(FATAL_ERROR "HATPROG_TARGET names the target, one of: ${hatprog_rows}")
endif()
string(REGEX REPLACE " +" ";" hatprog_row "${hatprog_row}")
list(GET hatprog_row 1 hatprog_triple)
list(GET hatprog_row 2 CMAKE_SYSTEM_PROCESSOR)
list(GET hatprog_row 3 hatprog_qemu)
list(GET hatprog_row 4 hatprog_compiler)

set(CMAKE_SYSTEM_NAME Linux)
if(hatprog_compiler STREQUAL "clang++")
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${hatprog_triple})
  set(CMAKE_CXX_COMPILER_TARGET ${hatprog_triple})
else()
  set(CMAKE_C_COMPILER ${hatprog_triple}-gcc)
  set(CMAKE_CXX_COMPILER ${hatprog_triple}-g++)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${hatprog_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${hatprog_qemu} -L /usr/${hatprog_triple} -E LD_LIBRARY_PATH=/lib)
