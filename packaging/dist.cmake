# cmake -DGIT=<git or empty> -DSOURCE=<tree> -DRELEASE=<name-version> -DOUTPUT=<folder> -P dist.cmake
# Writes OUTPUT/RELEASE.tar.xz, the tracked files of SOURCE's checked-out commit under the top
# folder RELEASE, and OUTPUT/SHA256SUMS with its checksum. Fails with what it needs, and leaves
# neither file nor the tar between them, when git, the checkout or xz is missing or fails.
set(tar ${OUTPUT}/${RELEASE}.tar)
file(REMOVE ${tar} ${tar}.xz ${OUTPUT}/SHA256SUMS)
if(NOT GIT)
  message(FATAL_ERROR "dist needs git, to take the tracked files of the checkout (Debian: apt-get install git)")
endif()
# The checkout must be the source tree itself, not one that a tree unpacked from a tarball
# happens to lie in.
execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --show-toplevel
  RESULT_VARIABLE checkout OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(REAL_PATH ${SOURCE} source)
if(checkout EQUAL 0)
  file(REAL_PATH ${top} top)
endif()
if(NOT checkout EQUAL 0 OR NOT top STREQUAL source)
  message(FATAL_ERROR "dist makes the source release from a git checkout, and ${SOURCE} is not one: "
    "a tree unpacked from a release is already that release")
endif()
find_program(XZ xz)
if(NOT XZ)
  message(FATAL_ERROR "dist needs xz, to compress ${RELEASE}.tar (Debian: apt-get install xz-utils)")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} archive --format=tar --prefix=${RELEASE}/ --output=${tar} HEAD
  RESULT_VARIABLE archived)
if(NOT archived EQUAL 0)
  file(REMOVE ${tar})
  message(FATAL_ERROR "git archive failed (${archived}) on ${SOURCE}")
endif()
execute_process(COMMAND ${XZ} -9 -T1 ${tar} RESULT_VARIABLE compressed)
if(NOT compressed EQUAL 0)
  file(REMOVE ${tar} ${tar}.xz)
  message(FATAL_ERROR "xz failed (${compressed}) compressing ${RELEASE}.tar; nothing was written")
endif()
file(SHA256 ${tar}.xz sum)
file(WRITE ${OUTPUT}/SHA256SUMS "${sum}  ${RELEASE}.tar.xz\n")
