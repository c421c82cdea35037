# Whether each OAuth value was given to this build (never the values themselves).
target_compile_definitions(${TEST_TARGET} PRIVATE
  GOOGLE_ID_SET=$<BOOL:${CALENDAR_GOOGLE_CLIENT_ID}>
  GOOGLE_SECRET_SET=$<BOOL:${CALENDAR_GOOGLE_CLIENT_SECRET}>
  MICROSOFT_ID_SET=$<BOOL:${CALENDAR_MICROSOFT_CLIENT_ID}>)
