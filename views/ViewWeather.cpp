/*
 * Turns the forecasts of the weather service into texts by date; the single-day call is a range of
 * one day.
 */
#include "views/ViewWeather.h"

#include "app/AppState.h"
#include "services/weather/Service.h"
#include "storage/PreferencesRepository.h"

namespace {

QString unitOf(AppState* state)
{
    return state->preferences()
        ? state->preferences()->get(QStringLiteral("weather/unit")).value_or(QStringLiteral("F"))
        : QStringLiteral("F");
}

} // namespace

namespace ViewWeather {

bool isShown(AppState* state)
{
    return state && state->weather() && state->weather()->isConfigured();
}

QHash<QDate, QString> summariesFor(AppState* state, QDate first, int days)
{
    QHash<QDate, QString> summaries;
    if (!isShown(state))
        return summaries;
    // `unitOf` uses `state` unchecked, so it must come after `isShown` has ruled out null. One
    // read serves all days.
    const QString unit = unitOf(state);
    for (int i = 0; i < days; ++i) {
        const QDate date = first.addDays(i);
        if (const std::optional<Weather::DayWeather> day = state->weather()->forDate(date))
            summaries.insert(date, Weather::formatSummary(*day, unit));
    }
    return summaries;
}

QString summaryFor(AppState* state, QDate date)
{
    // A day without a forecast has no key, and value() then gives an empty string.
    return summariesFor(state, date, 1).value(date);
}

} // namespace ViewWeather
