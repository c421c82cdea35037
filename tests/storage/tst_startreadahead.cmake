# LogCapture tells whether the views took the guess; local midnights in other zones.
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
calendar_test_in_zones(America/New_York Asia/Tokyo)
