/*
 * Tests the agenda list from the store down to its pixels: which events and tasks appear under
 * which day, how rows read ahead arrive, what clicks, keys and menus do, and how rows are measured
 * and painted. The clock stands at 10:00 on kToday, and init() gives every test one calendar and
 * one active view. List tests fill the store first, then build an AgendaListWidget and read its
 * AgendaCanvas through listing(), under() and rowTitled(). Canvas tests skip the store and hand
 * entries to a bare AgendaCanvas, usually comparing it with a second one measured in full.
 */
#include "app/FirstFrameQueue.h"
#include "ical/ICalParser.h"
#include "model/Clock.h"
#include "model/EventExpansion.h"
#include "model/FilterRule.h"
#include "model/RruleFormat.h"
#include "model/Task.h"
#include "model/UndoStack.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "support/EventChildren.h"
#include "theme/Theme.h"
#include "theme/ThemeManager.h"
#include "ui/common/ModalAnswers.h"
#include "ui/editors/EventFormDialog.h"
#include "ui/panes/AgendaCanvas.h"
#include "ui/panes/AgendaEventRow.h"
#include "ui/panes/AgendaListWidget.h"
#include "ui/panes/AgendaTaskRow.h"
#include "ui/panes/EventDetailsPopover.h"
#include "ui/panes/TaskDetailsPopover.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <chrono>
#include <semaphore>

namespace {

// All day offsets count from here, and the weekday matters: the week around it starts on Monday
// June 10 or Sunday June 9.
const QDate kToday(2024, 6, 12); // a Wednesday
const QString kCal = QStringLiteral("home");

// Gives the all-day label of the agenda rows a language of longer words.
class LongAllDayTranslator : public QTranslator
{
public:
    explicit LongAllDayTranslator(const QString& label) : m_label(label) { }
    // A QTranslator without a loaded file reports itself empty, and installTranslator() asks for
    // this; the text comes from translate() instead.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Only this one text is replaced. A null string tells Qt that there is no translation
        // here, so every other text stays as it was.
        return qstrcmp(context, "AgendaEventRow") == 0 && qstrcmp(source, "All-day") == 0
            ? m_label
            : QString();
    }

private:
    QString m_label;
};

// A local wall-clock time relative to kToday: at(-14, 11) is May 29 at 11:00, at(1, 22) is June 13
// at 22:00.
QDateTime at(int dayOffset, int hour, int minute = 0)
{
    return localTime(kToday.addDays(dayOffset), QTime(hour, minute));
}

// What the list shows, top to bottom: "# Today" for a day header, the title
// for a row.
QStringList listing(AgendaListWidget* agenda)
{
    QStringList lines;
    const AgendaCanvas* canvas = agenda->canvas();
    for (int i = 0; i < canvas->count(); ++i) {
        const AgendaRow* row = canvas->rowAt(i);
        // rowAt() is null for a day header, which is how the two kinds of entry are told apart.
        lines.append(row ? row->titleText() : QStringLiteral("# ") + canvas->headerAt(i));
    }
    return lines;
}

// The rows listed under the header titled `day`.
QStringList under(AgendaListWidget* agenda, const QString& day)
{
    const QStringList lines = listing(agenda);
    QStringList rows;
    for (qsizetype i = lines.indexOf(QStringLiteral("# ") + day) + 1;
         i > 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("# ")); ++i)
        rows.append(lines[i]);
    return rows;
}

// The index of the `nth` row of type Row titled `title`, or -1.
template<typename Row> int rowTitled(AgendaListWidget* agenda, const QString& title, int nth = 0)
{
    const AgendaCanvas* canvas = agenda->canvas();
    for (int i = 0; i < canvas->count(); ++i) {
        // A header's null pointer passes through dynamic_cast as null, so headers and rows of the
        // other type are skipped alike.
        const auto* row = dynamic_cast<const Row*>(canvas->rowAt(i));
        // nth counts down only on rows whose title matches, because && stops before it otherwise.
        // With nth = 1 the first match is passed over and the second returned.
        if (row && row->titleText() == title && nth-- == 0)
            return i;
    }
    return -1;
}

// A point `offset` into the entry at `index`, in the canvas' coordinates.
QPoint inEntry(AgendaListWidget* agenda, int index, QPoint offset = QPoint(100, 10))
{
    // entryRect() is in canvas coordinates, so the point can go straight into a mouse event sent
    // to the canvas.
    return agenda->canvas()->entryRect(index).topLeft() + offset;
}

// A day header and `rows` events whose titles wrap in a narrow list.
std::vector<AgendaCanvas::Entry> wrappingEntries(int rows)
{
    // An entry is either a header with a null row or a row with an empty header. The rows are held
    // by unique_ptr, so the vector can be moved but not copied; a test that needs the same entries
    // twice builds them twice.
    std::vector<AgendaCanvas::Entry> entries;
    entries.push_back({ QStringLiteral("Today"), nullptr });
    for (int i = 0; i < rows; ++i) {
        // The hours run up from 9:00, one per row, so `rows` must stay at 14 or below for the last
        // end to be a valid time; the callers use 3 and 5.
        const Event event = ViewFixture::event(
            QStringLiteral("Quarterly planning with the whole regional team %1").arg(i), kCal,
            at(0, 9 + i), at(0, 10 + i));
        entries.push_back({ QString(),
            std::make_unique<AgendaEventRow>(event, QStringLiteral("#34a853"), false) });
    }
    return entries;
}

// Days of `rows` events each, short titles between ones that wrap, so the
// rows' heights differ from their mean.
std::vector<AgendaCanvas::Entry> mixedDays(int days, int rows)
{
    // The result has days * (rows + 1) entries: mixedDays(30, 20) gives 630, the last at index
    // 629.
    std::vector<AgendaCanvas::Entry> entries;
    for (int day = 0; day < days; ++day) {
        entries.push_back({ QStringLiteral("Day %1").arg(day), nullptr });
        for (int i = 0; i < rows; ++i) {
            // Every third title is long. Of 20 rows, 7 can wrap (i = 0, 3, up to 18) and 13 are
            // short, so a height guessed from an average row is wrong for single rows.
            const QString title = i % 3 == 0
                ? QStringLiteral("Quarterly planning with the whole regional team %1").arg(i)
                : QStringLiteral("Gym %1").arg(i);
            entries.push_back({ QString(),
                std::make_unique<AgendaEventRow>(
                    ViewFixture::event(title, kCal, at(day, 9), at(day, 10)),
                    QStringLiteral("#34a853"), false) });
        }
    }
    return entries;
}

// A canvas shown in a scroll area as the agenda list holds it.
std::unique_ptr<QScrollArea> makeList()
{
    auto area = std::make_unique<QScrollArea>();
    // Makes the canvas follow the viewport's width, which in turn decides its height.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new AgendaCanvas;
    // The scroll area takes ownership of the canvas here, so tests hold plain pointers to it.
    area->setWidget(canvas);
    // As the agenda list follows its keyboard's row.
    QObject::connect(canvas, &AgendaCanvas::currentRowChanged, area.get(),
        [area = area.get()](const QRect& rect) {
            // Centre plus half the height as margin brings the whole row into view: a row 40 px
            // high at y = 100 has its centre at 119, and the margin of 20 covers 99 to 139.
            area->ensureVisible(rect.left(), rect.center().y(), 0, rect.height() / 2);
        });
    area->resize(300, 400);
    area->show();
    return area;
}

// The height a canvas that has answered nothing yet gives for `width`.
int freshHeight(std::vector<AgendaCanvas::Entry> entries, int width, const QFont& font)
{
    // A new canvas for each call, so no height remembered for another width, font or set of rows
    // can enter the answer.
    AgendaCanvas canvas;
    canvas.setFont(font);
    canvas.setEntries(std::move(entries));
    return canvas.heightForWidth(width);
}

} // namespace

class TestAgendaList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ViewFixture> fixture;
    // Borrowed from the fixture, so it is gone once cleanup() has reset it.
    AppState* state() { return fixture->state.get(); }
    // Asks for 30 days with the empty ones shown. Tests of the stored mode pass a preference key;
    // the others leave it empty.
    std::unique_ptr<AgendaListWidget> makeAgenda(const QString& key = QString())
    {
        auto agenda = std::make_unique<AgendaListWidget>(state(), true, 30, key);
        agenda->resize(360, 640);
        return agenda;
    }
    // The id doubles as uid and title, so a test finds the row on screen and the task in the store
    // with the same string. A task that isn't completed keeps the default status.
    bool addTask(const QString& id, const std::optional<QDateTime>& start,
        const std::optional<QDateTime>& due, bool completed = false, int priority = 0,
        const QString& calendarId = kCal)
    {
        Task task;
        task.id = task.uid = id;
        task.calendar_id = calendarId;
        task.title = id;
        task.start_date = start;
        task.due_date = due;
        task.priority = priority;
        task.raw_icalendar = QStringLiteral("");
        if (completed)
            task.status = QString::fromLatin1(TaskStatus::Completed);
        return state()->tasks()->insert(task);
    }

