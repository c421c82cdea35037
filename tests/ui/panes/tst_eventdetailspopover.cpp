/*
 * Opens event cards over a visible FocusWindow and checks their text, placement, closing and
 * actions against an in-memory picture of the event and its stored row. Tests that only read the
 * card pass an Event straight to openCard, while those that duplicate, delete or edit first store
 * a row and compare what the repository holds afterwards. Clock, active cards and URL handlers are
 * state shared beyond one test, so each is put back after use. Answers to dialogs are prepared
 * before the click that brings the dialog up.
 */
#include "model/Clock.h"
#include "model/Task.h"
#include "model/UndoStack.h"
#include "storage/Database.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "ui/common/ModalAnswers.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/panes/CardFixture.h"
#include "ui/window/UiDialogProvider.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

// Every test runs with the clock fixed at 10:00 local time on this day.
const QDate kDay(2024, 3, 8); // a Friday
const QString kCal = QStringLiteral("home");

// Gives local time, because the expected labels spell out local dates and hours.
QDateTime at(QDate date, int hour, int minute = 0)
{
    return localTime(date, QTime(hour, minute));
}

// Records the links handed to the desktop.
class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList opened;

public Q_SLOTS:
    // Has to be a slot, because QDesktopServices finds the handler by its name, "open".
    void open(const QUrl& url) { opened.append(url.toString()); }
};

} // namespace

class TestEventDetailsPopover : public QObject
{
    Q_OBJECT

private:
    // Declared before the window so that, if cleanup has not run, the window is still destroyed
    // first and the state it uses last.
    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<FocusWindow> window;
    AppState* state() { return fixture->state.get(); }
    // The card is a child of the window, which is how findChild reaches it later. A card deletes
    // itself after closing, so tests that go on past that point keep the result in a QPointer.
    EventDetailsPopover* openCard(const Event& event)
    {
        auto* card = new EventDetailsPopover(state(), event, window.get());
        card->showCentered();
        return card;
    }

private Q_SLOTS:
    void init()
    {
        // The clock is fixed before the fixture starts, so nothing built during the start can read
        // the real time.
        Clock::setFixedNow(at(kDay, 10).toUTC());
        fixture = std::make_unique<ViewFixture>();
        QVERIFY(fixture->start());
        QVERIFY(fixture->addCalendar(kCal, QStringLiteral("#34a853")));
        window = std::make_unique<FocusWindow>();
        window->resize(900, 700);
        window->show();
        // Placement, focus and mouse tests need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // Cards go first, then their window, then deletions still queued, and last the fixture,
        // since cards and views hold its AppState.
        EventDetailsPopover::dismissActive();
        TaskDetailsPopover::dismissActive();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fixture.reset();
        // The fixed time is global, so it is lifted for whatever runs next.
        Clock::setFixedNow(std::nullopt);
    }

