# Run by cpack after it has installed the files into its staging folder, before it packs them.
# Each folder made there has the mode that the umask left it, which the packages would record
# (0700 under umask 0077, say): every one gets Debian's 0755, so that the packages hold the same
# bytes under any umask and an installed folder is open to every user. The files have theirs
# from install() already.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(folders "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(entry ${entries})
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()
file(CHMOD ${folders} DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
