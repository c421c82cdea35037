calendar_test_in_zones(America/New_York Asia/Tokyo)
