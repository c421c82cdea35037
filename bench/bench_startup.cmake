# Both programs are timed as whole processes on an X server.
add_executable(bench_bare_window ${CMAKE_CURRENT_SOURCE_DIR}/bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)
find_package(X11 REQUIRED)
target_link_libraries(${BENCH_TARGET} PRIVATE calendar_storage calendar_ical X11::X11 X11::Xext)
add_dependencies(${BENCH_TARGET} orvessa-calendar bench_bare_window)
target_compile_definitions(${BENCH_TARGET} PRIVATE
  CALENDAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  CALENDAR_EXECUTABLE="$<TARGET_FILE:orvessa-calendar>"
  BARE_WINDOW_EXECUTABLE="$<TARGET_FILE:bench_bare_window>")
