# Times are read and written in the events' zones, whatever the machine's.
calendar_test_in_zones(America/New_York Asia/Tokyo)
