# HATPROG_MUSL builds the six programs, and the units they link, against musl instead of glibc,
# statically, with Debian's musl-tools; everything else (the tests, GoogleTest) stays a glibc
# build that starts those programs. Debian ships libstdc++ for glibc only, but the programs use
# no more of it than its headers, which serve musl as well once the glibc version test of
# libstdc++'s os_defines.h has an answer: musl-compat.h gives it (no glibc at all). The C
# headers are musl's in place of glibc's, after the compiler's and libstdc++'s own, and a program
# is linked through the musl-gcc wrapper (musl-link.sh); a static link takes nothing from
# libstdc++, as nothing calls it.
find_program(hatprog_musl_gcc musl-gcc)
set(hatprog_musl_include /usr/include/x86_64-linux-musl)
if(NOT hatprog_musl_gcc OR NOT EXISTS ${hatprog_musl_include} OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "HATPROG_MUSL needs g++ and Debian's musl-tools")
endif()
set(hatprog_link_launcher sh ${CMAKE_CURRENT_LIST_DIR}/musl-link.sh)
set(hatprog_musl_compile -nostdinc)
foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  if(NOT dir MATCHES "^/usr(/local)?/include(/${CMAKE_LIBRARY_ARCHITECTURE})?$")
    list(APPEND hatprog_musl_compile "SHELL:-isystem ${dir}")
  endif()
endforeach()
list(APPEND hatprog_musl_compile "SHELL:-isystem ${hatprog_musl_include}"
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/musl-compat.h")
target_compile_options(hatprog_libc INTERFACE ${hatprog_musl_compile})
target_link_options(hatprog_libc INTERFACE -static)
