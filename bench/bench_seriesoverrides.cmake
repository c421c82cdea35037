target_link_libraries(${BENCH_TARGET} PRIVATE calendar_storage)
