#pragma once

// Fixed identifiers of the on-device account and its personal calendar.
namespace LocalDefaults {
inline constexpr const char* LocalAccountId = "personal-local-account";
inline constexpr const char* PersonalCalendarId = "orvessa-personal-default";
inline constexpr const char* SampleAccountId = "sample-account";
inline constexpr const char* PersonalCalendarUrl = "local://calendar/orvessa-personal-default";
} // namespace LocalDefaults
