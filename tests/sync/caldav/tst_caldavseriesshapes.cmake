target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# Floating times must travel as floating in any zone.
calendar_test_in_zones(America/New_York)
