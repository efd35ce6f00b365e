# Builds against musl instead of glibc, statically, with Debian's musl for the target of the g++
# it is given (CMAKE_CXX_COMPILER, g++ by default): musl-tools for the machine's own,
# musl-dev:<arch> for a cross compiler's. Debian builds libstdc++ for glibc only, but the programs
# use no more of it than its headers, which serve musl as well once the glibc version test in
# libstdc++'s os_defines.h has an answer: musl-compat.h gives it. The compiler searches
# libstdc++'s headers, then musl's C headers and its own in place of glibc's, and links musl's
# start files and C library with its own runtime, as Debian's musl-gcc wrapper does for C.
#
# GoogleTest is built for glibc alone, so a build with this toolchain leaves out the tests that
# start the programs (HATPROG_PROCESS_TESTS off) and checks their files; a glibc test build starts
# them when HATPROG_PROGRAM_DIR names this build's folder.
# The compiler it is given, kept for the test projects CMake configures with this file as well.
if(NOT hatprog_musl_cxx)
  set(hatprog_musl_cxx ${CMAKE_CXX_COMPILER})
endif()
if(NOT hatprog_musl_cxx)
  set(hatprog_musl_cxx g++)
endif()
set(CMAKE_CXX_COMPILER ${hatprog_musl_cxx})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES hatprog_musl_cxx)
execute_process(COMMAND ${hatprog_musl_cxx} -dumpmachine
  OUTPUT_VARIABLE hatprog_gnu_triple OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "-gnu" "-musl" hatprog_musl_triple "${hatprog_gnu_triple}")
set(hatprog_musl_lib /usr/lib/${hatprog_musl_triple})
if(NOT EXISTS ${hatprog_musl_lib}/libc.a OR NOT EXISTS /usr/include/${hatprog_musl_triple})
  message(FATAL_ERROR "the musl toolchain needs Debian's musl-dev for ${hatprog_gnu_triple}")
endif()

# A compiler for another processor than the machine's makes this a cross build.
string(REGEX REPLACE "-.*" "" hatprog_musl_processor "${hatprog_gnu_triple}")
cmake_host_system_information(RESULT hatprog_host_processor QUERY OS_PLATFORM)
if(NOT hatprog_musl_processor STREQUAL hatprog_host_processor)
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${hatprog_musl_processor})
  # The static programs start under qemu-user, for the tests that run them (the man pages').
  find_program(hatprog_musl_qemu qemu-${hatprog_musl_processor})
  if(hatprog_musl_qemu)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${hatprog_musl_qemu})
  endif()
endif()

# A file of the compiler's own: its headers' folder, its start and end files, its runtime.
function(hatprog_compiler_file name variable)
  execute_process(COMMAND ${hatprog_musl_cxx} -print-file-name=${name}
    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} ${file} PARENT_SCOPE)
endfunction()
hatprog_compiler_file(include hatprog_gcc_include)
hatprog_compiler_file(crtbeginT.o hatprog_crtbegin)
hatprog_compiler_file(crtend.o hatprog_crtend)
hatprog_compiler_file(libgcc.a hatprog_libgcc)
hatprog_compiler_file(libgcc_eh.a hatprog_libgcc_eh)

# libstdc++'s own header folders, in the order the compiler searches them, then musl's and the
# compiler's; nothing else.
execute_process(COMMAND ${hatprog_musl_cxx} -x c++ -E -v /dev/null
  OUTPUT_QUIET ERROR_VARIABLE hatprog_search COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "search starts here:\n(.*)End of search list" hatprog_search "${hatprog_search}")
string(REGEX MATCHALL "[^\n ]+" hatprog_search "${CMAKE_MATCH_1}")
set(hatprog_musl_flags "-nostdinc")
foreach(dir ${hatprog_search})
  if(dir MATCHES "/c\\+\\+/")
    string(APPEND hatprog_musl_flags " -isystem ${dir}")
  endif()
endforeach()
string(APPEND hatprog_musl_flags " -isystem /usr/include/${hatprog_musl_triple}"
  " -isystem ${hatprog_gcc_include} -include ${CMAKE_CURRENT_LIST_DIR}/musl-compat.h")
set(CMAKE_CXX_FLAGS_INIT "${hatprog_musl_flags}")

# musl's start files before the objects; its C library, the compiler's runtime and the end files
# after every library. In the rule that links a program, not in flags, since CMake's first test
# of the compiler links with the rule alone: without the C library its test fails, and CMake
# then knows nothing of the target's ABI (the size of a pointer among it).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -nostdlib")
set(hatprog_musl_start "${hatprog_musl_lib}/crt1.o ${hatprog_musl_lib}/crti.o ${hatprog_crtbegin}")
set(hatprog_musl_end "-L${hatprog_musl_lib} -Wl,--start-group -lc ${hatprog_libgcc} ${hatprog_libgcc_eh}")
string(APPEND hatprog_musl_end " -Wl,--end-group ${hatprog_crtend} ${hatprog_musl_lib}/crtn.o")
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> \
${hatprog_musl_start} <OBJECTS> -o <TARGET> <LINK_LIBRARIES> ${hatprog_musl_end}")
set(HATPROG_PROCESS_TESTS OFF CACHE BOOL "Build the tests that start the programs (GoogleTest)")
