#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// List-valued columns (categories, calendar ids, template reminders) as
// compact JSON arrays: ["Work","Errands"], [15,60], an empty list as [].
namespace JsonList {

QString fromStrings(const QStringList& values);
// Text that is empty or no JSON array reads as an empty list; an element that
// is no string reads as an empty entry, which stays in the list.
QStringList toStrings(const QString& json);

QString fromInts(const QList<int>& values);
// Text that is empty or no JSON array reads as an empty list; only numbers give
// entries, and a number that is no whole int reads as 0.
QList<int> toInts(const QString& json);

} // namespace JsonList
