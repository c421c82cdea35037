target_link_libraries(${FUZZ_TARGET} PRIVATE calendar_ical)
