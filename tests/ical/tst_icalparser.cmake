# Date-only values must land on their own day in every zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
