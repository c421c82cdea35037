# The fake cloud with its configuration routes (the tests' own, in a process
# of this program) and, as the reference, the CalDAV benchmark's Radicale.
target_link_libraries(${BENCH_TARGET} PRIVATE calendar_sync_cloud calendar_sync_caldav
                      calendar_test_support Qt6::Test)
find_package(SQLite3 REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE SQLite::SQLite3)
target_compile_definitions(${BENCH_TARGET} PRIVATE CALENDAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
