target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# The icon and its tooltip need a real system tray: trayer on an X server.
calendar_test_run(${TEST_TARGET}_xvfb xvfb-run ${TEST_LABEL}
  ARGS -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${TEST_TARGET}> iconAndTooltip
  ENV QT_QPA_PLATFORM=xcb)
calendar_test_run(${TEST_TARGET}_de ${TEST_TARGET} ${TEST_LABEL} ARGS germanMenu
  ENV LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)
