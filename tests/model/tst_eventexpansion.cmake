# All-day overrides must match their day whatever zone the program runs in.
calendar_test_in_zones(America/New_York Asia/Tokyo Australia/Adelaide Pacific/Kiritimati)
