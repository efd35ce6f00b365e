# The hardening policy of the project, included by the top CMakeLists.txt: hatprog_hardening, an
# INTERFACE target every target links through hatprog_options, and hatprog_stack_probes for the
# programs alone. For the tests it leaves HATPROG_OPTIMISED (an optimised single-configuration
# build without sanitizers) and HATPROG_FORTIFY_KNOWN (the level of checked calls the toolchain is
# known to have); HATPROG_HARDEN=OFF leaves every flag to the caller.

# Probes an option the way the build will use it: a compiler that only warns about an option
# (clang: "argument unused"; GCC on hppa and alpha for the stack's protection) does not have it.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)
# Inside a check's function: the caller's flags without their warning options (-Wl, -Wp and -Wa
# stay), so that a warning a distribution turns on or into an error, which the check's -Werror
# makes one, cannot fail a check of whether the compiler has an option.
# A pass drops every other word of a run of them, and the rest is left as it was written.
macro(hatprog_check_without_warnings)
  set(hatprog_before "")
  while(NOT CMAKE_CXX_FLAGS STREQUAL hatprog_before)
    set(hatprog_before "${CMAKE_CXX_FLAGS}")
    string(REGEX REPLACE "(^| )(-W[^, ]*|-pedantic(-errors)?)( |$)" "\\1" CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS}")
  endwhile()
endmacro()
function(hatprog_check_flag flag result)
  cmake_push_check_state()
  hatprog_check_without_warnings()
  string(APPEND CMAKE_REQUIRED_FLAGS " -Werror")
  check_cxx_compiler_flag(${flag} ${result})
  cmake_pop_check_state()
