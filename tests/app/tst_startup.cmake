# Starts the real program: it must be built first.
add_dependencies(${TEST_TARGET} orvessa-calendar)
target_compile_definitions(${TEST_TARGET} PRIVATE
  CALENDAR_EXECUTABLE="$<TARGET_FILE:orvessa-calendar>"
  CALENDAR_PROGRAM="$<TARGET_FILE:orvessa-calendar-gui>")
# The cases that need a real X server (windows, a tray, the database error box)
# run once more under xvfb-run; the offscreen run skips them.
calendar_test_run(${TEST_TARGET}_xvfb xvfb-run ${TEST_LABEL}
  ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}>
       icsImport backgroundWithoutTrayShowsWindow garbledLineFocusesWindow trayIconAppears
       unusableDataFolder newerDatabase readOnlyDatabase secondInstanceOnTheSameFolderIsStopped
       damagedStoreIsNeverWritten
  ENV QT_QPA_PLATFORM=xcb)
