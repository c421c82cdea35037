#include "app/UpcomingEvents.h"
#include "model/Clock.h"
#include "model/FilterRule.h"
#include "storage/Database.h"
#include "storage/FilterRuleRepository.h"
#include "views/AllDayStrip.h"
#include "views/DayTimelineWidget.h"
#include "views/DayView.h"
#include "views/MiniMonthCalendar.h"
#include "views/MonthGridWidget.h"
#include "views/MonthView.h"
#include "views/ViewArea.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"
#include "views/WeekTimelineWidget.h"
#include "views/WeekView.h"

#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

// One occurrence of a series moved elsewhere by an override row, read back
// through every view: the occurrence shows once, at its new time, and never
// at its old one, whichever range each view reads. Every series shape runs
// in the zone of the test run (Berlin, New York and Tokyo).
namespace {

const QString kCal = QStringLiteral("cal");
const QColor kColour(QStringLiteral("#117a3d"));
const QDate kOriginal(2025, 3, 10); // a Monday, the second of its month

enum class Shape { Weekly, MonthlyByWeekday, AllDay };

struct Move
{
    QDate date;
    QTime time; // invalid: an all-day override stays all-day
};

QString keyOf(const QString& id, const QDateTime& start, bool allDay)
{
    return id + u'@'
        + (allDay ? start.toLocalTime().date().toString(Qt::ISODate)
                  : start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// The dates the series falls on from February 2025 to May, as a reader of
// the rule would list them.
QList<QDate> seriesDates(Shape shape)
{
    QList<QDate> dates;
    for (QDate day(2025, 2, 3); day < QDate(2025, 5, 1); day = day.addDays(7)) {
        if (shape != Shape::MonthlyByWeekday || (day.day() > 7 && day.day() <= 14))
            dates.append(day);
    }
    return dates;
}

// What a view of [first, last] must show of the series: every occurrence
// but the moved one, and the override where it lies now.
QStringList expected(Shape shape, const Move& move, QDate first, QDate last)
{
    QStringList keys;
    const bool allDay = shape == Shape::AllDay;
    for (QDate day : seriesDates(shape)) {
        if (day != kOriginal && day >= first && day <= last)
            keys.append(keyOf(QStringLiteral("series"),
                localTime(day, allDay ? QTime(0, 0) : QTime(9, 0)), allDay));
    }
    if (move.date >= first && move.date <= last)
        keys.append(keyOf(QStringLiteral("moved"),
            localTime(move.date, move.time.isValid() ? move.time : QTime(0, 0)),
            !move.time.isValid()));
    keys.sort();
    return keys;
}

QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

QStringList keysOf(const QList<Event>& events)
{
    QStringList keys;
    for (const Event& event : events)
        keys.append(keyOf(event.id, event.start_time, event.is_all_day));
    return sorted(keys);
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue())
        <= 24;
}

} // namespace

class TestMovedOccurrences : public QObject
{
    Q_OBJECT

private:
    ViewFixture fixture;

    // The series and its override of the 10th, in this run's zone.
    bool seed(Shape shape, const Move& move)
    {
        QSqlQuery query(fixture.state->database()->db());
        if (!query.exec(QStringLiteral("DELETE FROM reminders"))
            || !query.exec(QStringLiteral("DELETE FROM attendees"))
            || !query.exec(QStringLiteral("DELETE FROM events")))
            return false;
        const bool allDay = shape == Shape::AllDay;
        const QDate first = seriesDates(shape).first();
        const QTime nine = allDay ? QTime(0, 0) : QTime(9, 0);
        Event series = ViewFixture::event(QStringLiteral("series"), kCal, localTime(first, nine),
            allDay ? localTime(first.addDays(1), nine) : localTime(first, QTime(10, 0)));
        series.title = QStringLiteral("Standup");
        series.is_all_day = allDay;
        series.timezone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        series.recurrence_rule = shape == Shape::MonthlyByWeekday
            ? QStringLiteral("FREQ=MONTHLY;BYDAY=2MO")
            : QStringLiteral("FREQ=WEEKLY");
        const QDateTime at = localTime(move.date, move.time.isValid() ? move.time : QTime(0, 0));
        Event moved = ViewFixture::event(QStringLiteral("moved"), kCal, at,
            move.time.isValid() ? at.addSecs(3600) : localTime(move.date.addDays(1), QTime(0, 0)));
        moved.title = QStringLiteral("Standup (moved)");
        moved.uid = series.uid;
        moved.master_event_uid = series.uid;
        moved.is_all_day = !move.time.isValid();
        moved.timezone = series.timezone;
        moved.recurrence_id = allDay
            ? kOriginal.toString(QStringLiteral("yyyyMMdd"))
            : localTime(kOriginal, nine).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        return fixture.add(series) && fixture.add(moved);
    }

