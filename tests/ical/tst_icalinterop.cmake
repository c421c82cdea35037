# libical is a test-only reference; it never links into the program.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBICAL)
# Instants must not depend on the reader's own zone; these span both hemispheres,
# half-hour offsets and the date line.
calendar_test_in_zones(America/New_York Asia/Tokyo Australia/Adelaide Pacific/Kiritimati)
# And as on a desktop, with TZ unset.
calendar_test_without_tz()
