# Builds against musl instead of glibc, with Debian's musl for the target of the g++ it is given
# (CMAKE_CXX_COMPILER, g++ by default): musl-tools for the machine's own, musl-dev:<arch> for a
# cross compiler's. Debian builds libstdc++ for glibc only, but the programs use no more of it than
# its headers, which serve musl as well once the glibc version test in libstdc++'s os_defines.h
# has an answer: musl-compat.h gives it. musl's specs for gcc put musl's C headers in place of
# glibc's and bring its start files, C library and search paths; the headers of libstdc++, which
# the specs drop with glibc's, are put back before them.
#
# GoogleTest is built for glibc alone, so a build with this toolchain leaves out the tests that
# start the programs (HATPROG_PROCESS_TESTS off) and checks their files; a glibc test build starts
# them when HATPROG_PROGRAM_DIR names this build's folder.
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER g++)
endif()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
  OUTPUT_VARIABLE hatprog_gnu_triple OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "-gnu" "-musl" hatprog_musl_triple "${hatprog_gnu_triple}")
set(hatprog_musl_specs /usr/lib/${hatprog_musl_triple}/musl-gcc.specs)
if(NOT EXISTS ${hatprog_musl_specs})
  message(FATAL_ERROR "the musl toolchain needs g++ and Debian's musl-dev for ${hatprog_gnu_triple}")
endif()

# A compiler for another processor than the machine's makes this a cross build.
string(REGEX REPLACE "-.*" "" hatprog_musl_processor "${hatprog_gnu_triple}")
cmake_host_system_information(RESULT hatprog_host_processor QUERY OS_PLATFORM)
if(NOT hatprog_musl_processor STREQUAL hatprog_host_processor)
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${hatprog_musl_processor})
endif()

# libstdc++'s own header folders, in the order the compiler searches them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v /dev/null
  OUTPUT_QUIET ERROR_VARIABLE hatprog_search COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "search starts here:\n(.*)End of search list" hatprog_search "${hatprog_search}")
string(REGEX MATCHALL "[^\n ]+" hatprog_search "${CMAKE_MATCH_1}")
set(hatprog_musl_flags "-specs=${hatprog_musl_specs}")
foreach(dir ${hatprog_search})
  if(dir MATCHES "/c\\+\\+/")
    string(APPEND hatprog_musl_flags " -isystem ${dir}")
  endif()
endforeach()
string(APPEND hatprog_musl_flags " -include ${CMAKE_CURRENT_LIST_DIR}/musl-compat.h")

# The compiler's flags go to every link as well, the specs with them.
set(CMAKE_CXX_FLAGS_INIT "${hatprog_musl_flags}")
set(HATPROG_PROCESS_TESTS OFF CACHE BOOL "Build the tests that start the programs (GoogleTest)")
