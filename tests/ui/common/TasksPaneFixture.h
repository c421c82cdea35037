#pragma once

#include "ical/ICalParser.h"
#include "model/Task.h"
#include "storage/TaskRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/EditorFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/panes/TasksPaneRow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>

// The store of the pane tests: one named account with the calendars a test
// adds, "now" fixed at a local wall-clock time, and short writers of tasks.
class TasksPaneFixture : public EditorFixture
{
public:
    static inline const QDate kToday { 2025, 6, 10 }; // a Tuesday

    bool start()
    {
        if (!EditorFixture::start() || !removeSeededCalendar())
            return false;
        fixLocalNow(kToday, QTime(11, 20));
        return addAccount(QStringLiteral("acc"), QStringLiteral("Work"), AccountType::CalDAV);
    }

    bool addTaskCalendar(const QString& id, const QString& name,
        const QString& color = QStringLiteral("#34a853"), bool visible = true)
    {
        return addCalendar({ id, QStringLiteral("acc"), name, color, visible });
    }

    // A stored task; `uid` is also its id unless `id` is given.
    static Task task(const QString& uid, const QString& calendarId, const QString& title)
    {
        Task t;
        t.id = uid;
        t.uid = uid;
        t.calendar_id = calendarId;
        t.title = title;
        t.due_date.reset();
        t.created = t.last_modified = QDateTime(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC);
        return t;
    }

    bool store(Task t)
    {
        if (t.raw_icalendar.isEmpty())
            t.raw_icalendar = ICalParser::serializeTaskToVCalendar(t);
        return state->tasks()->insert(t);
    }

    std::optional<Task> stored(const QString& id) const { return state->tasks()->getById(id); }
};

// A date-only day as the task reader stores it: local midnight.
inline QDateTime dateOnly(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

// Runs the posted work (queued row signals, deferred deletions) of the pane.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widgets of a pane's list in their order, the trailing stretch left out.
inline QList<QWidget*> listWidgets(QWidget* pane)
{
    QList<QWidget*> widgets;
    QLayout* layout = pane->findChild<QScrollArea*>()->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget())
            widgets.append(widget);
    }
    return widgets;
}

inline QList<TasksPaneRow*> listedRows(QWidget* pane)
{
    QList<TasksPaneRow*> rows;
    for (QWidget* widget : listWidgets(pane)) {
        if (auto* row = qobject_cast<TasksPaneRow*>(widget))
            rows.append(row);
    }
    return rows;
}

// Each listed row as its title, indented by two spaces per level, and each
// section header as "[title count]".
inline QStringList outline(QWidget* pane)
{
    QStringList lines;
    for (QWidget* widget : listWidgets(pane)) {
        if (auto* row = qobject_cast<TasksPaneRow*>(widget)) {
            lines.append(QString(row->depth() * 2, u' ') + row->task().title);
            continue;
        }
        QStringList texts;
        for (QLabel* label : widget->findChildren<QLabel*>()) {
            if (label->text() != QStringLiteral("\u25CF"))
                texts.append(label->text());
        }
        lines.append(u'[' + texts.join(u' ') + u']');
    }
    return lines;
}

inline TasksPaneRow* rowTitled(QWidget* pane, const QString& title)
{
    for (TasksPaneRow* row : listedRows(pane)) {
        if (row->task().title == title)
            return row;
    }
    return nullptr;
}
