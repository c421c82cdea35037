# The one test that carries the schema template, to compare it with the migrations.
calendar_add_schema_template(${TEST_TARGET})
target_link_libraries(${TEST_TARGET} PRIVATE calendar_test_support)
