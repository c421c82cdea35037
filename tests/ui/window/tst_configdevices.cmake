target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# Two devices, each a process of this program with its own data folder, over
# Radicale, an OAuth server and the fake cloud.
set_tests_properties(${TEST_TARGET} PROPERTIES TIMEOUT 600)
