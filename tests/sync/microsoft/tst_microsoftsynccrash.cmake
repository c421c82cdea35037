# The child stops its run inside a step through a SQL function of its own.
find_package(SQLite3 REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support SQLite::SQLite3)
