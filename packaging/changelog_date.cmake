# hatprog_changelog_date: the date of the latest entry of the Debian changelog at path, from its
# trailer line (" -- name <address>  Tue, 22 Dec 2026 08:00:00 +0000"), as dpkg takes it: in
# seconds since 1970 (hatprog_changelog_date), and as the day it falls on in UTC, YYYY-MM-DD
# (hatprog_changelog_day). dpkg-parsechangelog reads it where dpkg-dev is installed, date(1) from
# the trailer line elsewhere.
function(hatprog_changelog_date path)
  find_program(hatprog_dpkg_parsechangelog dpkg-parsechangelog)
  if(hatprog_dpkg_parsechangelog)
    execute_process(COMMAND ${hatprog_dpkg_parsechangelog} -l ${path} -S Timestamp
      OUTPUT_VARIABLE seconds OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(STRINGS ${path} trailer REGEX "^ -- .*  [A-Z][a-z][a-z], " LIMIT_COUNT 1)
    if(NOT trailer MATCHES "  ([A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ [0-9:]+ [-+][0-9]+)$")
      message(FATAL_ERROR "${path}: no date in the trailer line of its latest entry")
    endif()
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
      OUTPUT_VARIABLE seconds OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(NOT seconds MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${path}: no date in its latest entry")
  endif()
  # string(TIMESTAMP) writes the time SOURCE_DATE_EPOCH gives, when that is set.
  set(caller "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP day "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${caller}")
  set(hatprog_changelog_date ${seconds} PARENT_SCOPE)
  set(hatprog_changelog_day ${day} PARENT_SCOPE)
endfunction()
