# HATPROG_MUSL builds the six programs, and the units they link, against musl instead of glibc,
# statically, with Debian's musl-dev for the compiler's target (musl-tools for the machine's own,
# musl-dev:<arch> for a cross build); everything else (the tests, GoogleTest) stays a glibc build
# that starts those programs. Debian ships libstdc++ for glibc only, but the programs use no more
# of it than its headers, which serve musl as well once the glibc version test of libstdc++'s
# os_defines.h has an answer: musl-compat.h gives it (no glibc at all). The C headers are musl's
# in place of glibc's, after the compiler's and libstdc++'s own, and a program is linked with
# musl's specs for gcc, which bring its start files, C library and search paths; a static link
# takes nothing from libstdc++, as nothing calls it.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
  OUTPUT_VARIABLE hatprog_gnu_triple OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "-gnu" "-musl" hatprog_musl_triple "${hatprog_gnu_triple}")
set(hatprog_musl_include /usr/include/${hatprog_musl_triple})
set(hatprog_musl_specs /usr/lib/${hatprog_musl_triple}/musl-gcc.specs)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT EXISTS ${hatprog_musl_include} OR NOT EXISTS ${hatprog_musl_specs})
  message(FATAL_ERROR "HATPROG_MUSL needs g++ and Debian's musl-dev for ${hatprog_gnu_triple}")
endif()
# Every directory the compiler searches but those of glibc's headers: the machine's own, or those
# under /usr/<triple> of a cross compiler.
set(hatprog_glibc_include "^(/usr(/local)?/include(/${CMAKE_LIBRARY_ARCHITECTURE})?|/usr/${hatprog_gnu_triple}/include)$")
set(hatprog_musl_compile -nostdinc)
foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  if(NOT dir MATCHES "${hatprog_glibc_include}")
    list(APPEND hatprog_musl_compile "SHELL:-isystem ${dir}")
  endif()
endforeach()
list(APPEND hatprog_musl_compile "SHELL:-isystem ${hatprog_musl_include}"
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/musl-compat.h")
target_compile_options(hatprog_libc INTERFACE ${hatprog_musl_compile})
target_link_options(hatprog_libc INTERFACE -static "SHELL:-specs ${hatprog_musl_specs}")
