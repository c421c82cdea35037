# The readings are wall-clock readings in the zone of the reference moment, so they
# must not depend on the machine's zone.
calendar_test_in_zones(America/New_York Asia/Tokyo)
