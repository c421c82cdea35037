# Radicale, a feed server, the notification daemon and the FIFO trap.
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
