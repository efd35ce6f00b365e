# cmake -DGIT=git -DSOURCE=<tree> -DRELEASE=<name-version> -DOUTPUT=<folder> -P dist.cmake
# Writes OUTPUT/RELEASE.tar.xz, the tracked files of SOURCE's checked-out commit under the top
# folder RELEASE, and OUTPUT/SHA256SUMS with its checksum. Fails, and leaves neither file, when
# git or xz does.
set(tar ${OUTPUT}/${RELEASE}.tar)
file(REMOVE ${tar}.xz ${OUTPUT}/SHA256SUMS)
execute_process(COMMAND ${GIT} -C ${SOURCE} archive --format=tar --prefix=${RELEASE}/ --output=${tar} HEAD
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND xz -9 -T1 ${tar} COMMAND_ERROR_IS_FATAL ANY)
file(SHA256 ${tar}.xz sum)
file(WRITE ${OUTPUT}/SHA256SUMS "${sum}  ${RELEASE}.tar.xz\n")