endfunction()
# Whether the compiler and the C library check libc calls at _FORTIFY_SOURCE level (musl has no
# checked calls at all).
function(hatprog_check_fortify level result)
  cmake_push_check_state()
  hatprog_check_without_warnings()
  set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${level}")
  check_cxx_source_compiles("#include <cstdio>
    #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < ${level}
    #error no checked calls at level ${level}
    #endif
    int main() { return 0; }" ${result})
  cmake_pop_check_state()
endfunction()
# The highest level of checked calls the toolchain is known to have, from the versions alone and
# apart from the probes above, which the tests hold to it: HATPROG_FORTIFY_KNOWN, 3 with glibc 2.34
# and GCC 12 or clang 9, 2 with an older glibc or compiler, 0 with another C library (musl).
function(hatprog_known_fortify)
  set(level 0)
  foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    if(EXISTS ${folder}/features.h)
      file(STRINGS ${folder}/features.h glibc REGEX "^#define[ \t]+__GLIBC(_MINOR)?__[ \t]+[0-9]+")
      string(REGEX REPLACE "[^;]*[ \t]([0-9]+)" "\\1" glibc "${glibc}")
      string(REPLACE ";" "." glibc "${glibc}")
      if(glibc MATCHES "^2\\.[0-9]+$")
        set(level 2)
        if(glibc VERSION_GREATER_EQUAL 2.34 AND
            (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 OR
             CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 9))
          set(level 3)
        endif()
      endif()
      break()
    endif()
  endforeach()
  set(HATPROG_FORTIFY_KNOWN ${level} PARENT_SCOPE)
endfunction()
hatprog_known_fortify()

# Says in the configure output what a failed check leaves the programs without. A loss the
# toolchain is known not to have is a status; one it should not have, a warning.
function(hatprog_lost known what)
  if(known)
    message(WARNING "hatprog: ${what}")
  else()
    message(STATUS "hatprog: ${what}")
  endif()
endfunction()

# Whether a build is optimised and not instrumented by sanitizers, where _FORTIFY_SOURCE works:
# for the flags, as a generator expression of the configuration; for the tests of a
# single-configuration build, as HATPROG_OPTIMISED.
set(hatprog_optimised_types Release RelWithDebInfo MinSizeRel)
set(hatprog_instrumented OFF)
if(HATPROG_SANITIZE OR HATPROG_FUZZ)
  set(hatprog_instrumented ON)
endif()
list(JOIN hatprog_optimised_types "," hatprog_types)
set(hatprog_optimised $<AND:$<CONFIG:${hatprog_types}>,$<NOT:$<BOOL:${hatprog_instrumented}>>>)
set(HATPROG_OPTIMISED OFF)
if(CMAKE_BUILD_TYPE IN_LIST hatprog_optimised_types AND NOT hatprog_instrumented)
  set(HATPROG_OPTIMISED ON)
endif()

# The hardening Debian builds its packages with, each option where the compiler and the target
# have it: control-flow marking exists on x86 alone, and stack-clash probes not on every target.
# _FORTIFY_SOURCE works only when optimising and gets in the sanitizers' way; a fully static
# program is not position independent.
add_library(hatprog_hardening INTERFACE)
hatprog_check_fortify(2 HATPROG_HAS_FORTIFY_2)
hatprog_check_fortify(3 HATPROG_HAS_FORTIFY_3)
# The stack-probe step of the programs and of the units linked into them, whose code link-time
# optimisation may inline into main (see hatprog_add_program).
add_library(hatprog_stack_probes INTERFACE)
if(HATPROG_HARDEN)
  foreach(flag
      -fstack-protector-strong     # a canary in every frame that holds an array
      -fcf-protection)             # indirect branch and return targets marked for the CPU
    string(MAKE_C_IDENTIFIER "HATPROG_HAS${flag}" known)
    hatprog_check_flag(${flag} ${known})
    if(${known})
      target_compile_options(hatprog_hardening INTERFACE ${flag})
    else()
      hatprog_lost(OFF "the compiler has no ${flag}: the programs are built without it")
    endif()
  endforeach()
  # Stack probes, so that no growth of the stack jumps over its guard page. GCC 12 accepts
  # -fstack-clash-protection for 64-bit RISC-V and for m68k, but has no probes for either and
  # emits none: the programs are probed there by the older -fstack-check, every page. The two
  # exclude each other, and -fstack-check cannot check frames as large as the tests' own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(riscv64|m68k)$")
    hatprog_check_flag(-fstack-check HATPROG_HAS_fstack_check)
    if(HATPROG_HAS_fstack_check)
      target_compile_options(hatprog_stack_probes INTERFACE -fstack-check)
    else()
      hatprog_lost(ON "the compiler has no -fstack-check: the programs' frames are not probed")
    endif()
  else()
    hatprog_check_flag(-fstack-clash-protection HATPROG_HAS_fstack_clash_protection)
    if(HATPROG_HAS_fstack_clash_protection AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(hatprog_hardening INTERFACE -fstack-clash-protection)
    elseif(NOT HATPROG_HAS_fstack_clash_protection)
      hatprog_lost(OFF "the compiler has no -fstack-clash-protection: the programs' frames are not probed")
    endif()
  endif()
  # How far the programs' frames may grow the stack unprobed: 256 KiB. Linux keeps a gap of 1 MiB
  # below the main thread's stack, and a step of under a quarter of it cannot jump past it. main's
  # frame, which holds the console's blocks (128 KiB in, 64 KiB out: konzol/konzol.h) and a little
  # more, then grows the stack in one step and touches only the pages that reads and writes fill,
  # as a plain C program's stdio buffers do; every probe in it was a page fault at every start.
  # Any larger frame keeps its probes, and tests/build_checks.sh (probed) holds every program to
  # that. The threaded test binaries keep the compilers' defaults.
  # GCC: the guard is a parameter, beyond it a probe every 64 KiB. Its 64-bit ARM has guards of
  # 4 and 64 KiB alone, and keeps a probe every 64 KiB in main. For PowerPC GCC 12 miscompiles any
  # probe interval above 2^14 bytes: it stores the probe step where the stack's back chain belongs,
  # and the function's return loads its stack pointer from there; so beyond the guard PowerPC
  # keeps the default interval of 4 KiB, which it gets right.
  # clang 14 probes every 4 KiB whatever it is given: the programs' own units are built without
  # probes, and their frames are left to the check. No other target of a clang build is given
  # probes either: link-time optimisation gives a function every probe of what it inlines, and
  # main inlines the console's units.
  # Whether the compiler takes the stack-probe parameters params (one string) together, tried on
  # a frame larger than any guard they name: some sets fail only once a frame is probed.
  # The frame is filled by a read, which no compiler sees through and no warning objects to.
  function(hatprog_check_probes params result)
    cmake_push_check_state()
    hatprog_check_without_warnings()
    set(CMAKE_REQUIRED_FLAGS "-Werror -fstack-clash-protection ${params}")
    check_cxx_source_compiles("#include <unistd.h>
      int main() { char frame[1 << 20]; return ::read(0, frame, sizeof frame) > 0 && frame[0] == 'x'; }"
      ${result})
    cmake_pop_check_state()
  endfunction()
  if(HATPROG_HAS_fstack_clash_protection AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(hatprog_guard --param=stack-clash-protection-guard-size=18)
    set(hatprog_interval --param=stack-clash-protection-probe-interval=16)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(ppc|powerpc)")
      set(hatprog_probe_choices "${hatprog_guard}")
    else()
      set(hatprog_probe_choices "${hatprog_guard} ${hatprog_interval}"
        "--param=stack-clash-protection-guard-size=16 ${hatprog_interval}")
    endif()
    foreach(choice ${hatprog_probe_choices})
      string(MAKE_C_IDENTIFIER "HATPROG_HAS_PROBES ${choice}" known)
      hatprog_check_probes("${choice}" ${known})
      if(${known})
        message(STATUS "hatprog: the programs' stack probes: ${choice}")
        separate_arguments(choice UNIX_COMMAND "${choice}")
        target_compile_options(hatprog_stack_probes INTERFACE ${choice})
        break()
      endif()
    endforeach()
    if(NOT ${known})
      hatprog_lost(ON "no stack-probe guard or interval taken: main of every program probes its frame page by page")
    endif()
  elseif(HATPROG_HAS_fstack_clash_protection AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(hatprog_stack_probes INTERFACE -fno-stack-clash-protection)
  endif()
  # Bounds-checked libc calls: level 3, which also checks sizes known only at run time, where the
  # compiler and the C library have it (GCC 12 and glibc 2.36 do), else level 2. A level that the
  # caller's own flags set is theirs, and left as it is.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    set(hatprog_fortify_level 2)
    if(HATPROG_HAS_FORTIFY_3)
      set(hatprog_fortify_level 3)
    endif()
    if(NOT HATPROG_HAS_FORTIFY_2)
      hatprog_lost(${HATPROG_FORTIFY_KNOWN} "no checked calls in the compiler and C library: the programs are not fortified")
    elseif(NOT HATPROG_HAS_FORTIFY_3)
      set(known OFF)
      if(HATPROG_FORTIFY_KNOWN EQUAL 3)
        set(known ON)
      endif()
      hatprog_lost(${known} "no _FORTIFY_SOURCE=3 in the compiler and C library: the programs' optimised builds take level 2")
    endif()
    target_compile_options(hatprog_hardening INTERFACE
      $<${hatprog_optimised}:-U_FORTIFY_SOURCE>
      $<${hatprog_optimised}:-D_FORTIFY_SOURCE=${hatprog_fortify_level}>)
  endif()
  target_link_options(hatprog_hardening INTERFACE
    -Wl,-z,relro -Wl,-z,now)     # relocations resolved at start, then read-only
  if(NOT HATPROG_STATIC)
    include(CheckPIESupported)
    check_pie_supported()
    if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
      hatprog_lost(OFF "the linker makes no position-independent programs: they load at a fixed address")
    endif()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)  # loaded at a random address
  endif()
endif()
