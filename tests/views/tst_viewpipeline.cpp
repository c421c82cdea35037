#include "app/AppState.h"
#include "storage/EventRepository.h"
#include "storage/PreferencesRepository.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"

#include <QTest>
#include <QTimeZone>

// The data every view shows: which calendars the active View means, the
// range read, the week and month grid starts and the colour rule.
class TestViewPipeline : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;
    const QDate kDay { 2024, 5, 15 };

    QStringList shownIds(QDate first, int days)
    {
        QStringList ids;
        for (const Event& e : ViewPipeline::load(fixture.state.get(), first, days).events)
            ids.append(e.id);
        ids.sort();
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("shown"), QStringLiteral("#ff0000")));
        QVERIFY(fixture.addCalendar(QStringLiteral("hidden"), QStringLiteral("#00ff00"), false));
        QVERIFY(fixture.addTimed(
            QStringLiteral("in-shown"), QStringLiteral("shown"), localTime(kDay, QTime(9, 0)), 60));
        QVERIFY(fixture.addTimed(QStringLiteral("in-hidden"), QStringLiteral("hidden"),
            localTime(kDay, QTime(11, 0)), 60));
    }

    void activeViewDecidesTheCalendars_data()
    {
        QTest::addColumn<QString>("calendarIds"); // a null text: no View with the id
        QTest::addColumn<bool>("softDeleted");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("expectedOrVisible");

        const QStringList shown { QStringLiteral("in-shown") };
        const QStringList both { QStringLiteral("in-hidden"), QStringLiteral("in-shown") };
        const QStringList hidden { QStringLiteral("in-hidden") };
        QTest::newRow("missing View") << QString() << false << QStringList() << shown;
        QTest::newRow("empty list") << QStringLiteral("[]") << false << shown << shown;
        QTest::newRow("bad JSON") << QStringLiteral("[\"shown\"") << false << shown << shown;
        QTest::newRow("JSON object") << QStringLiteral("{\"a\":1}") << false << shown << shown;
        QTest::newRow("hidden calendar named")
            << QStringLiteral("[\"hidden\"]") << false << hidden << hidden;
        QTest::newRow("both named")
            << QStringLiteral("[\"shown\",\"hidden\"]") << false << both << both;
        QTest::newRow("soft-deleted View keeps its calendars")
            << QStringLiteral("[\"hidden\"]") << true << hidden << hidden;
        QTest::newRow("non-string element matches nothing")
            << QStringLiteral("[1]") << false << QStringList() << QStringList();
    }

    void activeViewDecidesTheCalendars()
    {
        QFETCH(QString, calendarIds);
        QFETCH(bool, softDeleted);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, expectedOrVisible);

        const QString id = QStringLiteral("view-%1").arg(QTest::currentDataTag());
        if (!calendarIds.isNull()) {
            QVERIFY(fixture.addView(id, calendarIds));
            if (softDeleted)
                QVERIFY(fixture.state->views()->softDelete(id));
        }
        fixture.state->setActiveViewId(id);
        QCOMPARE(shownIds(kDay, 1), expected);

        QStringList resolved;
        const QList<QString> ids = ViewPipeline::resolveCalendarIdsOrVisible(fixture.state.get());
        for (const Event& e : ViewPipeline::loadEvents(fixture.state.get(), ids,
                 ViewPipeline::localMidnight(kDay), ViewPipeline::localMidnight(kDay.addDays(1)))
                                  .events)
            resolved.append(e.id);
        resolved.sort();
        QCOMPARE(resolved, expectedOrVisible);
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    void everyCalendarHiddenShowsNothing()
    {
        QVERIFY(fixture.addCalendar(QStringLiteral("alone"), QStringLiteral("#123456"), false));
        QVERIFY(fixture.addView(QStringLiteral("only-hidden"), QStringLiteral("[]")));
        QVERIFY(fixture.state->calendars()->setVisible(QStringLiteral("shown"), false));
        fixture.state->setActiveViewId(QStringLiteral("only-hidden"));
        QCOMPARE(shownIds(kDay, 1), QStringList());
        QVERIFY(fixture.state->calendars()->setVisible(QStringLiteral("shown"), true));
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    // [start, end): an event ending at the range start or starting at its
    // end is not read; a series begun years before shows its occurrences.
    void rangeIsHalfOpen()
    {
        const QDate day(2024, 6, 10);
        QVERIFY(
            fixture.add(ViewFixture::event(QStringLiteral("ends-at-start"), QStringLiteral("shown"),
                localTime(day.addDays(-1), QTime(23, 0)), localTime(day, QTime(0, 0)))));
        QVERIFY(fixture.addTimed(QStringLiteral("starts-at-end"), QStringLiteral("shown"),
            localTime(day.addDays(1), QTime(0, 0)), 30));
        Event series = ViewFixture::event(QStringLiteral("old-series"), QStringLiteral("shown"),
            localTime(QDate(2019, 1, 7), QTime(8, 0)), localTime(QDate(2019, 1, 7), QTime(9, 0)));
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO");
        QVERIFY(fixture.add(series));

        const QList<Event> events = ViewPipeline::load(fixture.state.get(), day, 1).events;
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().id, QStringLiteral("old-series"));
        QCOMPARE(events.first().start_time.toLocalTime(), localTime(day, QTime(8, 0)));
    }

    void weekAndMonthGridStarts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<QDate>("weekStart");
        QTest::addColumn<QDate>("gridStart");

        QTest::newRow("Wednesday, Sunday first")
            << QDate(2024, 5, 15) << 7 << QDate(2024, 5, 12) << QDate(2024, 4, 28);
        QTest::newRow("Wednesday, Monday first")
            << QDate(2024, 5, 15) << 1 << QDate(2024, 5, 13) << QDate(2024, 4, 29);
        QTest::newRow("on the first day")
            << QDate(2024, 5, 12) << 7 << QDate(2024, 5, 12) << QDate(2024, 4, 28);
        QTest::newRow("month starting on Monday")
            << QDate(2024, 7, 20) << 1 << QDate(2024, 7, 15) << QDate(2024, 7, 1);
        QTest::newRow("Saturday first")
            << QDate(2024, 7, 20) << 6 << QDate(2024, 7, 20) << QDate(2024, 6, 29);
    }

    void weekAndMonthGridStarts()
    {
        QFETCH(QDate, date);
        QFETCH(int, firstDay);
        QFETCH(QDate, weekStart);
        QFETCH(QDate, gridStart);

        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), firstDay);
        QCOMPARE(ViewPipeline::weekStartFor(date, fixture.state.get()), weekStart);
        QCOMPARE(ViewPipeline::firstDayOfMonthGrid(date, Qt::DayOfWeek(firstDay)), gridStart);
        QCOMPARE(ViewPipeline::weekStartFor(date, nullptr),
            ViewPipeline::weekStart(date, QLocale::system().firstDayOfWeek()));
    }

    void displayColourRule_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("calendarId");
        QTest::addColumn<QString>("expected");

        QTest::newRow("own colour")
            << QStringLiteral("#112233") << QStringLiteral("shown") << QStringLiteral("#112233");
        QTest::newRow("calendar colour")
            << QString() << QStringLiteral("shown") << QStringLiteral("#ff0000");
        QTest::newRow("calendar not in the table")
            << QString() << QStringLiteral("gone") << QStringLiteral("#4285f4");
        QTest::newRow("own text no colour")
            << QStringLiteral("bluish") << QStringLiteral("shown") << QStringLiteral("#4285f4");
    }

    void displayColourRule()
    {
        QFETCH(QString, own);
        QFETCH(QString, calendarId);
        QFETCH(QString, expected);
        Event e;
        e.color = own;
        e.calendar_id = calendarId;
        const ViewPipeline::Calendars calendars = ViewPipeline::loadCalendars(fixture.state.get());
        QCOMPARE(ViewPipeline::displayColor(e, calendars.colors).name(), expected);
    }

    void calendarsCarryTheReadOnlyOnes()
    {
        QVERIFY(fixture.addCalendar(QStringLiteral("feed"), QStringLiteral("#999999"), true, true));
        const ViewPipeline::Calendars calendars = ViewPipeline::loadCalendars(fixture.state.get());
        QVERIFY(calendars.readOnlyIds.contains(QStringLiteral("feed")));
        QVERIFY(!calendars.readOnlyIds.contains(QStringLiteral("shown")));
        QCOMPARE(calendars.colors.value(QStringLiteral("hidden")), QStringLiteral("#00ff00"));
    }

    // A week read ahead on the store's thread, which also expands its series
    // and turns the times local there, loads just as a week read at once,
    // across a change of the clocks and with a zone of the series' own.
    void prefetchedWeekLoadsTheSame()
    {
        const QDate first(2024, 3, 28);
        Event daily = ViewFixture::event(QStringLiteral("daily"), QStringLiteral("shown"),
            QDateTime(QDate(2024, 3, 1), QTime(9, 30), QTimeZone("America/New_York")),
            QDateTime(QDate(2024, 3, 1), QTime(10, 0), QTimeZone("America/New_York")));
        daily.timezone = QStringLiteral("America/New_York");
        daily.recurrence_rule = QStringLiteral("FREQ=DAILY;COUNT=60");
        QVERIFY(fixture.add(daily));
        QVERIFY(fixture.addTimed(QStringLiteral("single"), QStringLiteral("shown"),
            localTime(first.addDays(3), QTime(1, 30)), 90));
        const auto described = [](const QList<Event>& events) {
            QStringList lines;
            for (const Event& e : events) {
                lines.append(e.id + u' ' + e.start_time.toString(Qt::ISODate) + u' '
                    + QString::fromLatin1(e.start_time.timeZone().id()) + u' '
                    + e.end_time.value_or(QDateTime()).toString(Qt::ISODate));
            }
            return lines;
        };
        AppState* state = fixture.state.get();
        const QStringList read = described(ViewPipeline::load(state, first, 7).events);
        QCOMPARE(read.filter(QStringLiteral("daily ")).size(), 7);
        QVERIFY(read.first().contains(QLatin1String(ViewPipeline::localZone().id())));

        const QDateTime from = ViewPipeline::localMidnight(first);
        const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(state);
        ViewPipeline::prefetch(state, first, 7);
        const std::optional<QList<Event>> made
            = state->events()->takePreparedForViews(from, from.addDays(7), ids);
        QVERIFY(made);
        QCOMPARE(described(*made), read);

        ViewPipeline::prefetch(state, first, 7);
        QCOMPARE(described(ViewPipeline::load(state, first, 7).events), read);
        QVERIFY(!state->events()->takePreparedForViews(from, from.addDays(7), ids));
    }
};

QTEST_MAIN(TestViewPipeline)
#include "tst_viewpipeline.moc"
