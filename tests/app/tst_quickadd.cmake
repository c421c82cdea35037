target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# libical reads the stored texts as a reference; it never links into the program.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBICAL)
# All-day items keep their local dates in every zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