    // The day view's blocks and bars of the day, as keys.
    QStringList dayView(QDate day)
    {
        DayView view(fixture.state.get());
        view.setDate(day);
        view.resize(1000, 700);
        view.show();
        view.grab();
        QStringList keys;
        for (const TimelineWidget::Block& block : view.timeline()->paintedBlocks())
            keys.append(keyOf(block.id, block.start, false));
        for (const AllDayStrip::Block& block : view.allDayStrip()->paintedBlocks())
            keys.append(keyOf(block.id, localTime(day, QTime(0, 0)), true));
        return sorted(keys);
    }

    // The week as painted: every block's bar in the calendar's colour, and
    // no bar of it where an occurrence is not.
    QStringList weekView(QDate anchor, QDate& first)
    {
        WeekView view(fixture.state.get(), true);
        view.setAnchorDate(anchor);
        view.resize(1200, 900);
        view.show();
        QApplication::processEvents(); // the strip takes the height of its rows
        first = ViewPipeline::weekStartFor(anchor, fixture.state.get());
        WeekTimelineWidget* timeline = view.timeline();
        const QImage image = timeline->grab().toImage();
        const QImage strip = view.allDayStrip()->grab().toImage();
        const int column = timeline->columnWidthPx();
        QStringList keys;
        for (const TimelineWidget::Block& block : timeline->paintedBlocks()) {
            if (!near(image.pixelColor(block.rect.x() + 1, block.rect.center().y()), kColour))
                keys.append(QStringLiteral("unpainted ") + block.id);
            keys.append(keyOf(block.id, block.start, false));
        }
        for (const AllDayStrip::Block& block : view.allDayStrip()->paintedBlocks()) {
            // A bar is the colour laid over the strip at a third of its strength.
            const QColor under = strip.pixelColor(block.rect.center().x(), block.rect.top() - 1);
            const auto mix = [](int a, int b) { return a + (b - a) * 90 / 255; };
            const QColor tint(mix(under.red(), kColour.red()), mix(under.green(), kColour.green()),
                mix(under.blue(), kColour.blue()));
            if (!near(strip.pixelColor(block.rect.right() - 3, block.rect.center().y()), tint))
                keys.append(QStringLiteral("unpainted ") + block.id);
            const int day = (block.rect.x() - 64) / column;
            keys.append(keyOf(block.id, localTime(first.addDays(day), QTime(0, 0)), true));
        }
        // Nothing in the colour at nine on the days without an occurrence then.
        const int y = timeline->yForTime(QTime(9, 30));
        for (int day = 0; day < 7; ++day) {
            const QString at = keyOf(
                QStringLiteral("series"), localTime(first.addDays(day), QTime(9, 0)), false);
            const bool painted = near(image.pixelColor(64 + day * column + 3, y), kColour);
            if (painted && !keys.contains(at)
                && !keys.contains(keyOf(
                    QStringLiteral("moved"), localTime(first.addDays(day), QTime(9, 0)), false)))
                keys.append(QStringLiteral("painted at nine on ") + first.addDays(day).toString());
        }
        return sorted(keys);
    }

    QStringList monthView(QDate anchor, QDate& first)
    {
        MonthView view(fixture.state.get());
        view.resize(1400, 1000);
        view.setAnchorDate(anchor);
        view.show();
        view.grid()->grab();
        first = view.grid()->gridStartDate();
        QStringList keys;
        for (const MonthGridWidget::Block& block : view.grid()->paintedBlocks()) {
            const std::optional<Event> row = fixture.state->events()->getById(block.eventId);
            keys.append(keyOf(block.eventId, block.start, row && row->is_all_day));
        }
        return sorted(keys);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(kCal, kColour.name()));
        fixture.state->preferences()->setInt(QStringLiteral("ui/weekStartDay"), 1);
    }

    void cleanup() { Clock::setFixedNow(std::nullopt); }

