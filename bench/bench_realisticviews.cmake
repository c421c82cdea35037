# The views on the realistic store, which the store script makes and our reader parses.
target_link_libraries(${BENCH_TARGET} PRIVATE calendar_views)
target_compile_definitions(${BENCH_TARGET} PRIVATE CALENDAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
