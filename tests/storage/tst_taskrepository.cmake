# Date-only due dates and roll-ons are local midnights: check them in other zones too.
calendar_test_in_zones(America/New_York Asia/Tokyo)
