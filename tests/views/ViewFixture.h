/*
 * Gives view tests an application state they can fill with calendars, events and saved views, and
 * drives widgets with synthetic input. `start()` has to succeed before the storing helpers are
 * used, because they all go through `state`. What a view asks of its dialogs ends up in the lists
 * of `dialogs`, which the test reads afterwards. Mouse, context menu and drop helpers deliver
 * their events synchronously, whereas the helpers that answer a message box or menu are timers and
 * must be armed before the input that opens it.
 */
#pragma once

#include "app/AppState.h"
#include "app/DialogProvider.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/FilterRule.h"
#include "model/ViewDef.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/ViewRepository.h"
#include "support/WidgetFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <optional>

// The dialogs of ui/ as the views see them, recording each call; the scope
// chooser answers with `scope`.
struct RecordingDialogs : DialogProvider
{
    struct Card
    {
        Event event;
        QRect anchor;
    };
    struct NewEvent
    {
        QDateTime start;
        int minutes;
    };
    struct TaskDrop
    {
        QString taskId;
        QDateTime time;
        bool allDay;
    };

    QList<Card> cards;
    QList<Event> edited;
    QList<NewEvent> newEvents;
    QStringList scopeQuestions;
    // Read at the moment a view asks, so a test sets it before the drag that raises the question.
    RecurringEditScope scope = RecurringEditScope::None;
    QList<FilterRule> editedFilters;
    QList<Event> filterSeeds;
    QList<TaskDrop> taskDrops;

    void showEventCard(AppState*, const Event& event, QWidget*, const QRect& anchor) override
    {
        cards.append({ event, anchor });
    }
    // Leaves `cards` alone, so a card that was dismissed still counts as shown.
    void dismissCards() override { }
    // Keeps a copy of the row and answers false; nothing is written to the store from here.
    bool editEvent(AppState*, const Event& row, QWidget*) override
    {
        edited.append(row);
        return false;
    }
    bool newEventAt(AppState*, const QDateTime& start, int minutes, QWidget*) override
    {
        newEvents.append({ start, minutes });
        return false;
    }
    RecurringEditScope chooseRecurringScope(const QString& title, QWidget*) override
    {
        scopeQuestions.append(title);
        return scope;
    }
    bool editFilter(AppState*, const FilterRule& rule, QWidget*) override
    {
        editedFilters.append(rule);
        return false;
    }
    bool newFilterFromEvent(AppState*, const Event& event, QWidget*) override
    {
        filterSeeds.append(event);
        return false;
    }
    void handleTaskDrop(AppState*, const QString& taskRowId, const QDateTime& dropTime, bool allDay,
        const QPoint&, QWidget*) override
    {
        taskDrops.append({ taskRowId, dropTime, allDay });
    }
    QString newCalendarGroup(AppState*, QWidget*) override { return {}; }
    bool editCalendarGroup(AppState*, const ViewDef&, QWidget*) override { return false; }
};

// A state hub on a fresh database with the recording dialogs installed, and
// short ways to store calendars, events and Views.
class ViewFixture : public WidgetFixture
{
public:
    // The state is handed this object's address, so a test resets it by assigning a new value in
    // place.
    RecordingDialogs dialogs;

    bool start()
    {
        // The base call comes first because `state` is used right after it.
        if (!WidgetFixture::start())
            return false;
        state->setDialogs(&dialogs);
        return true;
    }

    bool addCalendar(
        const QString& id, const QString& colour, bool visible = true, bool readOnly = false)
    {
        Calendar calendar;
        calendar.id = id;
        calendar.account_id = QStringLiteral("personal-local-account");
        calendar.url = QStringLiteral("local://") + id;
        calendar.name = id;
        calendar.color = colour;
        calendar.is_visible = visible;
        calendar.is_read_only = readOnly;
        calendar.created_at = QDateTime::currentDateTimeUtc();
        calendar.updated_at = calendar.created_at;
        return state->calendars()->insert(calendar);
    }

