target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# Also on a real X server, as a desktop runs the dialogs.
calendar_test_run(${TEST_TARGET}_xvfb xvfb-run ${TEST_LABEL}
  ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}>
  ENV QT_QPA_PLATFORM=xcb)
