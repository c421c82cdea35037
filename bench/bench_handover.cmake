# The program and the small client are timed as whole processes on an X server.
add_executable(bench_handover_client ${CMAKE_CURRENT_SOURCE_DIR}/handover_client.cpp)
target_link_libraries(${BENCH_TARGET} PRIVATE Qt6::Sql Qt6::Network)
add_dependencies(${BENCH_TARGET} orvessa-calendar bench_handover_client)
target_compile_definitions(${BENCH_TARGET} PRIVATE
  CALENDAR_EXECUTABLE="$<TARGET_FILE:orvessa-calendar>"
  PROGRAM_EXECUTABLE="$<TARGET_FILE:orvessa-calendar-gui>"
  CLIENT_EXECUTABLE="$<TARGET_FILE:bench_handover_client>")
