# libical is the speed reference here only; the program never links it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET libical)
target_link_libraries(${BENCH_TARGET} PRIVATE calendar_model PkgConfig::LIBICAL)
