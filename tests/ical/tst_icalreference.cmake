# libical is a test-only reference; it never links into the program.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBICAL)
