# A real Radicale (started through the tests' server helper) serving the realistic calendar.
target_link_libraries(${BENCH_TARGET} PRIVATE calendar_sync_caldav calendar_test_support)
# The rows a run writes are counted on the connection itself.
find_package(SQLite3 REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE SQLite::SQLite3)
target_compile_definitions(${BENCH_TARGET} PRIVATE CALENDAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
