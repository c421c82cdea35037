# The test compares the addresses with the build settings they come from.
target_include_directories(${TEST_TARGET} PRIVATE ${CMAKE_BINARY_DIR}/generated)
