target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# The keys the help lists, once more under a real X server for each kind of
# desktop: the standard keys (Quit, Preferences, Help) differ between them.
foreach(desktop GNOME KDE none)
  set(cases everyHelpKeyFires helpCard)
  if(desktop STREQUAL "GNOME")
    list(APPEND cases screenshots)
  endif()
  if(desktop STREQUAL "none")
    set(desktop_env XDG_CURRENT_DESKTOP=)
  else()
    set(desktop_env XDG_CURRENT_DESKTOP=${desktop})
  endif()
  calendar_test_run(${TEST_TARGET}_xvfb_${desktop} xvfb-run ${TEST_LABEL}
    ARGS -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:${TEST_TARGET}> ${cases}
    ENV QT_QPA_PLATFORM=xcb ${desktop_env})
endforeach()
# The keyboard help and the window's columns on a desktop's screen and on a
# small laptop's.
foreach(screen 1920x1080 1280x720)
  calendar_test_run(${TEST_TARGET}_xvfb_${screen} xvfb-run ${TEST_LABEL}
    ARGS -a -s "-screen 0 ${screen}x24" $<TARGET_FILE:${TEST_TARGET}> helpFitsTheScreen
      smallScreenKeepsTheColumns
    ENV QT_QPA_PLATFORM=xcb)
endforeach()
