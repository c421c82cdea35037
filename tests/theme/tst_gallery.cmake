# The screenshots go to build/test-output; the second run takes them from a real
# X server started by xvfb-run.
set(gallery_output CALENDAR_TEST_OUTPUT_DIR=${CMAKE_BINARY_DIR}/test-output)
set_property(TEST ${TEST_TARGET} APPEND PROPERTY ENVIRONMENT ${gallery_output})
calendar_test_run(${TEST_TARGET}_xvfb xvfb-run ${TEST_LABEL}
  ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}>
  ENV QT_QPA_PLATFORM=xcb ${gallery_output})
