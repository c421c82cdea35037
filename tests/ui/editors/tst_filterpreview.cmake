# The window and the previewed dates are local: the same in every zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
