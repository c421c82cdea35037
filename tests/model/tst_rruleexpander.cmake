# Local-time series and date exceptions must behave the same in every zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
