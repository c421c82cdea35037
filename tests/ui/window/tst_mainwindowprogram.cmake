# Starts the real program on an X server: it must be built first.
add_dependencies(${TEST_TARGET} orvessa-calendar)
find_package(X11 REQUIRED)
target_link_libraries(${TEST_TARGET} PRIVATE X11::X11)
target_compile_definitions(${TEST_TARGET} PRIVATE
  CALENDAR_EXECUTABLE="$<TARGET_FILE:orvessa-calendar>")
calendar_test_run(${TEST_TARGET}_xvfb xvfb-run ${TEST_LABEL}
  ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}>
  ENV QT_QPA_PLATFORM=xcb)
# The listed keys once more on each kind of desktop.
foreach(desktop GNOME KDE)
  calendar_test_run(${TEST_TARGET}_xvfb_${desktop} xvfb-run ${TEST_LABEL}
    ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}> listedKeys
    ENV QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=${desktop})
endforeach()
