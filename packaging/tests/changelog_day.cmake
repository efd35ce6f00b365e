# cmake -DCHANGELOG=<file> -P changelog_day.cmake: prints the seconds and the day that
# hatprog_changelog_date takes from the changelog's latest entry.
include(${CMAKE_CURRENT_LIST_DIR}/../changelog_date.cmake)
hatprog_changelog_date(${CHANGELOG})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${hatprog_changelog_date} ${hatprog_changelog_day}")
