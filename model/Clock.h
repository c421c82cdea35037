#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// The one source of "now". Tests fix it with setFixedNow; everything else
// reads it through now() and today().
namespace Clock {
// The current instant in UTC (or the fixed instant).
QDateTime now();
// Today's local calendar date.
QDate today();
// Fixes now() to `instant` until reset with std::nullopt.
void setFixedNow(std::optional<QDateTime> instant);
} // namespace Clock
