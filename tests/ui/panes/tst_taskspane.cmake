# Filters, sections and overdue marks go by local calendar dates.
calendar_test_in_zones(America/New_York Asia/Tokyo)
