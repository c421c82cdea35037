target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# The tray's balloon, when the notification service refuses, needs a real
# system tray: trayer on an X server.
calendar_test_run(${TEST_TARGET}_xvfb xvfb-run ${TEST_LABEL}
  ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}> trayWhenTheServiceFails
  ENV QT_QPA_PLATFORM=xcb)