    void everyViewShowsItOnce_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        const struct
        {
            const char* name;
            Shape shape;
        } shapes[] = { { "weekly", Shape::Weekly },
            { "monthly by weekday", Shape::MonthlyByWeekday }, { "all-day", Shape::AllDay } };
        const struct
        {
            const char* name;
            QDate date;
            QTime time;
        } moves[] = {
            { "within the day", kOriginal, QTime(15, 0) },
            { "to the next day", kOriginal.addDays(1), QTime(9, 0) },
            { "into the next week", kOriginal.addDays(8), QTime(11, 0) },
            { "to before the range", kOriginal.addDays(-5), QTime(9, 0) },
            { "across the European clock change", QDate(2025, 3, 31), QTime(9, 0) },
            { "across the American clock change", QDate(2025, 3, 7), QTime(9, 0) },
        };
        for (const auto& shape : shapes) {
            for (const auto& move : moves) {
                // An all-day occurrence moves to another day as a day; within
                // its day it becomes a timed one.
                const bool timed = shape.shape != Shape::AllDay || move.date == kOriginal;
                QTest::addRow("%s, %s", shape.name, move.name)
                    << int(shape.shape) << move.date << (timed ? move.time : QTime());
            }
        }
    }

    void everyViewShowsItOnce()
    {
        QFETCH(int, shape);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        const Shape form = Shape(shape);
        const Move move { date, time };
        QVERIFY(seed(form, move));

        for (const QDate day : { kOriginal, date })
            QCOMPARE(dayView(day), expected(form, move, day, day));

        for (const QDate anchor : { kOriginal, date }) {
            QDate first;
            const QStringList painted = weekView(anchor, first);
            QCOMPARE(painted, expected(form, move, first, first.addDays(6)));
        }

        QDate gridStart;
        const QStringList month = monthView(kOriginal, gridStart);
        QCOMPARE(month, expected(form, move, gridStart, gridStart.addDays(41)));

        // The agenda's days and the mini-month's marks.
        const QDateTime from = ViewPipeline::localMidnight(kOriginal.addDays(-7));
        const QDateTime to = ViewPipeline::localMidnight(kOriginal.addDays(14));
        QCOMPARE(keysOf(ViewPipeline::loadEvents(fixture.state.get(), { kCal }, from, to).events),
            expected(form, move, kOriginal.addDays(-7), kOriginal.addDays(13)));
        fixture.state->setCurrentDate(kOriginal);
        MiniMonthCalendar mini(fixture.state.get());
        mini.resize(240, 274);
        mini.show();
        QSet<QDate> marked;
        for (const QString& key :
            expected(form, move, mini.gridStart(), mini.gridStart().addDays(41)))
            marked.insert(QDate::fromString(key.section(u'@', 1).left(10), Qt::ISODate));
        QCOMPARE(mini.eventDays(), marked);

        // The tray's today and tomorrow, on the original day and on the new one.
        for (const QDate today : { kOriginal, date }) {
            Clock::setFixedNow(localTime(today, QTime(0, 5)).toUTC());
            QCOMPARE(keysOf(UpcomingEvents::nextDayAndTomorrow(fixture.state.get())),
                expected(form, move, today, today.addDays(1)));
        }
        Clock::setFixedNow(std::nullopt);
    }

    // The week a weekly meeting's occurrence moved into, as the user sees it.
    void screenshots()
    {
        QVERIFY(seed(Shape::Weekly, { kOriginal.addDays(8), QTime(11, 0) }));
        WeekView view(fixture.state.get(), true);
        view.setAnchorDate(kOriginal.addDays(8));
        view.resize(1200, 800);
        view.show();
        QApplication::processEvents();
        QVERIFY(saveScreenshots(
            fixture.state->theme(), &view, QStringLiteral("week-moved-occurrence")));
    }

    // A rule hiding the series counts each of its hidden occurrences once,
    // the moved one where it lies now.
    void hiddenCountCountsItOnce()
    {
        const Move move { kOriginal.addDays(8), QTime(11, 0) };
        QVERIFY(seed(Shape::Weekly, move));
        FilterRule rule;
        rule.id = QStringLiteral("standups");
        rule.name = QStringLiteral("Standups");
        rule.type = QString::fromLatin1(FilterType::Pattern);
        rule.conditions
            = QStringLiteral(R"({"runtimeType":"pattern","titleContains":["Standup"]})");
        rule.created_at = QDateTime::currentDateTimeUtc();
        rule.updated_at = rule.created_at;
        QVERIFY(fixture.state->filterRules()->insert(rule));
        fixture.state->setCurrentDate(kOriginal);
        fixture.state->setViewMode(QStringLiteral("week"));
        ViewArea area(fixture.state.get());
        area.resize(1200, 800);
        area.show();
        QTRY_COMPARE(fixture.state->filterHiddenCount(), 0);
        fixture.state->setCurrentDate(move.date);
        QTRY_COMPARE(fixture.state->filterHiddenCount(), 2);
        QVERIFY(fixture.state->filterRules()->hardDelete(rule.id));
    }
};

QTEST_MAIN(TestMovedOccurrences)
#include "tst_movedoccurrences.moc"