    // Builds the row without storing it. The id doubles as uid and title, so a test can find the
    // row by any of them. The text is made last, from the fields set above it; a caller that adds
    // a rule or a reminder afterwards must update `raw_icalendar` itself if the text matters.
    static Event event(const QString& id, const QString& calendarId, const QDateTime& start,
        const std::optional<QDateTime>& end)
    {
        Event e;
        e.id = id;
        e.uid = id;
        e.calendar_id = calendarId;
        e.title = id;
        e.start_time = start;
        e.end_time = end;
        e.raw_icalendar = storedText(e);
        return e;
    }

    // The text a server would hold for a plain timed event, written out by hand.
    static QString storedText(const Event& e)
    {
        // The Z is only a quoted literal, so the conversion to UTC must come first: 09:00 at two
        // hours ahead of UTC becomes 070000Z.
        const auto utc = [](const QDateTime& t) {
            return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        };
        QString text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                                      "BEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:%2\r\nDTSTART:%3\r\n")
                           .arg(e.uid, e.title, utc(e.start_time));
        // An event without an end gets no DTEND line at all.
        if (e.end_time)
            text += QStringLiteral("DTEND:%1\r\n").arg(utc(*e.end_time));
        return text + QStringLiteral("SEQUENCE:0\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }

    bool add(const Event& e) { return state->events()->insert(e); }

    bool addTimed(const QString& id, const QString& calendarId, const QDateTime& start, int minutes)
    {
        return add(event(id, calendarId, start, start.addSecs(qint64(minutes) * 60)));
    }

    // `calendarIds` is the text of a JSON array, for example ["work","family"].
    bool addView(const QString& id, const QString& calendarIds)
    {
        ViewDef view;
        view.id = id;
        view.name = id;
        view.calendar_ids = calendarIds;
        view.created_at = QDateTime::currentDateTimeUtc();
        view.updated_at = view.created_at;
        return state->views()->insert(view);
    }

    // Waits for the repository's coalesced change signal.
    bool settle()
    {
        // The spy is set up after the write, which works because the signal is sent later from the
        // event loop. Call it before anything else runs that loop, or the signal is already gone
        // and the wait ends in false after a second.
        QSignalSpy spy(state->events(), &EventRepository::eventsChanged);
        return spy.wait(1000);
    }
};

inline QDateTime localTime(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

// A mouse event of the left button (or `button`) at `pos`, as the pointer sends it.
inline void sendMouse(
    QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no button as held, while a press or a move reports the button as still
    // down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(
        type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press, move half way, move and release.
inline void drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from);
    sendMouse(widget, QEvent::MouseMove, (from + to) / 2);
    // The pointer reaches `to` before the button goes up, so the widget has handled the final
    // position when the release arrives.
    sendMouse(widget, QEvent::MouseMove, to);
    sendMouse(widget, QEvent::MouseButtonRelease, to);
}

inline void sendContextMenu(QWidget* widget, const QPoint& pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

// A drag entering and dropping `data` at `pos`; whether the widget took it.
inline bool sendDrop(QWidget* widget, QMimeData* data, const QPoint& pos)
{
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A widget that refuses the enter event gets no drop, as in a real drag. `data` stays the
    // caller's.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// Answers the next modal message box with `button` and records its text.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // The function is held by a shared pointer so that it can schedule itself again while no box
    // is open.
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [button, text, attempt] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, *attempt);
            return;
        }
        // Read before the click, which closes the box. `text` must still exist at that time.
        if (text)
            *text = box->text();
        box->button(button)->click();
    };
    // The timer fires in the box's own event loop, since the code that opened the box is blocked
    // until it closes.
    QTimer::singleShot(0, *attempt);
}

// Picks the entry of the next pop-up menu whose text is `entry` (nothing
// chosen for an empty text) and records every entry's text.
inline void chooseNextMenuEntry(const QString& entry, QStringList* entries = nullptr)
{
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [entry, entries, attempt] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(10, *attempt);
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Added to what the list already holds, in menu order and without separators.
            if (entries)
                entries->append(action->text());
            if (action->text() == entry)
                chosen = action;
        }
        if (chosen) {
            // Return triggers the active entry, so the entry is made active first. With no match,
            // Escape closes the menu and lets the blocked caller go on.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    };
    QTimer::singleShot(0, *attempt);
}
