# libical is a test-only reference; it never links into the program.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBICAL)
# All-day dates and floating times must keep their day in every zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
