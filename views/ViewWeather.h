#pragma once

#include <QDate>
#include <QHash>
#include <QString>

class AppState;

// The weather texts the views show beside their days.
namespace ViewWeather {

// A weather service exists and is configured.
bool isShown(AppState* state);
// The day's summary in the unit the user chose ("F" unless set); empty
// without a forecast for the day.
QString summaryFor(AppState* state, QDate date);
// The summaries of `days` days from `first`, only for days with a forecast.
QHash<QDate, QString> summariesFor(AppState* state, QDate first, int days);

} // namespace ViewWeather
