# The FIFO that tells whether a zone name was opened as a file.
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
