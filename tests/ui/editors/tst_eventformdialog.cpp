/*
 * Drives the event form the way a user does, by typing, clicking and choosing from menus, and
 * checks what it shows, the row it stores and the iCalendar text kept with that row. A typical
 * test prepares an event, opens EventFormDialog on it, changes a field, presses OK and reads the
 * row back by id. An event with an id is edited in place, or moved if its calendar changes; one
 * without an id is saved as new. Modal windows block the click that opens them, so the object that
 * answers them has to exist before that click.
 */
#include "ical/ICalParser.h"
#include "model/EventTemplate.h"
#include "model/UndoStack.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TemplateRepository.h"
#include "support/EventChildren.h"
#include "support/FifoTrap.h"
#include "ui/common/EditorFixture.h"
#include "ui/editors/DateTimePicker.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/window/MainWindow.h"
#include "ui/window/UiDialogProvider.h"
#include "views/EventActions.h"
#include "views/ViewPipeline.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimeZone>
#include <QToolButton>

namespace {

const QDate kMarch3(2025, 3, 3);

// One combo box stands for one reminder, so the size of the list is the number of reminders shown.
QList<QComboBox*> reminderCombos(QWidget* dialog)
{
    return field<QWidget>(dialog, "reminders")->findChildren<QComboBox*>();
}

// Each guest has two fields, the name and then the e-mail, so guest n is at 2n and 2n + 1 and two
// guests give four entries. isVisibleTo() asks whether a field would show if the dialog did, which
// lets this work on a dialog that was never shown.
QList<QLineEdit*> attendeeEdits(QWidget* dialog)
{
    QList<QLineEdit*> edits;
    for (QLineEdit* edit : field<QWidget>(dialog, "attendees")->findChildren<QLineEdit*>()) {
        if (edit->isVisibleTo(dialog))
            edits.append(edit);
    }
    return edits;
}

// Sends key events instead of calling setText(), so the form receives the same edit signals as
// from a real user.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// An event as it looks after a sync, with server ids and a sequence of 4. It is only built here,
// not inserted. Its text is made last, from the fields above, so a test that changes a field
// afterwards and needs it in the text has to serialize the event again.
Event storedEvent(const QString& calendarId, const QString& title)
{
    Event event;
    event.id = QStringLiteral("evt-1");
    event.uid = event.id;
    event.calendar_id = calendarId;
    event.title = title;
    event.start_time = local(kMarch3, 9, 0);
    event.end_time = local(kMarch3, 10, 0);
    event.timezone = QStringLiteral("Europe/Berlin");
    event.sequence = 4;
    event.created = QDateTime(QDate(2025, 1, 5), QTime(8, 0), Qt::UTC);
    event.provider_event_id = QStringLiteral("server-id");
    event.etag = QStringLiteral("\"etag-1\"");
    event.href = QStringLiteral("/cal/evt-1.ics");
    event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
    return event;
}

// Picks the entry by keyboard, as a user would. When no entry has the text the menu is closed, so
// that it does not stay open and hold up the test; the caller's checks then report the missing
// choice.
void chooseMenuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    menu->close();
}

} // namespace

class TestEventFormDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Replaces the seeded calendar with two known ones, so tests can compare the whole calendar
    // list. One account has a name and the other has none, which gives both kinds of label: "Work
    // / Team" and plain "Home". The clock stands at 14:00 on 3 March, the start that a new form
    // then offers.
    void init()
    {
        m_fixture = std::make_unique<EditorFixture>();
        QVERIFY(m_fixture->start());
        QVERIFY(m_fixture->removeSeededCalendar());
        QVERIFY(m_fixture->addAccount(
            QStringLiteral("acc-work"), QStringLiteral("Work"), AccountType::CalDAV));
        QVERIFY(m_fixture->addAccount(
            QStringLiteral("acc-local"), QStringLiteral(""), AccountType::Orvessa));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-team"), QStringLiteral("acc-work"),
            QStringLiteral("Team"), QStringLiteral("#d50000") }));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-home"), QStringLiteral("acc-local"),
            QStringLiteral("Home"), QStringLiteral("#0b8043") }));
        fixLocalNow(kMarch3, QTime(14, 0));
    }

    void cleanup() { m_fixture.reset(); }

    // The start is the next full half hour, with seconds dropped before rounding: 14:01 becomes
    // 14:30, but 10:30:59 stays 10:30. From 23:31 on the result is midnight, and the date has to
    // move with it.
    void initialTimesRoundUp_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("on the hour") << QTime(14, 0) << local(kMarch3, 14, 0);
        QTest::newRow("a minute past") << QTime(14, 1) << local(kMarch3, 14, 30);
        QTest::newRow("seconds dropped") << QTime(10, 7, 42) << local(kMarch3, 10, 30);
        QTest::newRow("half past with seconds") << QTime(10, 30, 59) << local(kMarch3, 10, 30);
        QTest::newRow("late evening") << QTime(23, 40) << local(kMarch3.addDays(1), 0, 0);
        QTest::newRow("quarter to midnight") << QTime(23, 45) << local(kMarch3.addDays(1), 0, 0);
    }

    void initialTimesRoundUp()
    {
        QFETCH(QTime, now);
        QFETCH(QDateTime, start);
        // Replaces the time set by init(), and has to come before the dialog is built because the
        // form works out its times on opening.
        fixLocalNow(kMarch3, now);
        EventFormDialog dialog(m_fixture->state.get());
        QCOMPARE(field<DateTimePicker>(&dialog, "start")->dateTime(), start);
        // Without a given length a new event lasts one hour, also when that hour begins on the
        // next day.
        QCOMPARE(field<DateTimePicker>(&dialog, "end")->dateTime(), start.addSecs(3600));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Event"));
        QVERIFY(buttonWithText(&dialog, QStringLiteral("Create event")));
        // Templates are offered for new events only; the edit test expects this button to be
        // missing.
        QVERIFY(field<QPushButton>(&dialog, "fromTemplate"));
    }

    void calendarList_data()
    {
        QTest::addColumn<QString>("defaultKey");
        QTest::addColumn<QString>("selected");
        // The order of preference is the chosen calendar, then one flagged as default, then the
        // first label. This row has neither of the first two, so Home wins by the alphabet.
        QTest::newRow("nothing chosen: first by label") << QString() << "Home";
        QTest::newRow("chosen default") << "cal-team"
                                        << "Work / Team";
        // The preference names a calendar that exists but is hidden and therefore not in the list,
        // so the choice passes on to the flagged one.
        QTest::newRow("chosen default not listed: first default calendar") << "cal-hidden"
                                                                           << "Work / Flagged";
    }

    void calendarList()
    {
        QFETCH(QString, defaultKey);
        QFETCH(QString, selected);
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-hidden"), QStringLiteral("acc-work"),
            QStringLiteral("Hidden"), QStringLiteral("#000000"), /*visible*/ false }));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-feed"), QStringLiteral("acc-work"),
            QStringLiteral("Feed"), QStringLiteral("#000000"), true, /*readOnly*/ true }));
        QVERIFY(m_fixture->addCalendar(
            { QStringLiteral("cal-flag"), QStringLiteral("acc-work"), QStringLiteral("Flagged"),
                QStringLiteral("#000000"), true, false, /*isDefault*/ true }));
        // Without a preference the default flags are cleared as well; otherwise Flagged would be
        // selected and the fallback to the first label would not be reached.
        if (!defaultKey.isEmpty())
            m_fixture->state->preferences()->set(
                QStringLiteral("ui/defaultCalendarId"), defaultKey);
        else
            m_fixture->sql(QStringLiteral("UPDATE calendars SET is_default = 0"));
        EventFormDialog dialog(m_fixture->state.get());
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        QStringList labels;
        for (int i = 0; i < calendars->count(); ++i)
            labels << calendars->itemText(i);
        // The hidden and the read-only calendar are missing, and the others are sorted by the full
        // label, account name included.
        QCOMPARE(labels, (QStringList { "Home", "Work / Flagged", "Work / Team" }));
        QCOMPARE(calendars->currentText(), selected);
    }

    void colourFollowsTheCalendarUntilPicked()
    {
        // Makes Team the preselected calendar, so the inherited colour is known to be #d50000.
        m_fixture->state->preferences()->set(
            QStringLiteral("ui/defaultCalendarId"), QStringLiteral("cal-team"));
        EventFormDialog dialog(m_fixture->state.get());
        auto* swatch = field<QToolButton>(&dialog, "colorSwatch");
        auto* useCalendar = field<QPushButton>(&dialog, "useCalendarColor");
        QVERIFY(swatch->styleSheet().contains(QLatin1String("#d50000")));
        QCOMPARE(swatch->toolTip(),
            QStringLiteral("Inheriting calendar color (#d50000). Click to override."));
        QVERIFY(!useCalendar->isVisibleTo(&dialog));

        // Waits for the colour dialog that the click below opens, sets a colour and accepts it;
        // the click does not return until that dialog has closed.
        ModalDriver<QColorDialog> pick([](QColorDialog* colors) {
            colors->setCurrentColor(QColor(QStringLiteral("#3F51B5")));
            colors->accept();
        });
        QTest::mouseClick(swatch, Qt::LeftButton);
        QVERIFY(pick.seen());
        // The colour was given as #3F51B5 and comes back in lower case, the form in which QColor
        // names it.
        QCOMPARE(swatch->toolTip(), QStringLiteral("Custom color (#3f51b5). Click to change."));
        QVERIFY(useCalendar->isVisibleTo(&dialog));
        // Drops the picked colour, so the swatch shows the calendar's colour again.
        QTest::mouseClick(useCalendar, Qt::LeftButton);
        QVERIFY(swatch->styleSheet().contains(QLatin1String("#d50000")));

        // Without any calendar the default colour shows.
        QVERIFY(m_fixture->sql(QStringLiteral("DELETE FROM calendars")));
        EventFormDialog empty(m_fixture->state.get());
        QVERIFY(field<QToolButton>(&empty, "colorSwatch")
                    ->styleSheet()
                    .contains(QLatin1String("#4285F4")));
        QVERIFY(!field<QPushButton>(&empty, "useCalendarColor")->isVisibleTo(&empty));
    }

    void storedRemindersShowTheirOffsets_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("label");
        // The list has ten presets, and 60 minutes is one of them. An offset outside the presets
        // gets an entry of its own, which makes eleven.
        QTest::newRow("preset") << 60 << 10 << "1 hour before";
        QTest::newRow("minutes") << 45 << 11 << "45 minutes before";
        // The label divides 90 by 60 and drops the rest, while the data behind the entry is still
        // the exact 90, as the last check of the test demands.
        QTest::newRow("hours, remainder dropped") << 90 << 11 << "1 hours before";
        QTest::newRow("days") << 4320 << 11 << "3 days before";
        // Offsets count minutes before the start, so a negative one lies after it.
        QTest::newRow("after the start") << -15 << 11 << "15 minutes after the start";
    }

    void storedRemindersShowTheirOffsets()
    {
        QFETCH(int, minutes);
        QFETCH(int, items);
        QFETCH(QString, label);
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        Reminder reminder;
        reminder.minutes_before = minutes;
        event.reminders = { reminder };
        // The event is not stored here; the form takes the reminders from the object it is given.
        EventFormDialog dialog(m_fixture->state.get(), event);
        const QList<QComboBox*> combos = reminderCombos(&dialog);
        QCOMPARE(combos.size(), 1);
        QCOMPARE(combos.first()->count(), items);
        QCOMPARE(combos.first()->currentText(), label);
        QCOMPARE(combos.first()->currentData().toInt(), minutes);
    }

    void addReminderAppendsFifteenMinutes()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        Reminder reminder;
        reminder.minutes_before = 1440;
        event.reminders = { reminder };
        EventFormDialog dialog(m_fixture->state.get(), event);
        // The test compares positions, which are only meaningful once the window is on screen and
        // laid out.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(
            buttonWithText(&dialog, QStringLiteral("+ Add reminder")), Qt::LeftButton);
        // A row added to a visible form shows on the next turn of the event loop, so that turn has
        // to run before the rows are looked up and measured.
        QCoreApplication::processEvents();
        const QList<QComboBox*> combos = reminderCombos(&dialog);
        QCOMPARE(combos.size(), 2);
        QCOMPARE(combos.at(0)->currentText(), QStringLiteral("1 day before"));
        QCOMPARE(combos.at(1)->currentText(), QStringLiteral("15 minutes before"));
        // Rows stand above the button.
        auto* section = field<QWidget>(&dialog, "reminders");
        // Both positions are mapped to the section, because y() alone is relative to each widget's
        // own parent.
        QVERIFY(combos.at(1)->mapTo(section, QPoint()).y()
            < buttonWithText(&dialog, QStringLiteral("+ Add reminder"))
                  ->mapTo(section, QPoint())
                  .y());
    }

    void allDayEndIsShownInclusive_data()
    {
        QTest::addColumn<int>("storedDays");
        QTest::addColumn<QDate>("shownEnd");
        // Stored ends are exclusive and shown ends inclusive: one day from 3 March is stored as
        // ending on 4 March and shown as 3 March, and three days are stored as 6 March and shown
        // as 5 March.
        QTest::newRow("one day") << 1 << kMarch3;
        QTest::newRow("three days") << 3 << kMarch3.addDays(2);
    }

    void allDayEndIsShownInclusive()
    {
        QFETCH(int, storedDays);
        QFETCH(QDate, shownEnd);
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Trip"));
        event.is_all_day = true;
        event.start_time = local(kMarch3, 0, 0);
        event.end_time = local(kMarch3.addDays(storedDays), 0, 0);
        EventFormDialog dialog(m_fixture->state.get(), event);
        auto* start = field<DateTimePicker>(&dialog, "start");
        auto* end = field<DateTimePicker>(&dialog, "end");
        QVERIFY(field<QCheckBox>(&dialog, "allDay")->isChecked());
        QVERIFY(start->isDateOnly() && end->isDateOnly());
        QCOMPARE(start->date(), kMarch3);
        QCOMPARE(end->date(), shownEnd);
    }

    void validationOrder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("calendars");
        QTest::addColumn<bool>("endBeforeStart");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("focus");
        // This row breaks all three rules at once, the next one two and the last only one. The box
        // that appears therefore proves the order of the checks: title, calendars, then times.
        // Three spaces count as no title.
        QTest::newRow("blank title first") << "   " << false << true << "Title required"
                                           << "title";
        QTest::newRow("no calendars") << "Lunch" << false << true << "No calendars"
                                      << "";
        QTest::newRow("end before start") << "Lunch" << true << true << "End before start"
                                          << "end";
    }

    void validationOrder()
    {
        QFETCH(QString, title);
        QFETCH(bool, calendars);
        QFETCH(bool, endBeforeStart);
        QFETCH(QString, boxTitle);
        QFETCH(QString, focus);
        if (!calendars)
            QVERIFY(m_fixture->sql(QStringLiteral("DELETE FROM calendars")));
        EventFormDialog dialog(m_fixture->state.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        typeInto(field<QLineEdit>(&dialog, "title"), title);
        if (endBeforeStart) {
            // The end follows the start; only a start edited past it after the
            // end was set by hand, with the follower released, gets there.
            auto* end = field<DateTimePicker>(&dialog, "end");
            end->setRelativeTo(nullptr);
            // One minute before 14:00, the start the form took from the pinned clock, so this is
            // the smallest difference that must be refused.
            end->setDateTime(local(kMarch3, 13, 59));
        }
        // pressOk() gives the title of the box that came up, or an empty string when there was
        // none. After a refusal the form stays open with what was typed.
        QCOMPARE(pressOk(&dialog), boxTitle);
        QVERIFY(dialog.isVisible());
        if (!focus.isEmpty()) {
            QWidget* focused = dialog.focusWidget();
            QVERIFY(focused);
            QWidget* expected = dialog.findChild<QWidget*>(focus);
            // A picker is made of several widgets and the focus lands on one inside it, so a
            // descendant of the named field is accepted as well.
            QVERIFY(focused == expected || expected->isAncestorOf(focused));
        }
        QVERIFY(m_fixture->state->events()->getByCalendar(QStringLiteral("cal-team")).isEmpty());
    }

    void newEventIsStoredWhole()
    {
        EventFormDialog dialog(m_fixture->state.get());
        // Start and length in minutes, as a view passes them for a chosen slot.
        dialog.setInitialStart(local(kMarch3, 16, 0), 60);
        // The outer spaces must go, while the comma and the semicolon must stay in the title and
        // be escaped in the text.
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("  Lunch, with Ana; later  "));
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        // Looked up by the id kept as item data and not by the label, which also holds the
        // account's name.
        calendars->setCurrentIndex(calendars->findData(QStringLiteral("cal-team")));
        typeInto(field<QLineEdit>(&dialog, "location"), QStringLiteral(" Cafe Lisboa "));
        // Notes are stored as typed, with the final line break, whereas title, location and e-mail
        // lose their outer spaces.
        field<QPlainTextEdit>(&dialog, "notes")->setPlainText(QStringLiteral("Bring the plan\n"));
        QTest::mouseClick(
            buttonWithText(&dialog, QStringLiteral("+ Add attendee")), Qt::LeftButton);
        QTest::mouseClick(
            buttonWithText(&dialog, QStringLiteral("+ Add attendee")), Qt::LeftButton);
        QList<QLineEdit*> edits = attendeeEdits(&dialog);
        // Two guests with two fields each.
        QCOMPARE(edits.size(), 4);
        typeInto(edits.at(0), QStringLiteral("Ana"));
        typeInto(edits.at(1), QStringLiteral(" ana@example.com "));
        typeInto(edits.at(2), QStringLiteral("Nobody")); // no e-mail: not saved
        QTest::mouseClick(
            buttonWithText(&dialog, QStringLiteral("+ Add reminder")), Qt::LeftButton);
        // An end equal to the start passes.
        field<DateTimePicker>(&dialog, "end")->setDateTime(local(kMarch3, 16, 0));
        QCOMPARE(pressOk(&dialog), QString());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QList<Event> stored
            = m_fixture->state->events()->getByCalendar(QStringLiteral("cal-team"));
        QCOMPARE(stored.size(), 1);
        const Event& event = stored.first();
        // A new event has no uid from elsewhere, so it takes its own row id.
        QCOMPARE(event.uid, event.id);
        QCOMPARE(event.title, QStringLiteral("Lunch, with Ana; later"));
        QCOMPARE(event.location, QStringLiteral("Cafe Lisboa"));
        QCOMPARE(event.description, QStringLiteral("Bring the plan\n"));
        QCOMPARE(event.sequence, 0);
        QCOMPARE(event.status, QStringLiteral("confirmed"));
        // Pending marks a row that still has to be sent to the server.
        QCOMPARE(event.sync_status, QStringLiteral("pending"));
        QCOMPARE(event.start_time, local(kMarch3, 16, 0));
        QCOMPARE(*event.end_time, local(kMarch3, 16, 0));
        // The system's zone, so that a series keeps its wall-clock time.
        QCOMPARE(event.timezone, QStringLiteral("Europe/Berlin"));
        QCOMPARE(event.start_time.timeZone(), QTimeZone("Europe/Berlin"));
        QCOMPARE(event.attendees.size(), 1);
        QCOMPARE(event.attendees.first().email, QStringLiteral("ana@example.com"));
        QCOMPARE(event.attendees.first().rsvp, true);
        QCOMPARE(event.reminders.size(), 1);
        QCOMPARE(event.reminders.first().minutes_before, 15);

        // Parses the stored text again, since row and text are kept side by side and have to
        // describe the same event.
        const QList<Event> text = ICalParser::parse(event.raw_icalendar);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().uid, event.uid);
        QCOMPARE(text.first().title, event.title);
        QCOMPARE(text.first().location, event.location);
        QCOMPARE(text.first().start_time, event.start_time);
        QCOMPARE(text.first().attendees.size(), 1);
        QCOMPARE(text.first().reminders.size(), 1);
        QVERIFY(
            event.raw_icalendar.contains(QLatin1String("SUMMARY:Lunch\\, with Ana\\; later\r\n")));
        QVERIFY(event.raw_icalendar.contains(QLatin1String("DTSTAMP:")));
        // Written in that zone, with its rules, so other programs keep the wall-clock time.
        QVERIFY(event.raw_icalendar.contains(
            QLatin1String("DTSTART;TZID=Europe/Berlin:20250303T160000\r\n")));
        QVERIFY(
            event.raw_icalendar.contains(QLatin1String("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin")));
        // A successful save records the calendar, so that the "last used" default can offer it
        // next time.
        QCOMPARE(m_fixture->state->preferences()->get(QStringLiteral("ui/lastUsedEventCalendarId")),
            std::optional<QString>(QStringLiteral("cal-team")));
    }

    void allDayDatesAreStoredExclusive()
    {
        EventFormDialog dialog(m_fixture->state.get());
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Conference"));
        clickIndicator(field<QCheckBox>(&dialog, "allDay"));
        // The pickers hold inclusive dates, 3 to 5 March; one day is added on saving, which gives
        // 6 March in the row and in DTEND.
        field<DateTimePicker>(&dialog, "start")->setDateTime(local(kMarch3, 0, 0));
        field<DateTimePicker>(&dialog, "end")->setDateTime(local(kMarch3.addDays(2), 0, 0));
        QCOMPARE(pressOk(&dialog), QString());
        // No default is set, so the form used Home, the first label in the list.
        const Event event
            = m_fixture->state->events()->getByCalendar(QStringLiteral("cal-home")).value(0);
        QVERIFY(event.is_all_day);
        QCOMPARE(event.start_time, local(kMarch3, 0, 0));
        QCOMPARE(*event.end_time, local(kMarch3.addDays(3), 0, 0));
        QVERIFY(event.raw_icalendar.contains(QLatin1String("DTSTART;VALUE=DATE:20250303\r\n")));
        QVERIFY(event.raw_icalendar.contains(QLatin1String("DTEND;VALUE=DATE:20250306\r\n")));
    }

    // Drag, then a title edit in the form, then Ctrl+Z: the time goes back,
    // the title stays.
    void undoOfADragKeepsTheFormsEdit()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        QVERIFY(m_fixture->state->events()->insert(event));
        QWidget view;
        EventActions actions(m_fixture->state.get(), &view);
        // Moves the event by no days and 90 minutes, from 09:00 to 10:30, and leaves a step on the
        // undo stack.
        actions.move(event.id, event.start_time, 0, 90);
        QCOMPARE(m_fixture->state->events()->getById(event.id)->start_time, local(kMarch3, 10, 30));

        // Opened on the row as it is after the drag, so the form saves the new title together with
        // the dragged time.
        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Design review"));
        QCOMPARE(pressOk(&dialog), QString());

        // The undo must put back only the times. Restoring the whole row from before the drag
        // would lose the title typed since.
        m_fixture->state->undoStack()->undo();
        const Event undone = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(undone.start_time, local(kMarch3, 9, 0));
        QCOMPARE(*undone.end_time, local(kMarch3, 10, 0));
        QCOMPARE(undone.title, QStringLiteral("Design review"));
        // The text has to follow the undo as well, or the next push would still carry the dragged
        // time.
        const Event text = ICalParser::parse(undone.raw_icalendar).value(0);
        QCOMPARE(text.title, QStringLiteral("Design review"));
        QCOMPARE(text.start_time, local(kMarch3, 9, 0));
    }

    void editKeepsIdentityAndCountsTheSequence()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        // A reminder that has already fired, with an action the form does not set itself, to show
        // whether saving keeps the record or builds a new one.
        Reminder kept;
        kept.minutes_before = 30;
        kept.acknowledged = true;
        kept.action = QStringLiteral("audio");
        kept.trigger_time = local(kMarch3, 8, 30);
        event.reminders = { kept };
        // storedEvent() made the text before the reminder was added, so it is written again.
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        QVERIFY(m_fixture->state->events()->insert(event));
        // Read back from storage, so that the ids compared later are the stored ones.
        const Event before = *m_fixture->state->events()->getById(event.id);

        EventFormDialog dialog(m_fixture->state.get(), before);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Event"));
        QVERIFY(!field<QPushButton>(&dialog, "fromTemplate"));
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Design review"));
        QTest::mouseClick(
            buttonWithText(&dialog, QStringLiteral("+ Add reminder")), Qt::LeftButton);
        QCOMPARE(pressOk(&dialog), QString());

        const Event after = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(after.uid, before.uid);
        QCOMPARE(after.created, before.created);
        // An edit raises the sequence by one, from 4 to 5, and the text parsed below must carry
        // the same number.
        QCOMPARE(after.sequence, 5);
        QCOMPARE(after.sync_status, QStringLiteral("pending"));
        QCOMPARE(after.title, QStringLiteral("Design review"));
        QCOMPARE(after.href, before.href);
        // The untouched reminder is the same reminder: it does not fire again.
        QCOMPARE(after.reminders.size(), 2);
        // Finds the old reminder by its 30 minutes, because the order of the two, the other being
        // 15 minutes, is not assumed.
        const Reminder same = after.reminders.at(1).minutes_before == 30 ? after.reminders.at(1)
                                                                         : after.reminders.at(0);
        QCOMPARE(same.id, before.reminders.first().id);
        QVERIFY(same.acknowledged);
        QCOMPARE(same.action, QStringLiteral("audio"));
        QCOMPARE(*same.trigger_time, local(kMarch3, 8, 30));
        QCOMPARE(
            ICalParser::parse(after.raw_icalendar).value(0).title, QStringLiteral("Design review"));
        QCOMPARE(ICalParser::parse(after.raw_icalendar).value(0).sequence, 5);

        // A new start re-arms it.
        EventFormDialog moved(m_fixture->state.get(), after);
        // The start is what matters: reminder times are counted from it, so an acknowledgement
        // made for the old time no longer applies.
        field<DateTimePicker>(&moved, "start")->setDateTime(local(kMarch3, 11, 0));
        field<DateTimePicker>(&moved, "end")->setDateTime(local(kMarch3, 12, 0));
        QCOMPARE(pressOk(&moved), QString());
        const Event rearmed = *m_fixture->state->events()->getById(event.id);
        for (const Reminder& reminder : rearmed.reminders) {
            QVERIFY(!reminder.acknowledged);
            QVERIFY(reminder.id != same.id);
            // With a start of 11:00 the reminders of 30 and 15 minutes fire at 10:30 and 10:45.
            QCOMPARE(*reminder.trigger_time,
                local(kMarch3, 11, 0).addSecs(-60 * reminder.minutes_before));
        }
    }

    // Changing the calendar does not rewrite the row. A copy with its own identity is inserted in
    // the target calendar, and the old row is marked as deleted and pending, so that a sync can
    // still remove it from the server.
    void calendarChangeMovesTheEvent()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        Attendee attendee;
        attendee.email = QStringLiteral("ana@example.com");
        attendee.name = QStringLiteral("Ana");
        event.attendees = { attendee };
        Reminder reminder;
        reminder.minutes_before = 10;
        event.reminders = { reminder };
        // Guests and reminders were added after the text had been made, so it is built again to
        // match them.
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event);
        QVERIFY(m_fixture->state->events()->insert(event));

        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        calendars->setCurrentIndex(calendars->findData(QStringLiteral("cal-home")));
        QCOMPARE(pressOk(&dialog), QString());

        // getById() also returns rows marked as deleted, which is how the old one can still be
        // examined.
        const Event old = *m_fixture->state->events()->getById(event.id);
        QVERIFY(old.deleted_at.has_value());
        QCOMPARE(old.sync_status, QStringLiteral("pending"));
        const QList<Event> moved
            = m_fixture->state->events()->getByCalendar(QStringLiteral("cal-home"));
        QCOMPARE(moved.size(), 1);
        const Event& copy = moved.first();
        QVERIFY(copy.id != event.id);
        // The copy is a new event: its uid is its own row id and its sequence starts at 0 again.
        QCOMPARE(copy.uid, copy.id);
        QCOMPARE(copy.sequence, 0);
        // The provider id, etag and address belong to the server copy in the old calendar; on the
        // new row they would point at the wrong resource.
        QVERIFY(copy.provider_event_id.isEmpty() && copy.etag.isEmpty() && copy.href.isEmpty());
        QCOMPARE(copy.attendees.size(), 1);
        QCOMPARE(copy.attendees.first().email, QStringLiteral("ana@example.com"));
        QCOMPARE(copy.reminders.size(), 1);
        QCOMPARE(copy.reminders.first().minutes_before, 10);
        QCOMPARE(ICalParser::parse(copy.raw_icalendar).value(0).uid, copy.uid);
        // The tombstone keeps its own child rows.
        QCOMPARE(old.attendees.size(), 1);
    }

    // An imported or pulled event keeps a zone name that names no zone (an
    // unresolved TZID, a path) as it came; saving it never opens that path.
    void unresolvedZoneIsKeptAndNeverOpened()
    {
        // Supplies a path to use as a zone name and reports whether anything opened it.
        FifoTrap trap;
        QVERIFY(trap.isValid());
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        event.timezone = trap.zoneName();
        QVERIFY(m_fixture->state->events()->insert(event));

        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        dialog.show();
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Reviewed"));
        QCOMPARE(pressOk(&dialog), QString());
        QVERIFY(!trap.opened());

        const Event saved = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(saved.title, QStringLiteral("Reviewed"));
        QCOMPARE(saved.timezone, trap.zoneName());
        QCOMPARE(saved.start_time, event.start_time);
        // The row keeps the odd name, but the text must not contain it, neither as a TZID nor
        // anywhere else.
        QVERIFY(!saved.raw_icalendar.contains(trap.zoneName()));
    }

    void failedMoveLeavesTheEventAndTheForm()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        QVERIFY(m_fixture->state->events()->insert(event));
        // Makes the database refuse the insert of the copy, the step a move depends on. Being
        // temporary, the trigger belongs to this connection and is not stored with the data.
        QVERIFY(m_fixture->sql(QStringLiteral(
            "CREATE TEMP TRIGGER refuse_home BEFORE INSERT ON events WHEN NEW.calendar_id = "
            "'cal-home' BEGIN SELECT RAISE(ABORT, 'refused'); END")));

        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        dialog.show();
        auto* calendars = field<QComboBox>(&dialog, "calendar");
        calendars->setCurrentIndex(calendars->findData(QStringLiteral("cal-home")));
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Changed"));
        QCOMPARE(pressOk(&dialog), QStringLiteral("Database Error"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(field<QLineEdit>(&dialog, "title")->text(), QStringLiteral("Changed"));

        // The move has to succeed as a whole or leave no trace: the old row is not marked as
        // deleted, keeps its title and sequence, and no copy exists.
        const Event unchanged = *m_fixture->state->events()->getById(event.id);
        QVERIFY(!unchanged.deleted_at.has_value());
        QCOMPARE(unchanged.title, QStringLiteral("Review"));
        QCOMPARE(unchanged.sequence, 4);
        QVERIFY(m_fixture->state->events()->getByCalendar(QStringLiteral("cal-home")).isEmpty());
        // The last used calendar is recorded only by a save that worked.
        QVERIFY(
            !m_fixture->state->preferences()->get(QStringLiteral("ui/lastUsedEventCalendarId")));
    }

    void eventOfAnUnlistedCalendarMovesToTheShownOne()
    {
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-feed"), QStringLiteral("acc-work"),
            QStringLiteral("Feed"), QStringLiteral("#000000"), true, /*readOnly*/ true }));
        Event event = storedEvent(QStringLiteral("cal-feed"), QStringLiteral("Imported"));
        QVERIFY(m_fixture->state->events()->insert(event));
        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        // A read-only calendar is not offered, so the box cannot show the event's own one and
        // falls back to Home. Pressing OK with nothing changed then moves the event there.
        QCOMPARE(field<QComboBox>(&dialog, "calendar")->currentData().toString(),
            QStringLiteral("cal-home"));
        QCOMPARE(pressOk(&dialog), QString());
        QCOMPARE(m_fixture->state->events()->getByCalendar(QStringLiteral("cal-home")).size(), 1);
    }

    void eventWithoutIdIsSavedAsNew()
    {
        // What dropping a task on a view hands over: a title, times and the uid of the task, but
        // no row id.
        Event dropped;
        dropped.title = QStringLiteral("Write report");
        dropped.related_to_uid = QStringLiteral("task-uid-7");
        dropped.start_time = local(kMarch3, 15, 0);
        dropped.end_time = local(kMarch3, 16, 0);
        // A new event's form, whatever path opened it.
        EventFormDialog dialog(m_fixture->state.get(), dropped);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Event"));
        QVERIFY(buttonWithText(&dialog, QStringLiteral("Create event")));
        QVERIFY(!buttonWithText(&dialog, QStringLiteral("Save changes")));
        QVERIFY(field<QPushButton>(&dialog, "fromTemplate"));
        // The heading inside the form is separate from the window title, so its wording is checked
        // as well.
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("New event")));
        QVERIFY(!labels.contains(QStringLiteral("Edit event")));
        QVERIFY(saveScreenshots(
            m_fixture->state->theme(), &dialog, QStringLiteral("eventform-from-task")));
        QCOMPARE(pressOk(&dialog), QString());
        // The id is given on saving and not known to the test, so the row is found through its
        // link to the task.
        const QList<Event> stored
            = m_fixture->state->events()->findByRelatedToUid(QStringLiteral("task-uid-7"));
        QCOMPARE(stored.size(), 1);
        const Event full = *m_fixture->state->events()->getById(stored.first().id);
        QVERIFY(!full.id.isEmpty());
        QCOMPARE(full.sequence, 0);
        QVERIFY(
            full.raw_icalendar.contains(QLatin1String("RELATED-TO;RELTYPE=PARENT:task-uid-7\r\n")));
    }

    // The views read their events without reminders and attendees: the
    // editor opened on one shows the stored ones and saves them back.
    void editorOfAViewsEventKeepsItsChildren()
    {
        const Event event = withRemindersAndGuest(
            storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review")));
        QVERIFY(m_fixture->state->events()->insert(event));
        // Loads one day from 3 March through the same path the views use.
        const QList<Event> shown = ViewPipeline::load(m_fixture->state.get(), kMarch3, 1).events;
        QCOMPARE(shown.size(), 1);
        // The flag tells that empty lists mean "not read" and not "none". The form has to fetch
        // the stored reminders and guests, or a save of the title alone would delete them.
        QVERIFY(!shown.first().childrenRead);

        EventFormDialog dialog(m_fixture->state.get(), shown.first());
        dialog.show();
        QCOMPARE(reminderCombos(&dialog).size(), 2);
        // Index 1 is the e-mail of the first guest; index 0 is the name.
        QCOMPARE(attendeeEdits(&dialog).at(1)->text(), QStringLiteral("ana@example.test"));
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Review, moved"));
        QCOMPARE(pressOk(&dialog), QString());
        const Event after = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(after.title, QStringLiteral("Review, moved"));
        QList<int> minutes;
        for (const Reminder& reminder : after.reminders)
            minutes.append(reminder.minutes_before);
        QCOMPARE(minutes, (QList<int> { 5, 30 }));
        QCOMPARE(after.attendees.size(), 1);
        QCOMPARE(after.attendees.first().status, QStringLiteral("accepted"));
        const QList<Event> text = ICalParser::parse(after.raw_icalendar);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().reminders.size(), 2);
        QCOMPARE(text.first().attendees.size(), 1);
    }

    void attendeesEditTheirOwnRecord()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        for (const char* email : { "a@example.com", "b@example.com", "c@example.com" }) {
            Attendee attendee;
            attendee.email = QLatin1String(email);
            attendee.status = QStringLiteral("accepted");
            event.attendees.append(attendee);
        }
        QVERIFY(m_fixture->state->events()->insert(event));
        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        dialog.show();
        QList<QLineEdit*> edits = attendeeEdits(&dialog);
        QCOMPARE(edits.size(), 6);
        // One button per visible guest, in the same order as the rows, so index 1 removes b.
        QList<QToolButton*> removes;
        for (QToolButton* button :
            field<QWidget>(&dialog, "attendees")->findChildren<QToolButton*>()) {
            if (button->isVisibleTo(&dialog))
                removes.append(button);
        }
        QCOMPARE(removes.size(), 3);
        QTest::mouseClick(removes.at(1), Qt::LeftButton);
        QCoreApplication::processEvents(); // new rows show on the next turn
        edits = attendeeEdits(&dialog);
        QCOMPARE(edits.size(), 4);
        QCOMPARE(edits.at(1)->text(), QStringLiteral("a@example.com"));
        QCOMPARE(edits.at(3)->text(), QStringLiteral("c@example.com"));
        // With b gone, index 2 is the name of c. The name has to reach the record of c; matching
        // rows to guests by their old position would give it to b.
        typeInto(edits.at(2), QStringLiteral("Cleo"));
        QCOMPARE(pressOk(&dialog), QString());
        const Event after = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(after.attendees.size(), 2);
        QStringList names;
        for (const Attendee& attendee : after.attendees)
            names << attendee.email + u'=' + attendee.name;
        names.sort();
        QCOMPARE(names, (QStringList { "a@example.com=", "c@example.com=Cleo" }));
        // The form does not show the status as a field to edit, yet it must come through with the
        // guest it belongs to.
        QCOMPARE(after.attendees.first().status, QStringLiteral("accepted"));
    }

    void templatesFillTheirFields()
    {
        EventTemplate timed;
        timed.id = QStringLiteral("tpl-1");
        timed.name = QStringLiteral("Quick sync");
        timed.title = QStringLiteral("Sync");
        timed.duration_minutes = 30;
        timed.color = QStringLiteral("#8e24aa");
        // Stored before the button is pressed, since the menu is filled from the stored templates.
        QVERIFY(m_fixture->state->templates()->insert(timed));

        EventFormDialog dialog(m_fixture->state.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        typeInto(field<QLineEdit>(&dialog, "location"), QStringLiteral("Room 4"));
        QTest::mouseClick(
            buttonWithText(&dialog, QStringLiteral("+ Add reminder")), Qt::LeftButton);
        const QDateTime start = field<DateTimePicker>(&dialog, "start")->dateTime();
        ModalDriver<QMenu> choose([](QMenu* menu) {
            QCOMPARE(menu->actions().size(), 1);
            chooseMenuEntry(menu, QStringLiteral("Quick sync"));
        });
        QTest::mouseClick(field<QPushButton>(&dialog, "fromTemplate"), Qt::LeftButton);
        // Waits, because the menu may be answered only after the click has returned.
        QTRY_VERIFY(choose.seen());
        QCOMPARE(field<QLineEdit>(&dialog, "title")->text(), QStringLiteral("Sync"));
        // Empty template fields leave the form alone; the start never moves.
        QCOMPARE(field<QLineEdit>(&dialog, "location")->text(), QStringLiteral("Room 4"));
        QCOMPARE(field<DateTimePicker>(&dialog, "start")->dateTime(), start);
        // The end is worked out from the unchanged start and the 30 minutes of the template.
        QCOMPARE(field<DateTimePicker>(&dialog, "end")->dateTime(), start.addSecs(30 * 60));
        QVERIFY(field<QToolButton>(&dialog, "colorSwatch")
                    ->styleSheet()
                    .contains(QLatin1String("#8e24aa")));
        // Reminders are the exception to the rule above: an empty list in the template replaces
        // the one added by hand. The rows disappear on a later turn of the event loop, hence the
        // wait.
        QTRY_COMPARE(reminderCombos(&dialog).size(), 0);

        EventTemplate allDay;
        allDay.id = QStringLiteral("tpl-2");
        allDay.name = QStringLiteral("Day off");
        allDay.title = QStringLiteral(""); // stays "Sync"
        allDay.is_all_day = true;
        allDay.reminders = { 1440 };
        QVERIFY(m_fixture->state->templates()->insert(allDay));
        // Noted before the second template, which turns the event into an all-day one and must
        // leave the end on the same date.
        const QDateTime end = field<DateTimePicker>(&dialog, "end")->dateTime();
        ModalDriver<QMenu> chooseAllDay(
            [](QMenu* menu) { chooseMenuEntry(menu, QStringLiteral("Day off")); });
        QTest::mouseClick(field<QPushButton>(&dialog, "fromTemplate"), Qt::LeftButton);
        QTRY_VERIFY(chooseAllDay.seen());
        QVERIFY(field<QCheckBox>(&dialog, "allDay")->isChecked());
        QCOMPARE(field<QLineEdit>(&dialog, "title")->text(), QStringLiteral("Sync"));
        QVERIFY(field<DateTimePicker>(&dialog, "end")->isDateOnly());
        QCOMPARE(field<DateTimePicker>(&dialog, "end")->date(), end.date());
        // The template brings one reminder of 1440 minutes, shown as the preset for one day.
        QTRY_COMPARE(reminderCombos(&dialog).size(), 1);
        QCOMPARE(reminderCombos(&dialog).first()->currentText(), QStringLiteral("1 day before"));
    }

    void noTemplatesSaysSo()
    {
        EventFormDialog dialog(m_fixture->state.get());
        MessageBoxCatcher boxes;
        QTest::mouseClick(field<QPushButton>(&dialog, "fromTemplate"), Qt::LeftButton);
        QCOMPARE(boxes.title, QStringLiteral("No templates"));
        QCOMPARE(boxes.icon, QMessageBox::Information);
    }

    // Google and Microsoft rows keep the provider's resource, not iCalendar.
    void providerRowsKeepTheirResource()
    {
        QVERIFY(m_fixture->addAccount(
            QStringLiteral("acc-g"), QStringLiteral("Google"), AccountType::Google));
        QVERIFY(m_fixture->addCalendar({ QStringLiteral("cal-g"), QStringLiteral("acc-g"),
            QStringLiteral("Mine"), QStringLiteral("#039be5") }));
        Event event = storedEvent(QStringLiteral("cal-g"), QStringLiteral("Standup"));
        const QString resource = QStringLiteral("{\"id\":\"server-id\",\"summary\":\"Standup\"}");
        // Takes the place of the iCalendar text made by storedEvent(), so the row looks like one
        // pulled from such a provider.
        event.raw_icalendar = resource;
        QVERIFY(m_fixture->state->events()->insert(event));
        EventFormDialog dialog(
            m_fixture->state.get(), *m_fixture->state->events()->getById(event.id));
        typeInto(field<QLineEdit>(&dialog, "title"), QStringLiteral("Daily standup"));
        QCOMPARE(pressOk(&dialog), QString());
        const Event after = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(after.title, QStringLiteral("Daily standup"));
        // The row has the new title, but the resource stays as received. Writing iCalendar over it
        // would lose the provider's own fields.
        QCOMPARE(after.raw_icalendar, resource);

        // A new event there has no resource until Google answers its insert.
        EventFormDialog fresh(m_fixture->state.get());
        auto* calendars = field<QComboBox>(&fresh, "calendar");
        calendars->setCurrentIndex(calendars->findData(QStringLiteral("cal-g")));
        typeInto(field<QLineEdit>(&fresh, "title"), QStringLiteral("Planning"));
        QCOMPARE(pressOk(&fresh), QString());
        const QList<Event> stored
            = m_fixture->state->events()->getByCalendar(QStringLiteral("cal-g"));
        QCOMPARE(stored.size(), 2);
        // Both rows are in this calendar; the one whose id differs from the edited event is the
        // new one.
        for (const Event& row : stored) {
            if (row.id != event.id) {
                QCOMPARE(row.title, QStringLiteral("Planning"));
                QVERIFY(row.raw_icalendar.isEmpty());
                QCOMPARE(row.sync_status, QStringLiteral("pending"));
            }
        }
    }

    // The views hand over rows read without their text; what is saved keeps it.
    void providerEditReadsTheStoredRow()
    {
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Review"));
        // Adds a property the form knows nothing about just before the end of the event; it
        // survives only if saving starts from the stored text.
        event.raw_icalendar = ICalParser::serializeEventToVCalendar(event).replace(
            QLatin1String("END:VEVENT"), QLatin1String("X-SERVER-FLAG:keep\r\nEND:VEVENT"));
        QVERIFY(m_fixture->state->events()->insert(event));
        Event viewRow = *m_fixture->state->events()->getById(event.id);
        // Mimics the row of a view, which comes without its text. A save built on that row alone
        // would lose the added flag.
        viewRow.raw_icalendar.clear();
        UiDialogProvider provider;
        // Set up before the call, because editEvent() runs the form itself and returns only after
        // it has been closed.
        ModalDriver<EventFormDialog> edit([](EventFormDialog* form) {
            typeInto(form->findChild<QLineEdit*>(QStringLiteral("title")), QStringLiteral("Retro"));
            clickOk(form);
        });
        QVERIFY(provider.editEvent(m_fixture->state.get(), viewRow, nullptr));
        const Event after = *m_fixture->state->events()->getById(event.id);
        QCOMPARE(after.title, QStringLiteral("Retro"));
        QVERIFY(after.raw_icalendar.contains(QLatin1String("X-SERVER-FLAG:keep")));

        ModalDriver<EventFormDialog> create([](EventFormDialog* form) {
            // A start of 18:00 and a length of 60 minutes must show an end of 19:00, which proves
            // that both arguments reach the form.
            QCOMPARE(form->findChild<DateTimePicker*>(QStringLiteral("end"))->dateTime(),
                local(kMarch3, 19, 0));
            typeInto(
                form->findChild<QLineEdit*>(QStringLiteral("title")), QStringLiteral("Dinner"));
            clickOk(form);
        });
        QVERIFY(provider.newEventAt(m_fixture->state.get(), local(kMarch3, 18, 0), 60, nullptr));
    }

    void mainWindowOpensTheNewEventForm()
    {
        MainWindow window(m_fixture->state.get());
        ModalDriver<EventFormDialog> form([](EventFormDialog* shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("New Event"));
            // The form has to be closed from inside the driver, or openNewEventDialog() would not
            // return.
            shown->reject();
        });
        window.openNewEventDialog();
        QVERIFY(form.seen());
    }

    void screenshots()
    {
        EventFormDialog fresh(m_fixture->state.get());
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY(
            saveScreenshots(m_fixture->state->theme(), &fresh, QStringLiteral("event-form-new")));

        // The event is only shown and not stored, so it can carry every optional part at once: a
        // rule, a colour of its own, a reminder outside the presets and guests with and without a
        // name.
        Event event = storedEvent(QStringLiteral("cal-team"), QStringLiteral("Quarterly planning"));
        event.location = QStringLiteral("Room 4.02, second floor");
        event.description = QStringLiteral("Agenda:\n- numbers\n- hiring");
        event.recurrence_rule = QStringLiteral("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH;COUNT=8");
        event.color = QStringLiteral("#f4511e");
        Reminder reminder;
        reminder.minutes_before = 45;
        event.reminders = { reminder };
        Attendee ana;
        ana.name = QStringLiteral("Ana Lima");
        ana.email = QStringLiteral("ana.lima@example.com");
        ana.status = QStringLiteral("accepted");
        Attendee bo;
        bo.email = QStringLiteral("bo@example.com");
        event.attendees = { ana, bo };
        EventFormDialog edit(m_fixture->state.get(), event);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QVERIFY(
            saveScreenshots(m_fixture->state->theme(), &edit, QStringLiteral("event-form-edit")));
    }

private:
    // Owns the state that every form points to. The dialogs are locals of the tests and are gone
    // before cleanup() resets it; keep that order when adding a dialog.
    std::unique_ptr<EditorFixture> m_fixture;
};

QTEST_MAIN(TestEventFormDialog)
#include "tst_eventformdialog.moc"
