# Local-time series follow the system zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
