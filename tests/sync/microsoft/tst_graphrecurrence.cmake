# The fake Graph of tests/support expands series with python3-dateutil.
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
