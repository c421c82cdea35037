#pragma once

#include "model/Task.h"
#include "model/TaskTree.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class AppState;

// What the tasks pane lists: the tasks (never the reminders) of the visible
// calendars of the active View that pass the date filter, as trees, in one
// section per calendar or in one list.
namespace TasksPaneListing {

enum class Filter { All = 0, Today = 1, ThisWeek = 2, Overdue = 3 };

// The colour of a row whose calendar has none.
inline constexpr const char* kFallbackColor = "#9aa0a6";

struct Options
{
    Filter filter = Filter::All;
    bool hideCompleted = false;
    bool groupByCalendar = true;
};

struct Section
{
    QString title; // "account / calendar"; empty when not grouped
    QString color; // the calendar's colour text; empty when not grouped
    QList<TreeTask> entries;
};

struct Listing
{
    bool hasCalendars = false;
    // Grouped: one per calendar with tasks; else at most one, untitled.
    QList<Section> sections;
    // Every calendar's colour text, for the rows of an ungrouped list.
    QHash<QString, QString> colors;
    // The completed tasks that Hide completed keeps: those of a tree that
    // still holds an open task.
    QSet<QString> keptCompleted;

    int rowCount() const;
};

// "all", "today", "thisweek", "overdue"; any other text reads as All.
QString filterText(Filter filter);
Filter filterFromText(const QString& text);

// Whether `task` is listed. With Hide completed, completed and cancelled
// tasks are listed only when `keptCompleted` holds their UID; the date
// filters go by the due date's calendar date.
bool matchesFilter(
    const Task& task, const Options& options, const QSet<QString>& keptCompleted, QDate today);

// The order of siblings: tasks placed by hand first, by sort_order; then
// open before completed, higher priority (1 highest, none last), dated before
// undated, earlier due first, titles in locale order.
TaskTree::Comparator rowOrder();

// The calendar ids the active View names; empty when it names none, is
// gone, or its list does not read: no restriction then.
QSet<QString> viewCalendarIds(AppState* state);

Listing collect(AppState* state, const Options& options, QDate today);

} // namespace TasksPaneListing
