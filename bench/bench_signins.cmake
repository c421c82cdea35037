target_link_libraries(${BENCH_TARGET} PRIVATE calendar_ui calendar_test_support)
