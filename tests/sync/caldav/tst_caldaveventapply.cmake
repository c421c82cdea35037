target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