    // Each row gives start, end, all-day flag, 24-hour flag and label. An all-day end is
    // exclusive: midnight on March 9 still means March 8 alone, and midnight on March 11 gives
    // March 8 to 10. For timed events the end date is spelled out only when it differs from the
    // start date.
    void timeRow_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<bool>("allDay");
        QTest::addColumn<bool>("use24Hour");
        QTest::addColumn<QString>("expected");
        const QDateTime none;
        QTest::newRow("all-day, one day") << at(kDay, 0) << at(kDay.addDays(1), 0) << true << false
                                          << "Friday, March 8, 2024  ·  All-day";
        QTest::newRow("all-day, no end")
            << at(kDay, 0) << none << true << false << "Friday, March 8, 2024  ·  All-day";
        // The date has to be taken as stored. Converted to local time in a zone five hours behind
        // UTC, this start would become 19:00 on March 7 and the card would name the wrong day.
        QTest::newRow("all-day, stored as UTC midnight")
            << QDateTime(kDay, QTime(0, 0), Qt::UTC)
            << QDateTime(kDay.addDays(1), QTime(0, 0), Qt::UTC) << true << false
            << "Friday, March 8, 2024  ·  All-day";
        QTest::newRow("all-day, three days")
            << at(kDay, 0) << at(kDay.addDays(3), 0) << true << false
            << "Friday, Mar 8 – Sunday, Mar 10, 2024  ·  All-day";
        QTest::newRow("past midnight, 12-hour")
            << at(kDay, 23) << at(kDay.addDays(1), 1) << false << false
            << "Friday, March 8, 2024\n11:00 PM – Saturday, March 9, 2024 1:00 AM";
        QTest::newRow("past midnight, 24-hour")
            << at(kDay, 23) << at(kDay.addDays(1), 1) << false << true
            << "Friday, March 8, 2024\n23:00 – Saturday, March 9, 2024 01:00";
        QTest::newRow("same day") << at(kDay, 9) << at(kDay, 9, 30) << false << false
                                  << "Friday, March 8, 2024\n9:00 AM – 9:30 AM";
        QTest::newRow("no end") << at(kDay, 9) << none << false << false
                                << "Friday, March 8, 2024\n9:00 AM";
    }
    void timeRow()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(bool, allDay);
        QFETCH(bool, use24Hour);
        QFETCH(QString, expected);
        // Set before the card is opened. The other rows leave the preference alone and so also
        // check that 12-hour time is the default.
        if (use24Hour)
            state()->preferences()->set(QStringLiteral("ui/timeFormat"), QStringLiteral("24"));
        // An invalid QDateTime in the table stands for an event with no end at all.
        Event event = ViewFixture::event(QStringLiteral("e"), kCal, start,
            end.isValid() ? std::optional<QDateTime>(end) : std::nullopt);
        event.is_all_day = allDay;
        EventDetailsPopover* card = openCard(event);
        // The lookup matches only the beginning, so the full comparison is needed too: "9:00 AM"
        // would also match a label reading "9:00 AM – 9:30 AM".
        QVERIFY(CardDriver::labelStarting(card, expected));
        QCOMPARE(CardDriver::labelStarting(card, expected)->text(), expected);
    }

    // Anchors are in window coordinates, in a window of 900x700 with a card 400 wide. An anchor at
    // x 40 to 159 leaves room on its right, one at 700 to 849 only on its left, and one at 100 to
    // 799 on neither side, so the card goes below, or above when the anchor sits at y 640.
    void placement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QString>("side");
        QTest::newRow("room on the right") << QRect(40, 100, 120, 30) << "right";
        QTest::newRow("near the right edge") << QRect(700, 100, 150, 30) << "left";
        QTest::newRow("no room beside") << QRect(100, 100, 700, 30) << "below";
        QTest::newRow("no room beside or below") << QRect(100, 640, 700, 30) << "above";
        QTest::newRow("low anchor on the right") << QRect(40, 690, 120, 10) << "right";
    }
    void placement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QString, side);
        Event event = ViewFixture::event(QStringLiteral("Placed"), kCal, at(kDay, 9), at(kDay, 10));
        // Several lines give the card some height, which matters for the cases above and below and
        // for the low anchor.
        event.description = QStringLiteral("Agenda:\n1. Numbers\n2. Plans\n3. Questions");
        auto* card = new EventDetailsPopover(state(), event, window.get());
        // showNear takes a global rectangle, while the geometry read next is relative to the
        // window, so it can be compared with the anchor directly.
        card->showNear(QRect(window->mapToGlobal(anchor.topLeft()), anchor.size()));
        const QRect placed = card->geometry();
        const QRect host = window->rect();
        QCOMPARE(placed.width(), 400);
        if (side == QLatin1String("right")) {
            // QRect::right() is the last pixel inside, left + width - 1. The first row has 40 +
            // 120 - 1 = 159, so the card starts at 167.
            QCOMPARE(placed.left(), anchor.right() + 8);
        } else if (side == QLatin1String("left")) {
            // The extra 1 again comes from the inclusive edge: with the anchor at 700 the card's
            // last pixel is 691, which puts its left edge at 292.
            QCOMPARE(placed.right(), anchor.left() - 8 - 1);
        } else {
            // Halving allows for rounding when the card is centred. The anchor's centre is 449,
            // and a card starting at 249 or 250 has its centre at 448 or 449; all of these halve
            // to 224.
            QCOMPARE(placed.center().x() / 2, anchor.center().x() / 2);
            if (side == QLatin1String("below"))
                QCOMPARE(placed.top(), anchor.bottom() + 8);
            else
                QCOMPARE(placed.bottom(), anchor.top() - 8 - 1);
        }
        // This decides the low anchor row: starting level with y 690 the card would run out of the
        // window, so it has to move up until its bottom is at 691 or less.
        if (side == QLatin1String("right") || side == QLatin1String("left")) {
            // Kept 8 px inside the host's top and bottom.
            QVERIFY(placed.top() >= host.top() + 8);
            QVERIFY(placed.bottom() <= host.bottom() - 8);
        }
    }

    void oneCardAtATime()
    {
        const Event event
            = ViewFixture::event(QStringLiteral("A"), kCal, at(kDay, 9), at(kDay, 10));
        // Held weakly, because opening the second event card deletes this one.
        QPointer<EventDetailsPopover> first = openCard(event);
        Task task;
        task.id = task.uid = QStringLiteral("t");
        task.calendar_id = kCal;
        task.title = QStringLiteral("Task");
        // The limit is one card per kind: the task card must survive the opening of another event
        // card.
        auto* taskCard = new TaskDetailsPopover(state(), task, window.get());
        taskCard->showCentered();
        QPointer<EventDetailsPopover> second = openCard(event);
        // Deletion happens later through the event loop, so it is waited for rather than checked
        // at once.
        QTRY_VERIFY(!first);
        QVERIFY(second && second->isVisible());
        QVERIFY(taskCard->isVisible());

        // A press inside keeps it; a press elsewhere in the window closes it
        // and still reaches its target.
        QLabel* inside = second->findChildren<QLabel*>().first();
        QTest::mousePress(inside, Qt::LeftButton);
        QVERIFY(second->isVisible());
        // Sits in the corner, clear of the centred card. A child added to a window already on
        // screen stays hidden until show() is called.
        auto* elsewhere = new QPushButton(QStringLiteral("Elsewhere"), window.get());
        elsewhere->setGeometry(0, 0, 80, 30);
        elsewhere->show();
        QSignalSpy pressed(elsewhere, &QPushButton::pressed);
        QTest::mousePress(elsewhere, Qt::LeftButton);
        // The press that closes the card must not be swallowed: the button has to receive it
        // exactly once.
        QCOMPARE(pressed.count(), 1);
        QTRY_VERIFY(!second);

        QPointer<EventDetailsPopover> third = openCard(event);
        QTest::keyClick(third, Qt::Key_Escape);
        QTRY_VERIFY(!third);
    }

    // Title, place and organizer must appear as the literal characters they contain. The
    // description may keep markup, but without images and with links limited by scheme.
    void showsServerTextAsText()
    {
        Event event = ViewFixture::event(QStringLiteral("x"), kCal, at(kDay, 9), at(kDay, 10));
        event.title = QStringLiteral("<b>x</b><img src=file:///etc/passwd>");
        event.location = QStringLiteral("<i>Room</i>");
        event.organizer_name = QStringLiteral("<u>Boss</u>");
        event.description = QStringLiteral("<p>Agenda <img src=\"file:///etc/passwd\">"
                                           "<a href=\"javascript:alert(1)\">run</a> "
                                           "<a href=\"file:///etc/passwd\">file</a> "
                                           "https://example.org/notes</p>");
        EventDetailsPopover* card = openCard(event);
        // Finding a label that starts with "<b>" shows the tag was not stripped, and the format
        // check shows it is not rendered either.
        QLabel* title = CardDriver::labelStarting(card, QStringLiteral("<b>"));
        QVERIFY(title);
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QVERIFY(CardDriver::labelStarting(card, QStringLiteral("📍  <i>Room</i>")));
        QCOMPARE(CardDriver::labelStarting(card, QStringLiteral("Organizer:"))->textFormat(),
            Qt::PlainText);

        // Picks the label by content, since its text is rewritten markup whose beginning is not
        // fixed here. If several match, the last one wins.
        QLabel* description = nullptr;
        for (QLabel* label : card->findChildren<QLabel*>())
            description = label->text().contains(QLatin1String("Agenda")) ? label : description;
        QVERIFY(description);
        QVERIFY(!description->text().contains(QLatin1String("<img"), Qt::CaseInsensitive));
        // The address was bare text in the description, so the card itself must have turned it
        // into a link.
        QVERIFY(description->text().contains(QLatin1String("href=\"https://example.org/notes\"")));

        // All four schemes are captured, including those that must be refused, so a refused link
        // that slipped through would show up in the list instead of reaching the desktop.
        LinkRecorder links;
        for (const char* scheme : { "https", "file", "javascript", "mailto" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
        // Emitting the signal directly tests the check made on activation, even for links that the
        // label's text may no longer contain.
        for (const char* link : { "javascript:alert(1)", "file:///etc/passwd",
                 "https://example.org/notes", "mailto:ana@example.org" })
            Q_EMIT description->linkActivated(QString::fromLatin1(link));
        // The handlers are global and point at a local object, so they are removed before it goes
        // out of scope.
        for (const char* scheme : { "https", "file", "javascript", "mailto" })
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(links.opened,
            QStringList({ QStringLiteral("https://example.org/notes"),
                QStringLiteral("mailto:ana@example.org") }));
    }

    // Text without markup is escaped first, then gets line breaks and links. The full stop after
    // the address must stay outside the link, hence the ending "</a>.".
    void plainDescriptionGetsLinksAndBreaks()
    {
        Event event = ViewFixture::event(QStringLiteral("Notes"), kCal, at(kDay, 9), at(kDay, 10));
        event.description = QStringLiteral("Bring <slides>\nSee https://example.org.");
        EventDetailsPopover* card = openCard(event);
        QLabel* description = CardDriver::labelStarting(card, QStringLiteral("Bring"));
        QVERIFY(description);
        QVERIFY(description->text().startsWith(QLatin1String("Bring &lt;slides&gt;<br/>See <a ")));
        QVERIFY(description->text().endsWith(QLatin1String("</a>.")));
    }

    void readOnlyCalendarOffersNoActions()
    {
        QVERIFY(
            fixture->addCalendar(QStringLiteral("feed"), QStringLiteral("#ea4335"), true, true));
        EventDetailsPopover* card = openCard(ViewFixture::event(
            QStringLiteral("Match"), QStringLiteral("feed"), at(kDay, 15), at(kDay, 17)));
        // Read before the next card opens, because that one closes and deletes this one.
        QCOMPARE(CardDriver::visibleButtons(card), QStringList());
        // The same lookup on a writable calendar finds three buttons, which shows that the empty
        // list above comes from the calendar and not from a search that finds nothing.
        EventDetailsPopover* writable = openCard(
            ViewFixture::event(QStringLiteral("Mine"), kCal, at(kDay, 15), at(kDay, 17)));
        QCOMPARE(CardDriver::visibleButtons(writable),
            QStringList({ QStringLiteral("Edit…"), QStringLiteral("Duplicate"),
                QStringLiteral("Delete") }));
    }

    // An empty title still needs a readable name, so the copy is called "Event (copy)" rather than
    // " (copy)".
    void duplicatesAnOccurrenceAsANewSeries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("copyTitle");
        QTest::newRow("titled") << "Standup"
                                << "Standup (copy)";
        QTest::newRow("untitled") << ""
                                  << "Event (copy)";
    }
    void duplicatesAnOccurrenceAsANewSeries()
    {
        QFETCH(QString, title);
        QFETCH(QString, copyTitle);
        Event series = ViewFixture::event(QStringLiteral("s1"), kCal, at(kDay, 9), at(kDay, 10));
        series.title = title;
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        // These three fields tie the row to its copy on the server, and the duplicate must come
        // out with all of them empty.
        series.provider_event_id = QStringLiteral("server-id");
        series.etag = QStringLiteral("\"etag\"");
        series.href = QStringLiteral("/cal/s1.ics");
        series.sequence = 4;
        Attendee attendee;
        attendee.id = QStringLiteral("a1");
        attendee.email = QStringLiteral("ana@example.org");
        series.attendees.append(attendee);
        series.event_url = QStringLiteral("https://example.org/standup");
        series.geo_location = QStringLiteral("52.52;13.40");
        // Plants a property the application has no field for. This depends on the fixture's text
        // containing SEQUENCE:0; otherwise nothing is inserted and the check for X-OTHER-APP
        // fails.
        series.raw_icalendar.replace(
            QLatin1String("SEQUENCE:0\r\n"), QLatin1String("SEQUENCE:0\r\nX-OTHER-APP:kept\r\n"));
        QVERIFY(fixture->add(series));

        // The card shows the views' row, which leaves the stored text out.
        Event occurrence = *state()->events()->getById(QStringLiteral("s1"));
        // One week after the series start, March 15, so that the copy's start shows which of the
        // two was used.
        occurrence.start_time = at(kDay.addDays(7), 9);
        occurrence.end_time = at(kDay.addDays(7), 10);
        occurrence.raw_icalendar.clear();
        occurrence.event_url.clear();
        occurrence.geo_location.clear();
        EventDetailsPopover* card = openCard(occurrence);
        CardDriver::button(card, QStringLiteral("Duplicate"))->click();

        // The calendar then holds two rows, the untouched series and its copy.
        QTRY_COMPARE(state()->events()->getByCalendar(kCal).size(), 2);
        QList<Event> rows = state()->events()->getByCalendar(kCal);
        // The order of the rows is not relied on; the copy is whichever one is not "s1".
        const Event copy = rows.first().id == QLatin1String("s1") ? rows.last() : rows.first();
        // Both identifiers must be new and also differ from each other.
        QVERIFY(copy.id != series.id && copy.uid != series.uid && copy.id != copy.uid);
        QCOMPARE(copy.title, copyTitle);
        QCOMPARE(copy.sync_status, QStringLiteral("pending"));
        QVERIFY(copy.provider_event_id.isEmpty() && copy.etag.isEmpty() && copy.href.isEmpty());
        QCOMPARE(copy.sequence, 4);
        QCOMPARE(copy.recurrence_rule, QStringLiteral("FREQ=WEEKLY"));
        // The copy repeats weekly too, but begins at the occurrence that was open, not at the
        // first one of the series.
        QCOMPARE(copy.start_time, occurrence.start_time);
        QCOMPARE(copy.attendees.size(), 1);
        // Attendees need new ids as well. The last check of this test confirms that the original
        // still owns "a1", so its attendee was not taken over by the copy.
        QVERIFY(copy.attendees.first().id != attendee.id);
        QVERIFY(copy.raw_icalendar.contains(QStringLiteral("UID:") + copy.uid));
        // The card's own event had this field and the location cleared, so these values can only
        // have come from the stored row.
        QCOMPARE(copy.event_url, series.event_url);
        QCOMPARE(copy.geo_location, series.geo_location);
        // The calendar text is carried over with only its identity and title rewritten, so unknown
        // properties survive.
        QVERIFY(copy.raw_icalendar.contains(QLatin1String("X-OTHER-APP:kept")));
        QVERIFY(copy.raw_icalendar.contains(QLatin1String("SUMMARY:") + copyTitle));
        QCOMPARE(
            state()->events()->getById(QStringLiteral("s1"))->attendees.first().id, attendee.id);
    }

    // A copy the store refuses is reported, not silently lost.
    void failedDuplicateIsReported()
    {
        QVERIFY(fixture->addTimed(QStringLiteral("Lunch"), kCal, at(kDay, 12), 60));
        // A temporary trigger exists only on the connection that made it, so the query must use
        // the same connection as the repository.
        QSqlQuery query(state()->database()->db());
        // Only titles ending in "(copy)" are refused, so "Lunch" can be read and stored as usual
        // while "Lunch (copy)" makes the insert fail.
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TEMP TRIGGER refuse_copies BEFORE INSERT ON events "
            "WHEN NEW.title LIKE '%(copy)' BEGIN SELECT RAISE(ABORT, 'full'); END")));
        EventDetailsPopover* card = openCard(*state()->events()->getById(QStringLiteral("Lunch")));
        // Prepared before the click, so that an answer is ready when the message box appears and
        // the test cannot hang on it.
        auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        // Also works as a check: the test fails if this warning is never logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("EventRepository::insert failed"));
        CardDriver::button(card, QStringLiteral("Duplicate"))->click();
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("Could not duplicate the event."));
        QVERIFY(query.exec(QStringLiteral("DROP TRIGGER refuse_copies")));
    }

    // Deleting only marks the row. It can still be read by id with deleted_at set, and undo clears
    // that mark again.
    void deletesWithUndo()
    {
        QVERIFY(fixture->addTimed(QStringLiteral("Dentist"), kCal, at(kDay, 9), 30));
        EventDetailsPopover* card
            = openCard(*state()->events()->getById(QStringLiteral("Dentist")));
        auto box = ModalAnswers::answerBox(this, QMessageBox::Yes);
        CardDriver::button(card, QStringLiteral("Delete"))->click();
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("Delete \"Dentist\"? You can undo with Ctrl+Z."));
        QTRY_VERIFY(state()->events()->getById(QStringLiteral("Dentist"))->deleted_at);
        state()->undoStack()->undo();
        QVERIFY(!state()->events()->getById(QStringLiteral("Dentist"))->deleted_at);
    }

    // A click on a week event opens its card and selects it for the keys,
    // as Tab does: Delete then asks as the menu's Delete does, and Escape
    // closes the card.
    void aClickedEventTakesTheDeleteKey()
    {
        QVERIFY(fixture->addTimed(QStringLiteral("Standup"), kCal, at(kDay, 9), 30));
        // The real provider is needed here for the card and the question to appear. It is local,
        // so the fixture's own dialogs are put back at the end, before it is destroyed.
        UiDialogProvider provider;
        state()->setDialogs(&provider);
        state()->setCurrentDate(kDay);
        auto* view = new WeekView(state(), true, window.get());
        view->resize(900, 700);
        view->show();
        // The event's rectangle is known only after the timeline has painted, so the click
        // position has to wait for that.
        QTRY_VERIFY(!view->timeline()->paintedBlocks().isEmpty());
        const QRect block = view->timeline()->paintedBlocks().first().rect;
        view->timeline()->update();
        QTest::mouseClick(view->timeline(), Qt::LeftButton, {}, block.center());
        QPointer<QWidget> card = window->findChild<EventDetailsPopover*>();
        QVERIFY(card && card->isVisible());
        // The card must leave the focus on the timeline, or the Delete key below would not reach
        // the selected event.
        QCOMPARE(QApplication::focusWidget(), view->timeline());

        // Answering No lets the test read the question and then confirm that the event was not
        // deleted.
        auto box = ModalAnswers::answerBox(this, QMessageBox::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->title, QStringLiteral("Delete event?"));
        QCOMPARE(box->text, QStringLiteral("Delete \"Standup\"? You can undo with Ctrl+Z."));
        QVERIFY(!state()->events()->getById(QStringLiteral("Standup"))->deleted_at);
        // The question may already have closed the card. Both outcomes are accepted, and Escape is
        // tried only while the card exists.
        if (card) {
            QTest::keyClick(view->timeline(), Qt::Key_Escape);
            QTRY_VERIFY(!card || !card->isVisible());
        }
        state()->setDialogs(&fixture->dialogs);
    }

    // Saving the form unchanged from a later occurrence must not move the series: the card shows
    // March 22, yet the stored start has to remain March 8.
    void editKeepsTheSeriesStart()
    {
        Event series
            = ViewFixture::event(QStringLiteral("Weekly"), kCal, at(kDay, 9), at(kDay, 10));
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        QVERIFY(fixture->add(series));
        UiDialogProvider provider;
        Event occurrence = *state()->events()->getById(series.id);
        occurrence.start_time = at(kDay.addDays(14), 9);
        occurrence.end_time = at(kDay.addDays(14), 10);
        // Goes through the provider rather than openCard, with an empty rectangle because there is
        // no painted block to sit beside.
        provider.showEventCard(state(), occurrence, window.get(), QRect());
        auto* card = window->findChild<EventDetailsPopover*>();
        QVERIFY(card);
        bool opened = false;
        // Registered before Edit is clicked. The form is accepted as it stands, so any change in
        // the stored row comes from how the occurrence was passed on. The flag proves that the
        // form really opened.
        ModalAnswers::onNext<EventFormDialog>(this, [&opened](EventFormDialog* form) {
            opened = true;
            form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        CardDriver::button(card, QStringLiteral("Edit…"))->click();
        QTRY_VERIFY(opened);
        // Lets work queued by accepting the form finish before the row is read again.
        QCoreApplication::processEvents();
        const Event stored = *state()->events()->getById(series.id);
        // Compared in UTC so that only the instant counts, not the way the stored value expresses
        // its zone.
        QCOMPARE(stored.start_time.toUTC(), series.start_time.toUTC());
        QCOMPARE(stored.recurrence_rule, QStringLiteral("FREQ=WEEKLY"));
    }

    void linkedTaskOpensThroughTheMainWindow()
    {
        Task task;
        task.id = task.uid = QStringLiteral("task-1");
        task.calendar_id = kCal;
        task.title = QStringLiteral("Prepare <slides>");
        task.raw_icalendar = QStringLiteral("");
        QVERIFY(state()->tasks()->insert(task));
        Event event = ViewFixture::event(QStringLiteral("Talk"), kCal, at(kDay, 9), at(kDay, 10));
        // The link is made by uid, and the task must already be stored for the card to find its
        // title.
        event.related_to_uid = task.uid;
        QPointer<EventDetailsPopover> card = openCard(event);
        // The label's text is markup, so it is found by the start of its anchor tag. The task
        // title inside it must be escaped.
        QLabel* link
            = CardDriver::labelStarting(card, QStringLiteral("<a href=\"open-linked-task\""));
        QVERIFY(link);
        QVERIFY(link->text().contains(QLatin1String("Prepare &lt;slides&gt;")));
        QTest::mousePress(link, Qt::LeftButton);
        // The card hands the task's uid to its host window, which records it here, and then
        // closes.
        QCOMPARE(window->focusedTasks, QStringList { task.uid });
        QTRY_VERIFY(!card);
    }

    // Fills the optional fields so the pictures show a card with every one of these rows in use.
    // The fixed clock keeps anything drawn relative to the current time the same between runs.
    void screenshots()
    {
        Event event = ViewFixture::event(
            QStringLiteral("Design review"), kCal, at(kDay, 14), at(kDay, 15, 30));
        event.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=FR");
        event.location = QStringLiteral("Room 4.12, Second floor");
        event.organizer_name = QStringLiteral("Ana Lima");
        event.organizer_email = QStringLiteral("ana@example.org");
        event.description = QStringLiteral("Walk through the new onboarding screens.\n"
                                           "Notes: https://example.org/design/onboarding");
        Reminder reminder;
        reminder.minutes_before = 15;
        event.reminders.append(reminder);
        // The card has to stay open while the window is captured.
        EventDetailsPopover* card = openCard(event);
        QVERIFY(saveScreenshots(state()->theme(), window.get(), QStringLiteral("event-card")));
        Q_UNUSED(card);
    }
};

QTEST_MAIN(TestEventDetailsPopover)
#include "tst_eventdetailspopover.moc"
