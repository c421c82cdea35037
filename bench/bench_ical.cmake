# libical is the reference the parser is measured against; it never links into the program.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${BENCH_TARGET} PRIVATE calendar_ical PkgConfig::LIBICAL)
