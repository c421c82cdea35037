# Due dates name calendar dates: the same in every zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
