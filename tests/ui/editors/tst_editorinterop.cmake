# libical is a reference here only; the program never links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBICAL)
# All-day dates and zoned series must read the same in other zones.
calendar_test_in_zones(America/New_York Asia/Tokyo)
