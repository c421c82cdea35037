target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# Radicale takes its time over 5,000 new items.
set_tests_properties(${TEST_TARGET} PROPERTIES TIMEOUT 900)