private Q_SLOTS:
    void init()
    {
        // Set before the fixture starts and before any list is built, since "Today" and the hiding
        // of ended events depend on it.
        Clock::setFixedNow(at(0, 10).toUTC());
        fixture = std::make_unique<ViewFixture>();
        QVERIFY(fixture->start());
        // Clears out the calendars the fixture started with, so listings hold nothing but what a
        // test adds.
        for (const Calendar& calendar : state()->calendars()->getAll())
            QVERIFY(state()->calendars()->removeDeep(calendar.id));
        QVERIFY(fixture->addCalendar(kCal, QStringLiteral("#34a853")));
        // An empty id list covers all calendars, which is why the "feed" calendar of a later test
        // shows up without being named here.
        QVERIFY(fixture->addView(QStringLiteral("all"), QStringLiteral("[]")));
        state()->setActiveViewId(QStringLiteral("all"));
        // Day mode makes the list begin at today; week and grid modes would begin it at the start
        // of the week.
        state()->setViewMode(QStringLiteral("day"));
        state()->setCurrentDate(kToday);
    }
    void cleanup()
    {
        // The open card is reached through a static call, not through the fixture, so it has to be
        // closed here or it could last into the next test.
        EventDetailsPopover::dismissActive();
        TaskDetailsPopover::dismissActive();
        // Carries out pending deleteLater() calls now, while the AppState those widgets may use
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fixture.reset();
        // Back to the real clock, so the fixed time doesn't outlive the test.
        Clock::setFixedNow(std::nullopt);
    }

    void bucketsEventsByDay()
    {
        // All-day ends are exclusive; so is a timed end at midnight.
        Event allDay = ViewFixture::event(QStringLiteral("Trip"), kCal,
            localTime(kToday.addDays(2), QTime(0, 0)), localTime(kToday.addDays(4), QTime(0, 0)));
        allDay.is_all_day = true;
        QVERIFY(fixture->add(allDay));
        Event noEnd = ViewFixture::event(
            QStringLiteral("Holiday"), kCal, localTime(kToday, QTime(0, 0)), std::nullopt);
        noEnd.is_all_day = true;
        QVERIFY(fixture->add(noEnd));
        // Ends exactly at midnight and so belongs to Thursday alone. "Night shift" below starts at
        // the same time but runs until 01:00 and is listed on Friday as well.
        QVERIFY(fixture->addTimed(QStringLiteral("Late show"), kCal, at(1, 22), 120));
        QVERIFY(fixture->addTimed(QStringLiteral("Night shift"), kCal, at(1, 22), 180));
        QVERIFY(fixture->addTimed(QStringLiteral("Breakfast"), kCal, at(0, 8), 60));
        QVERIFY(fixture->addTimed(QStringLiteral("Lunch"), kCal, at(0, 12), 60));
        auto agenda = makeAgenda();

        // Breakfast ended before now (10:00); the all-day event without end
        // lasts the whole day.
        QCOMPARE(under(agenda.get(), QStringLiteral("Today")),
            QStringList({ QStringLiteral("Holiday"), QStringLiteral("Lunch") }));
        QCOMPARE(under(agenda.get(), QStringLiteral("Tomorrow")),
            QStringList({ QStringLiteral("Late show"), QStringLiteral("Night shift") }));
        // "Night shift" comes before the all-day "Trip", in line with their starts: Thursday 22:00
        // and Friday 00:00.
        QCOMPARE(under(agenda.get(), QStringLiteral("Fri Jun 14")),
            QStringList({ QStringLiteral("Night shift"), QStringLiteral("Trip") }));
        QCOMPARE(under(agenda.get(), QStringLiteral("Sat Jun 15")),
            QStringList { QStringLiteral("Trip") });
        // "Trip" has its end stored as June 16 at 00:00, and that day must stay empty.
        QCOMPARE(under(agenda.get(), QStringLiteral("Sun Jun 16")), QStringList());
    }

    // A moved occurrence is listed once, under the day it moved to, also
    // when it moved out of the listed days or into them from outside.
    void movedOccurrenceIsListedOnce()
    {
        // Weekly from May 29, so the 30 days from June 12 hold five occurrences: June 12, 19 and
        // 26, July 3 and 10. Two of them are moved below, which leaves the three counted later.
        Event series = ViewFixture::event(
            QStringLiteral("Standup"), kCal, at(-14, 11), at(-14, 11).addSecs(1800));
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        QVERIFY(fixture->add(series));
        // Stores an override: its own id and title, but the series' uid. recurrence_id names the
        // slot it replaces in UTC, not the time it moved to; without a match there, the original
        // occurrence would be listed beside it.
        const auto moved = [&](const QString& id, int fromDay, const QDateTime& to) {
            Event row = ViewFixture::event(id, kCal, to, to.addSecs(1800));
            row.uid = QStringLiteral("Standup");
            row.master_event_uid = QStringLiteral("Standup");
            row.recurrence_id
                = at(fromDay, 11).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
            return fixture->add(row);
        };
        // Today's to tomorrow, next week's to before the list, and one from
        // before the list into it.
        QVERIFY(moved(QStringLiteral("Standup, tomorrow"), 0, at(1, 15)));
        QVERIFY(moved(QStringLiteral("Standup, moved away"), 7, at(-3, 15)));
        // The slot of June 5 lies before the list, but its new time on June 14 lies inside, so a
        // search by the original date alone would miss it.
        QVERIFY(moved(QStringLiteral("Standup, moved in"), -7, at(2, 15)));
        auto agenda = makeAgenda();
        const QStringList lines = listing(agenda.get());
        QCOMPARE(lines.count(QStringLiteral("Standup")), 3); // weeks 3, 4 and 5
        QCOMPARE(under(agenda.get(), QStringLiteral("Tomorrow")),
            QStringList { QStringLiteral("Standup, tomorrow") });
        QCOMPARE(lines.count(QStringLiteral("Standup, tomorrow")), 1);
        QCOMPARE(lines.count(QStringLiteral("Standup, moved in")), 1);
        QVERIFY(!lines.contains(QStringLiteral("Standup, moved away")));
        // The slot of June 12 was moved to tomorrow, so the plain title must not appear today.
        QVERIFY(!under(agenda.get(), QStringLiteral("Today")).contains(QStringLiteral("Standup")));
    }

    void startsAtTheWeekInWeekModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("weekStart");
        QTest::addColumn<QString>("firstHeader");
        QTest::newRow("day") << "day" << 1 << "# Today";
        QTest::newRow("week, Monday") << "week" << 1 << "# Mon Jun 10";
        // 7 is Sunday in Qt's numbering of weekdays, where Monday is 1; the Sunday before
        // Wednesday June 12 is June 9.
        QTest::newRow("grid, Sunday") << "grid" << 7 << "# Sun Jun 9";
        QTest::newRow("month") << "month" << 1 << "# Today";
    }
    void startsAtTheWeekInWeekModes()
    {
        QFETCH(QString, mode);
        QFETCH(int, weekStart);
        QFETCH(QString, firstHeader);
        // Preferences are stored as text, and both settings must be in place before the list is
        // built, since its first day comes from them.
        state()->preferences()->set(QStringLiteral("ui/weekStartDay"), QString::number(weekStart));
        state()->setViewMode(mode);
        // Yesterday's late event still shows under yesterday's header.
        QVERIFY(fixture->addTimed(QStringLiteral("Late"), kCal, at(-1, 23), 120));
        auto agenda = makeAgenda();
        const QStringList lines = listing(agenda.get());
        QCOMPARE(lines.first(), firstHeader);
        // "Late" runs from 23:00 yesterday to 01:00 today. A list that begins today leaves it out,
        // because it had ended by 10:00; a list that begins earlier shows it once, under
        // yesterday.
        QCOMPARE(
            lines.count(QStringLiteral("Late")), firstHeader == QLatin1String("# Today") ? 0 : 1);
        QCOMPARE(under(agenda.get(), QStringLiteral("Today")), QStringList());
    }

    // The rows read ahead at the start, on the store's own thread, are the
    // ones the list reads for itself, from the same first day in every mode,
    // and the list takes them rather than reading again.
    void readAheadListsTheSameRows_data() { startsAtTheWeekInWeekModes_data(); }
    void readAheadListsTheSameRows()
    {
        QFETCH(QString, mode);
        QFETCH(int, weekStart);
        QFETCH(QString, firstHeader);
        state()->preferences()->set(QStringLiteral("ui/weekStartDay"), QString::number(weekStart));
        state()->setViewMode(mode);
        Event series = ViewFixture::event(
            QStringLiteral("Standup"), kCal, at(-14, 11), at(-14, 11).addSecs(1800));
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
        QVERIFY(fixture->add(series));
        Event trip = ViewFixture::event(QStringLiteral("Trip"), kCal,
            localTime(kToday.addDays(-1), QTime(0, 0)), localTime(kToday.addDays(3), QTime(0, 0)));
        trip.is_all_day = true;
        QVERIFY(fixture->add(trip));
        QVERIFY(fixture->addTimed(QStringLiteral("Late"), kCal, at(-1, 23), 120));
        // The list's own read is recorded first, with nothing prepared, and serves as the expected
        // result for the list that is fed by the read ahead.
        QStringList reference;
        {
            // The block destroys this list before readAhead() runs, so it can't take the prepared
            // rows away from the list under test.
            auto agenda = makeAgenda();
            reference = listing(agenda.get());
        }
        QCOMPARE(reference.first(), firstHeader);

        // Asks for the same 30 days as makeAgenda(), so the list finds rows for just the range it
        // needs.
        AgendaListWidget::readAhead(state(), 30);
        auto agenda = makeAgenda();
        // Retried, as the rows are read on another thread and may reach the list after its
        // construction.
        QTRY_COMPARE(listing(agenda.get()), reference);
        // Works out the list's first day again, because prepared rows are looked up by range and
        // calendar ids. In week mode with a Monday start this is June 10, which gives the ranges
        // June 10 to 17 and June 17 to July 10.
        QDate first = kToday;
        if (mode == QLatin1String("week") || mode == QLatin1String("grid"))
            first = ViewPipeline::weekStartFor(kToday, state());
        const QDateTime from = ViewPipeline::localMidnight(first);
        const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(state());
        // Finding nothing under either range shows that the list took both parts.
        QVERIFY(!state()->events()->takePreparedForViews(from, from.addDays(7), ids));
        QVERIFY(!state()->events()->takePreparedForViews(from.addDays(7), from.addDays(30), ids));
    }

    // At a start the first week's rows come before the others: the list
    // shows those days as they arrive, though the side panes still wait,
    // and then every day, as its own read lists them.
    void firstDaysArriveBeforeTheOthers_data()
    {
        // The number of short events on Monday; with 150 of them the first day alone fills more
        // than a few screens.
        QTest::addColumn<int>("busyMonday");
        // In a shown window, the first screenful is painted once the window
        // has repainted, the rest built after it.
        QTest::addColumn<bool>("inWindow");
        QTest::newRow("a quiet week") << 0 << false;
        // More rows than a few screens: the whole first day, and no more.
        QTest::newRow("a busy first day") << 150 << false;
        QTest::newRow("a quiet week, in a window") << 0 << true;
        QTest::newRow("a busy first day, in a window") << 150 << true;
    }
    void firstDaysArriveBeforeTheOthers()
    {
        QFETCH(int, busyMonday);
        QFETCH(bool, inWindow);
        state()->preferences()->set(QStringLiteral("ui/weekStartDay"), QStringLiteral("1"));
        state()->setViewMode(QStringLiteral("week"));
        const QDate monday(2024, 6, 10);
        // All day from Saturday June 15 to Tuesday June 18, across the line between the two reads.
        // It must appear in the first part and again on the later days once the rest arrives.
        Event trip = ViewFixture::event(QStringLiteral("Trip over the week's end"), kCal,
            localTime(monday.addDays(5), QTime(0, 0)), localTime(monday.addDays(9), QTime(0, 0)));
        trip.is_all_day = true;
        QVERIFY(fixture->add(trip));
        // Starts on Sunday at 23:00 and ends on Monday at 01:00, so a timed event crosses the same
        // line.
        QVERIFY(fixture->addTimed(
            QStringLiteral("Night"), kCal, localTime(monday.addDays(6), QTime(23, 0)), 120));
        QVERIFY(fixture->addTimed(QStringLiteral("Later"), kCal, at(14, 9), 60));
        // One start per minute from 8:00: the last of 150 begins at 10:29, which keeps them all on
        // Monday and gives them a definite order.
        for (int n = 0; n < busyMonday; ++n)
            QVERIFY(fixture->addTimed(QStringLiteral("Busy %1").arg(n), kCal,
                localTime(monday, QTime(8, 0)).addSecs(60 * n), 30));
        QStringList firstWeek;
        QStringList reference;
        {
            // A list of seven days gives the lines expected while only the first read has arrived.
            AgendaListWidget week(state(), true, 7, QString());
            firstWeek = listing(&week);
            reference = listing(makeAgenda().get());
        }
        // On a busy Monday the first part stops after that day: its header and 150 rows make 151
        // lines.
        if (busyMonday > 0)
            firstWeek = firstWeek.mid(0, busyMonday + 1);
        // If the first part were as long as the whole, the later check could not tell a partly
        // filled list from a full one.
        QVERIFY(firstWeek.size() < reference.size());
        QCOMPARE(reference.mid(0, firstWeek.size()), firstWeek);

        const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(state());
        const QDateTime from = ViewPipeline::localMidnight(monday);
        // Both start at 0, so each read blocks until the test releases it, which fixes the order
        // of arrival. The reads hold references to them, so they must outlive the reads.
        std::binary_semaphore firstArrive(0);
        std::binary_semaphore restArrive(0);
        // Makes the function that turns the stored rows into occurrences. It keeps the semaphore
        // by reference and the dates by value, since it runs after heldRead() has returned.
        const auto heldRead = [](std::binary_semaphore& arrive, QDateTime from, QDateTime to) {
            return [&arrive, from, to](const QList<Event>& rows) {
                // Never for ever, should the list wait for this thread.
                arrive.try_acquire_for(std::chrono::seconds(20));
                return ViewPipeline::withLocalTimes(EventExpansion::expand(rows, from, to));
            };
        };
        // Keeps the work queued for after the first frame waiting, so the rows seen below can't
        // have come through that queue.
        FirstFrameQueue::hold();
        // The ranges and ids must equal the ones the list asks for. Otherwise it would read for
        // itself and never meet the semaphores.
        state()->events()->prefetchForViews(
            from, from.addDays(7), ids, heldRead(firstArrive, from, from.addDays(7)));
        state()->events()->prefetchForViews(from.addDays(7), from.addDays(30), ids,
            heldRead(restArrive, from.addDays(7), from.addDays(30)));
        // As the main window holds its sidebar's agenda, or the list alone.
        QWidget window;
        window.resize(360, 640);
        // Parented to the window, which deletes it, so a plain pointer is enough.
        auto* agenda = new AgendaListWidget(state(), true, 30, QString(), &window);
        agenda->resize(window.size());
        if (inWindow) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Gives the event loop time to deliver anything that is ready. With both reads held, the
        // list must still be empty.
        QTest::qWait(50);
        QCOMPARE(listing(agenda), QStringList());
        // Page 0 holds the list and page 1 the text for no events; waiting for rows must not look
        // like having none.
        QCOMPARE(agenda->findChild<QStackedWidget*>()->currentIndex(), 0);
        const auto scrollOf
            = [](AgendaListWidget* list) { return list->findChild<QScrollArea*>(); };
        firstArrive.release();
        QTRY_COMPARE(listing(agenda), firstWeek);
        // The first days were shown while the queue was still held, so they didn't wait for the
        // side panes.
        QVERIFY(FirstFrameQueue::isHeld());
        if (inWindow) {
            // The rows built after the first screenful are measured as well
            // and the scroll range ends at the last.
            AgendaCanvas* canvas = agenda->canvas();
            QWidget* viewport = scrollOf(agenda)->viewport();
            // The canvas ends at its last entry or fills the viewport, whichever is larger.
            // QRect::bottom() is the last pixel inside, hence the + 1.
            QTRY_COMPARE(canvas->height(),
                std::max(viewport->height(), canvas->entryRect(canvas->count() - 1).bottom() + 1));
            // A scroll area's range is the content's height less the viewport's: 1000 px of rows
            // in a viewport of 640 give a maximum of 360.
            QCOMPARE(scrollOf(agenda)->verticalScrollBar()->maximum(),
                canvas->height() - viewport->height());
        }
        // Only now can the second range arrive, and the list must grow from the first part to the
        // complete reference.
        restArrive.release();
        QTRY_COMPARE(listing(agenda), reference);
        FirstFrameQueue::release();
        if (inWindow) {
            // The same pixels, scroll range and rows as a list made at once.
            QWidget shownAtOnce;
            shownAtOnce.resize(window.size());
            // Built when nothing is being read ahead, so it reads all 30 days itself and serves as
            // the model for the list that was filled in two steps.
            auto* atOnce = new AgendaListWidget(state(), true, 30, QString(), &shownAtOnce);
            atOnce->resize(window.size());
            shownAtOnce.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shownAtOnce));
            QCOMPARE(listing(atOnce), reference);
            const int last = atOnce->canvas()->count() - 1;
            // Compared with the place of the other list's last entry, and retried, because rows
            // below the first screenful are measured in later turns of the event loop.
            QTRY_COMPARE(agenda->canvas()->height(),
                std::max(scrollOf(atOnce)->viewport()->height(),
                    atOnce->canvas()->entryRect(last).bottom() + 1));
            QTRY_COMPARE(atOnce->canvas()->height(), agenda->canvas()->height());
            QCOMPARE(scrollOf(agenda)->verticalScrollBar()->maximum(),
                scrollOf(atOnce)->verticalScrollBar()->maximum());
            // Both windows have the same size and both heights have settled, so any difference in
            // pixels comes from the way the list was filled.
            QCOMPARE(scrollOf(agenda)->viewport()->grab().toImage(),
                scrollOf(atOnce)->viewport()->grab().toImage());
        }
        // No read is still under way and nothing prepared is left over for a later list to pick
        // up.
        QVERIFY(!state()->events()->readsAhead());
        QVERIFY(!state()->events()->takePreparedForViews(from, from.addDays(7), ids));
    }

    void hidesButDoesNotDim()
    {
        QVERIFY(fixture->addTimed(QStringLiteral("Hidden"), kCal, at(1, 9), 60));
        QVERIFY(fixture->addTimed(QStringLiteral("Dimmed"), kCal, at(1, 11), 60));
        // One rule per event, each tied to its event by uid and calendar, so the two actions can
        // be compared on the same day.
        for (const auto& [uid, action] : { std::pair { "Hidden", FilterAction::Hide },
                 std::pair { "Dimmed", FilterAction::Dim } }) {
            FilterRule rule;
            rule.id = rule.name = QString::fromLatin1(uid);
            rule.type = QString::fromLatin1(FilterType::Specific);
            rule.event_uid = rule.id;
            rule.event_calendar_id = kCal;
            rule.action = QString::fromLatin1(action);
            rule.conditions = QStringLiteral(R"({"runtimeType":"specific"})");
            rule.created_at = rule.updated_at = Clock::now();
            QVERIFY(state()->filterRules()->insert(rule));
        }
        auto agenda = makeAgenda();
        // The hidden event is gone, while the dimmed one is listed like any other.
        QCOMPARE(under(agenda.get(), QStringLiteral("Tomorrow")),
            QStringList { QStringLiteral("Dimmed") });
    }

    void listsTasksOncePerDay()
    {
        // Starts and is due on the same day, which would give two entries if the start and the due
        // date were listed separately.
        QVERIFY(addTask(QStringLiteral("Same day"), at(1, 9), at(1, 17)));
        // Expected on June 13, where it starts, and again on June 15, where it is due.
        QVERIFY(addTask(QStringLiteral("Two days"), at(1, 9), at(3, 17)));
        // Has the earliest due time and the same priority as "Urgent", yet is expected last:
        // completion outweighs both.
        QVERIFY(addTask(QStringLiteral("Done"), std::nullopt, at(1, 8), true, 1));
        // Priority 1 is the highest in iCalendar and 0 means none, so this goes ahead of tasks
        // with an earlier time.
        QVERIFY(addTask(QStringLiteral("Urgent"), std::nullopt, at(1, 18), false, 1));
        auto agenda = makeAgenda();
        QCOMPARE(under(agenda.get(), QStringLiteral("Tomorrow")),
            QStringList({ QStringLiteral("Urgent"), QStringLiteral("Same day"),
                QStringLiteral("Two days"), QStringLiteral("Done") }));
        QCOMPARE(under(agenda.get(), QStringLiteral("Sat Jun 15")),
            QStringList { QStringLiteral("Two days") });
    }

    void dateOnlyTaskStaysOnItsDate()
    {
        // A date-only due date is a calendar date: the same day in every zone.
        Task task;
        task.id = task.uid = QStringLiteral("Rent");
        task.calendar_id = kCal;
        task.title = task.id;
        // The date is stored as local midnight, and the flag below marks the time of day as
        // meaningless.
        task.due_date = localTime(kToday.addDays(2), QTime(0, 0));
        task.due_is_date_only = true;
        task.raw_icalendar = QStringLiteral("");
        QVERIFY(state()->tasks()->insert(task));
        auto agenda = makeAgenda();
        QCOMPARE(under(agenda.get(), QStringLiteral("Fri Jun 14")),
            QStringList { QStringLiteral("Rent") });
    }

    void switchesBetweenAgendaAndList()
    {
        const QString key = QStringLiteral("ui/sidebarAgendaMode");
        auto agenda = makeAgenda(key);
        auto* pages = agenda->findChild<QStackedWidget*>();
        // With no events, the 30 lines are the 30 day headers.
        QCOMPARE(listing(agenda.get()).size(), 30);
        QCOMPARE(pages->currentIndex(), 0);

        QSignalSpy changed(agenda.get(), &AgendaListWidget::showEmptyDaysChanged);
        // The second call changes nothing and must not signal again, which is why one change is
        // counted below.
        agenda->setShowEmptyDays(false);
        agenda->setShowEmptyDays(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(state()->preferences()->get(key, QString()), QStringLiteral("list"));
        // Without empty days there is nothing left to list, so the widget turns to the page with
        // the text.
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(pages->currentWidget()->findChild<QLabel*>()->text(),
            QStringLiteral("No upcoming events"));

        // The list follows changes in the store by itself; the wait is needed because the reload
        // comes later. One header and one row remain, as empty days are now left out.
        QVERIFY(fixture->addTimed(QStringLiteral("Dentist"), kCal, at(5, 9), 30));
        QTRY_COMPARE(listing(agenda.get()),
            QStringList({ QStringLiteral("# Mon Jun 17"), QStringLiteral("Dentist") }));

        // A new host reads the stored mode; a value it does not know is ignored.
        auto second = makeAgenda(key);
        QVERIFY(!second->showsEmptyDays());
        // Only the exact lower-case word counts. With "LIST" the widget keeps the mode given to
        // its constructor, which shows empty days.
        state()->preferences()->set(key, QStringLiteral("LIST"));
        QVERIFY(makeAgenda(key)->showsEmptyDays());
    }

    // makeAgenda() asks for empty days to be shown, so 30 headers would appear if the unknown view
    // were treated as an empty one; instead the list goes to page 1.
    void noActiveViewShowsTheEmptyPage()
    {
        state()->setActiveViewId(QStringLiteral("gone"));
        auto agenda = makeAgenda();
        QCOMPARE(agenda->findChild<QStackedWidget*>()->currentIndex(), 1);
    }

    // A weekly rule, or the same weeks as recurrence dates alone.
    void deletesAnOccurrenceWithUndo_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QStringList>("leftAfterDelete");
        QTest::addColumn<bool>("byDates");
        // Runs each of the four scopes for both kinds of series, eight rows in all. The deletion
        // always hits the second occurrence, June 19, and the lists of dates follow from that.
        for (const bool byDates : { false, true }) {
            const char* kind = byDates ? "dates" : "rule";
            QTest::addRow("%s, this event", kind)
                << int(RecurringEditScope::ThisEvent)
                << QStringList { "Jun 12", "Jun 26", "Jul 3", "Jul 10" } << byDates;
            QTest::addRow("%s, this and following", kind)
                << int(RecurringEditScope::ThisAndFollowing) << QStringList { "Jun 12" } << byDates;
            QTest::addRow("%s, all", kind)
                << int(RecurringEditScope::AllOccurrences) << QStringList() << byDates;
            QTest::addRow("%s, cancelled", kind)
                << int(RecurringEditScope::None)
                << QStringList { "Jun 12", "Jun 19", "Jun 26", "Jul 3", "Jul 10" } << byDates;
        }
    }
    void deletesAnOccurrenceWithUndo()
    {
        QFETCH(int, scope);
        QFETCH(QStringList, leftAfterDelete);
        QFETCH(bool, byDates);
        // The lambda is called on the spot to build the series. It starts at 11:00, after the
        // fixed 10:00, so today's occurrence is listed too.
        QVERIFY(fixture->add([byDates] {
            Event series
                = ViewFixture::event(QStringLiteral("Standup"), kCal, at(0, 11), at(0, 12));
            if (!byDates) {
                series.recurrence_rule = QStringLiteral("FREQ=WEEKLY");
                return series;
            }
            QStringList dates;
            // Starts at week 1 because the event's own start is already the first occurrence; four
            // dates and the start make the same five days as the weekly rule.
            for (int week = 1; week < 5; ++week)
                dates.append(u'"'
                    + at(7 * week, 11).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
                    + u'"');
            // The dates are stored as a JSON array of quoted UTC times.
            series.recurrence_dates = u'[' + dates.join(u',') + u']';
            return series;
        }()));
        // Scripts the answer to the question of which occurrences to delete; the fixture's dialogs
        // also record that it was asked.
        fixture->dialogs.scope = RecurringEditScope(scope);
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        // Reloads first, so the days reflect the store at that moment and not an update still
        // waiting. The C locale keeps "Jun 12" the same on every machine.
        const auto shownDays = [&] {
            agenda->reload();
            QStringList days;
            const AgendaCanvas* canvas = agenda->canvas();
            for (int i = 0; i < canvas->count(); ++i) {
                if (const auto* row = dynamic_cast<const AgendaEventRow*>(canvas->rowAt(i)))
                    days.append(QLocale::c().toString(
                        row->occurrence().start_time.date(), QStringLiteral("MMM d")));
            }
            return days;
        };
        const QStringList before = shownDays();
        QCOMPARE(before.size(), 5);

        // nth = 1 skips today's row and finds June 19.
        const int second = rowTitled<AgendaEventRow>(agenda.get(), QStringLiteral("Standup"), 1);
        QVERIFY(second >= 0);
        // A context menu blocks until something is chosen, so the choice has to be set up before
        // the menu is opened.
        chooseNextMenuEntry(QStringLiteral("Delete"));
        sendContextMenu(agenda->canvas(), inEntry(agenda.get(), second));
        // The question must come once and carry the event's title.
        QCOMPARE(fixture->dialogs.scopeQuestions, QStringList { QStringLiteral("Standup") });
        QCOMPARE(shownDays(), leftAfterDelete);
        // The row is still in the store even when all occurrences were deleted, marked "pending"
        // for the next sync.
        const std::optional<Event> stored = state()->events()->getById(QStringLiteral("Standup"));
        QVERIFY(stored);
        if (scope != int(RecurringEditScope::None)) {
            QCOMPARE(stored->sync_status, QStringLiteral("pending"));
            // Cancelling changed nothing, so only the real scopes have something to undo; a single
            // undo must bring all five days back.
            state()->undoStack()->undo();
            QCOMPARE(shownDays(), before);
        }
    }

    void deletesAnOverrideKeepingItsOccurrenceAway()
    {
        Event series = ViewFixture::event(QStringLiteral("Review"), kCal, at(0, 14), at(0, 15));
        // Three days, June 12 to 14, each at 14:00. The override below replaces the middle one and
        // puts it at 16:00.
        series.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=3");
        QVERIFY(fixture->add(series));
        Event moved
            = ViewFixture::event(QStringLiteral("Review moved"), kCal, at(1, 16), at(1, 17));
        moved.uid = series.uid;
        moved.master_event_uid = series.uid;
        // The slot at 14:00 that the override stands for, not its new time.
        moved.recurrence_id = at(1, 14).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        QVERIFY(fixture->add(moved));
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        QCOMPARE(under(agenda.get(), QStringLiteral("Tomorrow")),
            QStringList { QStringLiteral("Review moved") });

        QString question;
        // Answers the confirmation and keeps its text for the check below.
        answerNextMessageBox(QMessageBox::Yes, &question);
        chooseNextMenuEntry(QStringLiteral("Delete"));
        sendContextMenu(agenda->canvas(),
            inEntry(agenda.get(),
                rowTitled<AgendaEventRow>(agenda.get(), QStringLiteral("Review moved"))));
        // An override is a single event, so a plain confirmation naming it is asked for.
        QCOMPARE(question, QStringLiteral("Delete \"Review moved\"? You can undo with Ctrl+Z."));
        agenda->reload();
        // Removing just the override would let the 14:00 occurrence come back from the rule; the
        // day has to stay empty.
        QCOMPARE(under(agenda.get(), QStringLiteral("Tomorrow")), QStringList());
        // The rest of the series is untouched.
        QCOMPARE(
            under(agenda.get(), QStringLiteral("Today")), QStringList { QStringLiteral("Review") });
    }

    void readOnlyCalendarsOfferNoWrites()
    {
        QVERIFY(
            fixture->addCalendar(QStringLiteral("feed"), QStringLiteral("#ea4335"), true, true));
        QVERIFY(fixture->addTimed(QStringLiteral("Match"), QStringLiteral("feed"), at(1, 15), 90));
        QVERIFY(addTask(
            QStringLiteral("Shared"), std::nullopt, at(1, 9), false, 0, QStringLiteral("feed")));
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));

        QStringList entries;
        // With no entry named, the call only collects what the menu offers.
        chooseNextMenuEntry(QString(), &entries);
        sendContextMenu(agenda->canvas(),
            inEntry(
                agenda.get(), rowTitled<AgendaEventRow>(agenda.get(), QStringLiteral("Match"))));
        // Creating a filter doesn't write to the calendar itself, so it is the one entry left.
        QCOMPARE(entries, QStringList { QStringLiteral("Create Filter from Event…") });

        const int task = rowTitled<AgendaTaskRow>(agenda.get(), QStringLiteral("Shared"));
        const QRect taskRect = agenda->canvas()->entryRect(task);
        // checkboxRect() is relative to the row, so the row's corner is added to get a point on
        // the canvas. This is the middle of the box, where a writable task would be completed.
        QTest::mouseClick(agenda->canvas(), Qt::LeftButton, {},
            taskRect.topLeft() + AgendaTaskRow::checkboxRect(taskRect.size()).center());
        QVERIFY(!state()->tasks()->getById(QStringLiteral("Shared"))->isCompleted());
    }

    void checkboxCompletesWithinItsHitArea()
    {
        QVERIFY(addTask(QStringLiteral("Call"), std::nullopt, at(1, 9)));
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        const QRect row = agenda->canvas()->entryRect(
            rowTitled<AgendaTaskRow>(agenda.get(), QStringLiteral("Call")));
        // Moves the box from the row's coordinates to the canvas', where the clicks are sent.
        const QRect box = AgendaTaskRow::checkboxRect(row.size()).translated(row.topLeft());
        // 4 px outside the square is a click on the row: the task card opens.
        QTest::mouseClick(
            agenda->canvas(), Qt::LeftButton, {}, QPoint(box.right() + 4, box.center().y()));
        QVERIFY(!state()->tasks()->getById(QStringLiteral("Call"))->isCompleted());
        QTRY_VERIFY(agenda->findChild<TaskDetailsPopover*>());
        // Closes the card so that the next click goes to the canvas.
        TaskDetailsPopover::dismissActive();
        // 2 px outside still toggles.
        QTest::mouseClick(
            agenda->canvas(), Qt::LeftButton, {}, QPoint(box.right() + 2, box.center().y()));
        // box.right() is the last pixel inside the square, so the hit area reaches at least 2 px
        // past it but less than 4.
        QVERIFY(state()->tasks()->getById(QStringLiteral("Call"))->isCompleted());
    }

    void keyboardReachesTheRows()
    {
        QVERIFY(fixture->addTimed(QStringLiteral("Lunch"), kCal, at(0, 12), 60));
        QVERIFY(addTask(QStringLiteral("Call"), std::nullopt, at(0, 9)));
        QVERIFY(fixture->addTimed(QStringLiteral("Late"), kCal, at(20, 18), 60));
        // Leaves empty days out, so the rows are Lunch, Call and Late with only the headers
        // between them. At a height of 120 px the last one starts out of view.
        auto agenda = std::make_unique<AgendaListWidget>(state(), false, 30, QString());
        agenda->resize(360, 120);
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        AgendaCanvas* canvas = agenda->canvas();
        // Looks the row up afresh each time, since a reload replaces the row objects.
        const auto current = [canvas] {
            const AgendaRow* row = canvas->rowAt(canvas->currentIndex());
            return row ? row->titleText() : QString();
        };
        // Tabbing in lands on the first row; the arrows skip the day headers.
        canvas->setFocus(Qt::TabFocusReason);
        QCOMPARE(current(), QStringLiteral("Lunch"));
        QTest::keyClick(canvas, Qt::Key_Down);
        QCOMPARE(current(), QStringLiteral("Call"));
        // Space does for the keyboard what a click on the check box does for the mouse.
        QTest::keyClick(canvas, Qt::Key_Space);
        QVERIFY(state()->tasks()->getById(QStringLiteral("Call"))->isCompleted());
        // The reload that the completion causes keeps the keyboard on the task.
        QTRY_VERIFY(dynamic_cast<const AgendaTaskRow*>(canvas->rowAt(canvas->currentIndex()))
                        ->task()
                        .isCompleted());
        QCOMPARE(current(), QStringLiteral("Call"));

        // End goes to the last row and scrolls it into view; Return opens its card.
        QTest::keyClick(canvas, Qt::Key_End);
        QCOMPARE(current(), QStringLiteral("Late"));
        const QRect last = canvas->entryRect(canvas->currentIndex());
        // Maps the row's centre from the scrolled canvas to the widget, where it must lie inside
        // the visible area.
        QVERIFY(agenda->rect().contains(canvas->mapTo(agenda.get(), last.center())));
        QTest::keyClick(canvas, Qt::Key_Return);
        auto* card = agenda->findChild<EventDetailsPopover*>();
        QVERIFY(card && card->isVisible());
        // Opening the card also selects the event in the shared state.
        QCOMPARE(state()->selectedEventId(), QStringLiteral("Late"));
        QTest::keyClick(card, Qt::Key_Escape);
        // The keyboard was in the card, so the canvas needs it back before the next keys.
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Home);
        QCOMPARE(current(), QStringLiteral("Lunch"));
        // Already at the first row, Up stays there and doesn't move to the day header above.
        QTest::keyClick(canvas, Qt::Key_Up);
        QCOMPARE(current(), QStringLiteral("Lunch"));
    }

    void clickOpensTheOccurrenceCard()
    {
        Event series = ViewFixture::event(QStringLiteral("Yoga"), kCal, at(0, 18), at(0, 19));
        series.recurrence_rule = QStringLiteral("FREQ=DAILY");
        QVERIFY(fixture->add(series));
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        // The second row is tomorrow's occurrence; the series itself starts today.
        const int second = rowTitled<AgendaEventRow>(agenda.get(), QStringLiteral("Yoga"), 1);
        QTest::mouseClick(agenda->canvas(), Qt::LeftButton, {}, inEntry(agenda.get(), second));
        QCOMPARE(state()->selectedEventId(), QStringLiteral("Yoga"));
        auto* card = agenda->findChild<EventDetailsPopover*>();
        QVERIFY(card && card->isVisible());
        QVERIFY(card->findChild<QLabel*>() != nullptr);
        // The card must show June 13, the day that was clicked. A card built from the stored
        // series would show June 12.
        bool showsTomorrow = false;
        for (QLabel* label : card->findChildren<QLabel*>())
            showsTomorrow = showsTomorrow
                || label->text().startsWith(QLatin1String("Thursday, June 13, 2024"));
        QVERIFY(showsTomorrow);
    }

    // The agenda lists rows read without reminders and attendees; the card
    // and the editor opened from a row read them, and a save keeps them in
    // the store and in the stored text.
    void cardFromARowReadsTheChildren()
    {
        const Event event = withRemindersAndGuest(
            ViewFixture::event(QStringLiteral("Review"), kCal, at(1, 9), at(1, 10)));
        QVERIFY(fixture->add(event));
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        const int index = rowTitled<AgendaEventRow>(agenda.get(), QStringLiteral("Review"));
        QVERIFY(index >= 0);
        // rowTitled() has already checked the row's type, so static_cast is enough here.
        const auto* row = static_cast<const AgendaEventRow*>(agenda->canvas()->rowAt(index));
        // The row knows that reminders exist without having read them, so the list can tell
        // without loading each event's children.
        QVERIFY(!row->occurrence().childrenRead);
        QVERIFY(row->occurrence().hasReminders());

        QTest::mouseClick(agenda->canvas(), Qt::LeftButton, {}, inEntry(agenda.get(), index));
        auto* card = agenda->findChild<EventDetailsPopover*>();
        QVERIFY(card && card->isVisible());
        bool showsReminders = false;
        for (QLabel* label : card->findChildren<QLabel*>())
            showsReminders = showsReminders
                || (label->text().contains(RruleFormat::humanReadableReminder(30))
                    && label->text().contains(RruleFormat::humanReadableReminder(5)));
        QVERIFY(showsReminders);

        bool showsGuest = false;
        // Registered before the Edit button is clicked, as the callback works inside the open
        // form: it looks for the guest, retitles the event and presses OK.
        ModalAnswers::onNext<EventFormDialog>(this, [&showsGuest](EventFormDialog* form) {
            for (QLineEdit* edit : form->findChildren<QLineEdit*>())
                showsGuest = showsGuest || edit->text() == QLatin1String("ana@example.test");
            auto* title = form->findChild<QLineEdit*>(QStringLiteral("title"));
            title->selectAll();
            QTest::keyClicks(title, QStringLiteral("Review, moved"));
            form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QPushButton* edit = nullptr;
        for (QPushButton* button : card->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Edit…"))
                edit = button;
        QVERIFY(edit);
        edit->click();
        // Waits for the new title in the store, which marks the point where the save is done and
        // the other checks make sense.
        QTRY_COMPARE(state()->events()->getById(event.id)->title, QStringLiteral("Review, moved"));
        // Set only inside the callback, so this also fails if the form never opened.
        QVERIFY(showsGuest);
        const Event after = *state()->events()->getById(event.id);
        QList<int> minutes;
        for (const Reminder& reminder : after.reminders)
            minutes.append(reminder.minutes_before);
        // Sorted, so the check doesn't depend on the order in which the store returns reminders.
        std::sort(minutes.begin(), minutes.end());
        // The inner parentheses keep the macro from splitting its arguments at the comma between 5
        // and 30.
        QCOMPARE(minutes, (QList<int> { 5, 30 }));
        QCOMPARE(after.attendees.size(), 1);
        // The guest's answer must survive an edit that only touched the title.
        QCOMPARE(after.attendees.first().status, QStringLiteral("accepted"));
        // Parses the stored iCalendar text as well: it is kept beside the columns, and a save that
        // updated only one of them would leave the two in disagreement.
        const QList<Event> text = ICalParser::parse(after.raw_icalendar);
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().title, QStringLiteral("Review, moved"));
        QCOMPARE(text.first().reminders.size(), 2);
        QCOMPARE(text.first().attendees.size(), 1);
    }

    // The colour bar starts right of the all-day label, in English and in
    // languages whose label is wider than a clock time.
    void allDayLabelIsNotCutByTheBar_data()
    {
        QTest::addColumn<QString>("label");
        // The empty label means that no translator is installed and the source text is shown.
        QTest::newRow("english") << QString();
        QTest::newRow("german") << QStringLiteral("Ganztägig");
        QTest::newRow("french") << QStringLiteral("Toute la journée");
    }

    void allDayLabelIsNotCutByTheBar()
    {
        QFETCH(QString, label);
        // A local object is enough: a QTranslator removes itself from the application when it is
        // destroyed, so the next row starts in English again.
        LongAllDayTranslator translator(label);
        if (!label.isEmpty())
            QApplication::installTranslator(&translator);
        Event allDay = ViewFixture::event(QStringLiteral("Trip"), kCal,
            localTime(kToday, QTime(0, 0)), localTime(kToday.addDays(1), QTime(0, 0)));
        allDay.is_all_day = true;
        // Pure red, because the bar is found below by searching the picture for exactly this
        // colour.
        const AgendaEventRow row(allDay, QStringLiteral("#ff0000"), false);
        const AgendaRow::Fonts fonts(QApplication::font());
        const QString shown = row.startText();
        if (!label.isEmpty())
            QCOMPARE(shown, label);

        const QSize size(340, row.heightForWidth(340, fonts));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is read.
            QPainter painter(&image);
            row.paint(painter, QRect(QPoint(0, 0), size), fonts, QPalette(), false);
        }
        int barLeft = -1;
        // Goes column by column from the left and stops at the first red pixel, so barLeft is the
        // bar's left edge; -1 means that no bar was painted.
        for (int x = 0; x < size.width() && barLeft < 0; ++x)
            for (int y = 0; y < size.height() && barLeft < 0; ++y)
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    barLeft = x;
        QVERIFY(barLeft > 0);
        // The label's end is taken as 12 px plus its width in the bold small font. If "Ganztägig"
        // were 60 px wide, the bar would have to start at 73 or later.
        const int labelRight = 12 + QFontMetrics(fonts.smallBold).horizontalAdvance(shown);
        QVERIFY2(barLeft > labelRight,
            qPrintable(QStringLiteral("bar at %1, label ends at %2").arg(barLeft).arg(labelRight)));
    }

    // The time column is measured in the font it is painted in: after a
    // change of font size, larger and back, every row's times fit it.
    void timeColumnFitsEveryFontSize()
    {
        // Runs from 10:48 PM to 11:58 PM, so both times have five characters, and it ends before
        // midnight and gives one row only.
        QVERIFY(fixture->addTimed(QStringLiteral("Late call"), kCal, at(0, 22, 48), 70));
        QVERIFY(fixture->addTimed(QStringLiteral("Standup"), kCal, at(1, 7), 15));
        QVERIFY(fixture->addTimed(QStringLiteral("Lunch"), kCal, at(1, 12), 60));
        auto agenda = makeAgenda();
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        ThemeManager* theme = state()->theme();
        const int body = agenda->canvas()->font().pointSize();
        // Goes up, down and below the normal size, and back to 100 twice, so a width kept from an
        // earlier size would show as too narrow or would not return.
        for (const int percent : { 130, 150, 100, 85, 100 }) {
            theme->applyFontScalePercent(percent, false);
            // Lets the widgets take in the font change before the canvas' font is read.
            QCoreApplication::processEvents();
            // The fonts the canvas paints with, made from its font.
            const AgendaRow::Fonts fonts(agenda->canvas()->font());
            QCOMPARE(agenda->canvas()->font().pointSize(), Theme::FontSizeBody);
            int rows = 0;
            for (int i = 0; i < agenda->canvas()->count(); ++i) {
                const auto* row = dynamic_cast<const AgendaEventRow*>(agenda->canvas()->rowAt(i));
                // Day headers have no times.
                if (!row)
                    continue;
                ++rows;
                const QFontMetrics metrics(fonts.small);
                for (const QString& time : { row->startText(), row->endText() })
                    QVERIFY2(metrics.horizontalAdvance(time) <= AgendaEventRow::timeWidth(fonts),
                        qPrintable(QStringLiteral("%1 at %2 %").arg(time).arg(percent)));
            }
            // Makes sure that rows were really measured; without this, an empty list would pass at
            // every size.
            QCOMPARE(rows, 3);
            if (percent == 150)
                QVERIFY(
                    saveScreenshots(theme, agenda.get(), QStringLiteral("agenda-list-x-large")));
        }
        // The last step was 100 percent, so the font must be back at the size it had at the start.
        QCOMPARE(agenda->canvas()->font().pointSize(), body);
    }

    // The time column shows the fixed 12-hour clock of the C locale for
    // every minute of the day, whatever the language.
    void timesReadAsTheTwelveHourClock()
    {
        // All 1440 minutes, including the two that are easy to get wrong: 0:00 reads "12:00 AM"
        // and 12:00 reads "12:00 PM".
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const QTime time(minute / 60, minute % 60);
            const Event event = ViewFixture::event(QStringLiteral("Call"), kCal,
                localTime(kToday, time), localTime(kToday, time).addSecs(30 * 60));
            const AgendaEventRow row(event, QStringLiteral("#34a853"), false);
            QCOMPARE(row.startText(), QLocale::c().toString(time, QStringLiteral("h:mm AP")));
            // QTime::addSecs() wraps at midnight, so an event from 23:45 is expected to end at
            // "12:15 AM".
            QCOMPARE(row.endText(),
                QLocale::c().toString(time.addSecs(30 * 60), QStringLiteral("h:mm AP")));
        }
    }

    // The time column measured on a thread of its own at a start is as wide
    // as when it is measured here, in every font size and for a long
    // all-day label.
    void timeColumnMeasuredAheadIsTheSame_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("label");
        // Sizes on both sides of the usual ones, all with the untranslated label.
        for (const int size : { 7, 9, 11, 14, 18 })
            QTest::addRow("%d pt", size) << size << QString();
        QTest::newRow("french, 11 pt") << 11 << QStringLiteral("Toute la journée");
    }
    void timeColumnMeasuredAheadIsTheSame()
    {
        QFETCH(int, pointSize);
        QFETCH(QString, label);
        LongAllDayTranslator translator(label);
        // Installed before any measuring starts, so both measurements see the same label.
        if (!label.isEmpty())
            QApplication::installTranslator(&translator);
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        const AgendaRow::Fonts ahead(font);
        // Starts the measurement on another thread; timeWidth() below has to give its result even
        // if it is asked for before that is done.
        AgendaEventRow::measureTimeWidthAhead(ahead);
        // Meanwhile this thread goes on with the same fonts.
        QFontMetrics(ahead.small).horizontalAdvance(QStringLiteral("12:48 PM"));
        const int measuredAhead = AgendaEventRow::timeWidth(ahead);
        // A second set of fonts from the same QFont, to measure on this thread for comparison.
        const AgendaRow::Fonts here(font);
        QCOMPARE(measuredAhead, AgendaEventRow::timeWidth(here));
        // Two equal widths could both be too small, so the result is also held against a real
        // time.
        QVERIFY(measuredAhead
            >= QFontMetrics(here.small).horizontalAdvance(QStringLiteral("12:48 PM")));
    }

    // A title wraps between its words; one with a word wider than the
    // column is not cut inside the word but stands on one line ending in
    // "…", as the location does.
    void aWordWiderThanTheColumnEndsInAnEllipsis()
    {
        const AgendaRow::Fonts fonts(QApplication::font());
        Event words = ViewFixture::event(
            QStringLiteral("Quarterly business review with the whole finance team"), kCal, at(0, 9),
            at(0, 10));
        Event word
            = ViewFixture::event(QStringLiteral("Supercalifragilisticexpialidociousness planning"),
                kCal, at(0, 9), at(0, 10));
        // Three rows for comparison: a title that wraps between words, one with a word too wide
        // for the column, and one that fits on a single line.
        const AgendaEventRow wrapping(words, QStringLiteral("#34a853"), false);
        const AgendaEventRow eliding(word, QStringLiteral("#34a853"), false);
        const AgendaEventRow plain(
            ViewFixture::event(QStringLiteral("Gym"), kCal, at(0, 9), at(0, 10)),
            QStringLiteral("#34a853"), false);
        const int width = 280;
        // Only the wrapped title makes its row taller; the one that ends in "…" takes the same
        // single line as "Gym".
        QVERIFY(wrapping.heightForWidth(width, fonts) > plain.heightForWidth(width, fonts));
        QCOMPARE(eliding.heightForWidth(width, fonts), plain.heightForWidth(width, fonts));
        word.location = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmütze, Vienna");
        const AgendaEventRow located(word, QStringLiteral("#34a853"), false);
        // One title line, a gap of 2 px and one line for the location, which must not wrap either.
        const int lines = QFontMetrics(fonts.title).height() + 2 + fonts.smallMetrics.height();
        // The taller of the two columns counts, title with location or the two times, plus 16.
        // With a title line of 20 px and small lines of 16, that is max(38, 33) + 16 = 54.
        QCOMPARE(located.heightForWidth(width, fonts),
            std::max(lines, 2 * fonts.smallMetrics.height() + 1) + 16);

        // Listed tomorrow: today's have ended at ten.
        for (Event* shown : { &word, &words }) {
            shown->start_time = at(1, 9);
            shown->end_time = at(1, 10);
            QVERIFY(fixture->add(*shown));
        }
        auto agenda = makeAgenda();
        // The same 280 px as above, now for the whole list, so both kinds of title are seen in the
        // picture.
        agenda->resize(280, 400);
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        QVERIFY(
            saveScreenshots(state()->theme(), agenda.get(), QStringLiteral("agenda-list-narrow")));
    }

    // A scroll area asks for its width with and without the bar in turn:
    // each answer is that width's own, and new rows or a new font are
    // measured again, never answered from before.
    void canvasHeightsFollowWidthAndContent()
    {
        AgendaCanvas canvas;
        canvas.setEntries(wrappingEntries(3));
        const QFont font = canvas.font();
        const int narrow = canvas.heightForWidth(260);
        const int wide = canvas.heightForWidth(600);
        // The titles wrap at 260 and need fewer lines at 600; without this difference the
        // alternating checks below would prove nothing.
        QVERIFY(narrow > wide);
        // Asks for the two widths in turn, as a scroll area does, so an answer kept for one width
        // must not be given for the other.
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(canvas.heightForWidth(260), narrow);
            QCOMPARE(canvas.heightForWidth(600), wide);
        }
        // Widths down and up again, where the titles fit, where they wrap and
        // where a word no longer fits the column, which ends them in "…".
        for (const int width : { 600, 560, 420, 300, 180, 240, 520, 640 })
            QCOMPARE(canvas.heightForWidth(width), freshHeight(wrappingEntries(3), width, font));
        // sizeHint() answers for the current width, so the canvas is first given one.
        canvas.resize(260, narrow);
        QCOMPARE(canvas.sizeHint().height(), narrow);
        // Entry 0 is the header, so entry 3 is the last of the three rows, and its lowest pixel is
        // one less than the total height.
        QCOMPARE(canvas.entryRect(3).bottom(), narrow - 1);

        // New rows on a canvas that already knows heights for 260 and 600. Both must be measured
        // again, and sizeHint() still goes by the current width of 260.
        canvas.setEntries(wrappingEntries(5));
        QCOMPARE(canvas.heightForWidth(600), freshHeight(wrappingEntries(5), 600, font));
        QCOMPARE(canvas.sizeHint().height(), freshHeight(wrappingEntries(5), 260, font));
        QVERIFY(canvas.sizeHint().height() > narrow);

        QFont larger = font;
        larger.setPointSize(font.pointSize() + 4);
        // Remembered at the old font size, to show that the larger font really changes the height.
        const int before = canvas.heightForWidth(600);
        canvas.setFont(larger);
        QCOMPARE(canvas.heightForWidth(600), freshHeight(wrappingEntries(5), 600, larger));
        QVERIFY(canvas.heightForWidth(600) > before);
    }

    // A long list is measured a screenful first: a key, a click or a paint
    // below it finds the row that stands there once all are measured, and the
    // scroll range ends at the last row.
    void rowsBelowTheScreenfulAreMeasuredWhenReached()
    {
        // The widget is always the canvas that makeList() put there.
        const auto canvasOf
            = [](QScrollArea* area) { return static_cast<AgendaCanvas*>(area->widget()); };
        // The entries given while the list is on screen, laid out in the
        // scroll area, but no later turn has run.
        const auto fill = [&](QScrollArea* area) {
            // 630 entries, far more than fit into a viewport 400 px high.
            canvasOf(area)->setEntries(mixedDays(30, 20));
            // Delivers the layout request and nothing else. Timers and other events don't run, so
            // the rows below the first screenful are still unmeasured when the caller goes on.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        auto measured = makeList();
        auto lazy = makeList();
        QVERIFY(QTest::qWaitForWindowExposed(measured.get()));
        QVERIFY(QTest::qWaitForWindowExposed(lazy.get()));
        fill(measured.get());
        AgendaCanvas* full = canvasOf(measured.get());
        const int last = full->count() - 1;
        // Asking for the last entry's place yields the true total height, which the other checks
        // use as their measure.
        const int fullHeight = full->entryRect(last).bottom() + 1;
        // The widget itself takes on that height only after the event loop has run, so this is
        // retried.
        QTRY_COMPARE(full->height(), fullHeight);
        QCOMPARE(
            measured->verticalScrollBar()->maximum(), fullHeight - measured->viewport()->height());

        // Pixels and a click well below the screenful, at the same offset.
        fill(lazy.get());
        AgendaCanvas* canvas = canvasOf(lazy.get());
        // The lazy list's range may still rest on an estimate, so the offset is kept within what
        // it allows at the moment.
        const int offset = std::min(fullHeight / 2, lazy->verticalScrollBar()->maximum());
        // Guards the test itself: the point must lie well outside what was measured at first.
        QVERIFY(offset > 4 * lazy->viewport()->height());
        lazy->verticalScrollBar()->setValue(offset);
        measured->verticalScrollBar()->setValue(offset);
        // Painting at this offset makes the lazy list measure down to it; the same rows must stand
        // at the same pixels as in the measured one.
        QCOMPARE(lazy->viewport()->grab().toImage(), measured->viewport()->grab().toImage());
        QSignalSpy selected(canvas, &AgendaCanvas::rowSelected);
        // In canvas coordinates, so the scroll offset is added: 200 px down is the middle of the
        // viewport.
        const QPoint point(150, offset + 200);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, point);
        QCOMPARE(selected.size(), 1);
        // The signal's first argument is the index of the row. Its place must be the same in both
        // lists and must contain the point that was clicked.
        const int clicked = selected.at(0).at(0).toInt();
        QCOMPARE(canvas->entryRect(clicked), full->entryRect(clicked));
        QVERIFY(canvas->entryRect(clicked).contains(point));

        // End, from a list given its rows again, reaches the last row in view.
        fill(lazy.get());
        lazy->verticalScrollBar()->setValue(0);
        canvas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(canvas, Qt::Key_End);
        QCOMPARE(canvas->currentIndex(), last);
        QCOMPARE(canvas->entryRect(last), full->entryRect(last));
        // The measured list gets the same key, so that both views can be compared at their final
        // scroll position.
        full->setFocus(Qt::TabFocusReason);
        QTest::keyClick(full, Qt::Key_End);
        // Compares positions on screen rather than in the canvas: the row must come to rest at the
        // same place in the viewport.
        QCOMPARE(canvas->mapTo(lazy->viewport(), canvas->entryRect(last).topLeft()),
            full->mapTo(measured->viewport(), full->entryRect(last).topLeft()));
        QVERIFY(lazy->viewport()->rect().contains(
            canvas->mapTo(lazy->viewport(), canvas->entryRect(last).center())));
        QTRY_COMPARE(lazy->verticalScrollBar()->maximum(), fullHeight - lazy->viewport()->height());

        // Left alone, the later turns measure the rest.
        fill(lazy.get());
        // No key, click or paint asks for the lower rows this time; the event loop alone must
        // bring the canvas to its full height.
        QTRY_COMPARE(canvas->height(), fullHeight);
        QCOMPARE(lazy->verticalScrollBar()->maximum(), fullHeight - lazy->viewport()->height());
    }

    // Entries appended below a first screenful, once it is laid out and
    // painted, are measured, painted and reached as if given at once.
    void appendedEntriesAreListedAsIfGivenAtOnce()
    {
        auto atOnce = makeList();
        auto appended = makeList();
        QVERIFY(QTest::qWaitForWindowExposed(atOnce.get()));
        QVERIFY(QTest::qWaitForWindowExposed(appended.get()));
        auto* full = static_cast<AgendaCanvas*>(atOnce->widget());
        auto* canvas = static_cast<AgendaCanvas*>(appended->widget());
        // The first list gets all 630 entries in one call and is the model for the other.
        full->setEntries(mixedDays(30, 20));
        // The same entries built anew, to be split in two, because entries can't be copied.
        std::vector<AgendaCanvas::Entry> rest = mixedDays(30, 20);
        std::vector<AgendaCanvas::Entry> first;
        // 25 entries are the first day's header and 20 rows, then the second header and 3 rows, so
        // the cut falls in the middle of a day.
        for (size_t i = 0; i < 25; ++i)
            first.push_back(std::move(rest[i]));
        // The moved entries are still in the vector with null rows and would be taken for headers
        // if they stayed.
        rest.erase(rest.begin(), rest.begin() + 25);
        canvas->setEntries(std::move(first));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Paints at once, so the rest is appended to a canvas that has already drawn itself.
        canvas->repaint();
        canvas->appendEntries(std::move(rest));
        // The count is right straight away, while the heights follow in later turns.
        QCOMPARE(canvas->count(), full->count());
        const int last = full->count() - 1;
        const int fullHeight = full->entryRect(last).bottom() + 1;
        // Both heights must settle before the scroll ranges and pixels below can be compared.
        QTRY_COMPARE(full->height(), fullHeight);
        QTRY_COMPARE(canvas->height(), fullHeight);
        QCOMPARE(appended->verticalScrollBar()->maximum(), atOnce->verticalScrollBar()->maximum());
        // The top, the middle and the very end, so the rows given first, the appended ones and the
        // last are all painted.
        for (const int offset : { 0, fullHeight / 2, appended->verticalScrollBar()->maximum() }) {
            appended->verticalScrollBar()->setValue(offset);
            atOnce->verticalScrollBar()->setValue(offset);
            QCOMPARE(appended->viewport()->grab().toImage(), atOnce->viewport()->grab().toImage());
        }
        // The keyboard must reach the last appended row too, at the same place as in the other
        // list.
        canvas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(canvas, Qt::Key_End);
        QCOMPARE(canvas->currentIndex(), last);
        QCOMPARE(canvas->entryRect(last), full->entryRect(last));
    }

    void screenshots()
    {
        Event allDay = ViewFixture::event(QStringLiteral("Conference"), kCal,
            localTime(kToday, QTime(0, 0)), localTime(kToday.addDays(2), QTime(0, 0)));
        allDay.is_all_day = true;
        QVERIFY(fixture->add(allDay));
        // The markup characters belong to the title; the picture shows how a row draws them.
        Event located = ViewFixture::event(
            QStringLiteral("Lunch with Ana <b>x</b>"), kCal, at(0, 12), at(0, 13));
        located.location = QStringLiteral("Café Central, Herrengasse 14, Vienna");
        located.reminders.append(Reminder());
        QVERIFY(fixture->add(located));
        QVERIFY(fixture->addTimed(QStringLiteral("Quarterly planning with the whole product team"),
            kCal, at(1, 9, 30), 90));
        // Due on June 10, before today. It is in the picture because week mode starts the list on
        // that Monday.
        QVERIFY(addTask(QStringLiteral("Send invoice"), std::nullopt, at(-2, 9)));
        // One completed task and, below, one with a priority, so the picture covers the different
        // looks of a task row.
        QVERIFY(addTask(QStringLiteral("Book flights"), std::nullopt, at(0, 17), true));
        QVERIFY(addTask(QStringLiteral("Water plants"), std::nullopt, at(1, 8), false, 2));
        state()->setViewMode(QStringLiteral("week"));
        auto agenda = makeAgenda();
        agenda->resize(340, 560);
        agenda->show();
        QVERIFY(QTest::qWaitForWindowExposed(agenda.get()));
        // The keyboard's row, outlined, two rows down from the first.
        agenda->activateWindow();
        // Focus by Tab puts the keyboard on the first row, and each Down below moves it one row
        // further, past any headers.
        agenda->canvas()->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 2; ++step)
            QTest::keyClick(agenda->canvas(), Qt::Key_Down);
        QVERIFY(saveScreenshots(state()->theme(), agenda.get(), QStringLiteral("agenda-list")));
    }
};

// The generated code for the Q_OBJECT class above is included here, since that class has no header
// of its own.
QTEST_MAIN(TestAgendaList)
#include "tst_agendalist.moc"
