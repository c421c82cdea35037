# The fake Graph of tests/support.
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
calendar_test_in_zones(America/New_York)
