target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
# The week start that a locale without a stored choice gives.
calendar_test_run(${TEST_TARGET}_en_US ${TEST_TARGET} ${TEST_LABEL} ARGS weekStartAndWorkdayRelay
                  ENV LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 CALENDAR_TEST_LOCALE_WEEK_START=7)
