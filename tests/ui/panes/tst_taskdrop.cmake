# The dropped time and the dates set are local wall-clock times.
calendar_test_in_zones(America/New_York Asia/Tokyo)
