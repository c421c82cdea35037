/*
 * Checks the data that the views paint against slower or independent ways of getting it, on one
 * database that the whole class shares. ViewFixture provides the state; helpers fill calendars
 * with series, overrides and rules, and ViewPipeline turns the active View and a range into
 * expanded, filtered events with local times. The cases cover which calendars are read, when kept
 * rows are read again, range limits, year colours and weeks read ahead. Because the fixture
 * outlives each case, a case that changes the active View, a calendar's visibility or the filter
 * rules has to put them back before the next one starts.
 */
#include "app/AppState.h"
#include "model/EventExpansion.h"
#include "model/FilterEngine.h"
#include "storage/CalendarRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "storage/PreferencesRepository.h"
#include "views/ViewFixture.h"
#include "views/ViewPipeline.h"

#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <sqlite3.h>

// The data every view shows: which calendars the active View means, the
// range read, the week and month grid starts and the colour rule.
class TestViewPipeline : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and used by the whole class. Events and calendars left by one
    // case are still there for the next, so new ones need ids of their own.
    ViewFixture fixture;
    const QDate kDay { 2024, 5, 15 };

    // The ids are sorted so that comparisons depend on which events are shown and not on their
    // order. An occurrence of a series appears under the id of the series.
    QStringList shownIds(QDate first, int days)
    {
        QStringList ids;
        for (const Event& e : ViewPipeline::load(fixture.state.get(), first, days).events)
            ids.append(e.id);
        ids.sort();
        return ids;
    }

    // What a year page painted before it had a read of its own: the first
    // event of each day of the loaded year, in the pipeline's order.
    QHash<QDate, QString> pipelineDayColors(int year)
    {
        // The number of days is computed, 365 for 2025 and 366 for a leap year, so the range ends
        // exactly where the next year begins.
        const ViewPipeline::Data data = ViewPipeline::load(fixture.state.get(), QDate(year, 1, 1),
            QDate(year, 1, 1).daysTo(QDate(year + 1, 1, 1)));
        QHash<QDate, QString> colors;
        for (const Event& event : data.events) {
            const QDate day = event.start_time.date();
            // An event that began on December 31 and runs past midnight is in the loaded range but
            // starts in another year, so it gives no colour. For the other days, the first event
            // met is kept and later ones are ignored.
            if (day.year() == year && !colors.contains(day))
                colors.insert(day,
                    event.color.isEmpty() ? data.calendars.colors.value(event.calendar_id)
                                          : event.color);
        }
        return colors;
    }

    // Writes an instant the way recurrence ids are stored. For example, 09:00 on March 10, 2025 in
    // a zone one hour ahead of UTC becomes 20250310T080000Z.
    static QString utcStamp(const QDateTime& time)
    {
        return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    }

    static QDateTime zoned(QDate date, QTime time, const char* zone)
    {
        return QDateTime(date, time, QTimeZone(zone));
    }

    // The events of one store of the year table, in calendar `calendarId`.
    static QList<Event> yearStore(const QString& store, const QString& calendarId)
    {
        // The two lambdas below append to this list and return a reference to the new element. A
        // further append may move the elements, so such a reference is good only until the next
        // call.
        QList<Event> events;
        const auto add = [&](const QString& id, const QDateTime& start, int minutes,
                             const QString& color = {}) -> Event& {
            Event event = ViewFixture::event(
                calendarId + u'-' + id, calendarId, start, start.addSecs(qint64(minutes) * 60));
            event.title = id;
            event.color = color;
            // An event given in a named zone also records that zone's id in its own field. Events
            // in local time or UTC keep the value that the fixture gave them.
            if (start.timeSpec() == Qt::TimeZone)
                event.timezone = QString::fromUtf8(start.timeZone().id());
            events.append(event);
            return events.last();
        };
        const auto override = [&](const Event& master, const QDateTime& occurrence,
                                  const QDateTime& start, const QString& color) -> Event& {
            // Builds the replacement for one occurrence of a series. It shares the uid of the
            // master, and its recurrence_id names the original start in UTC, which ties it to that
            // occurrence wherever the new start lies. It lasts one hour.
            Event moved = ViewFixture::event(
                master.id + u'-' + utcStamp(occurrence), calendarId, start, start.addSecs(3600));
            moved.uid = master.uid;
            moved.master_event_uid = master.uid;
            moved.recurrence_id = utcStamp(occurrence);
            moved.color = color;
            moved.timezone = master.timezone;
            events.append(moved);
            return events.last();
        };
        // The weekly series begins in 2024 and runs into 2026. The daily one starts at 23:30 on
        // December 29, 2025 and lasts 90 minutes, so three of its six occurrences begin in 2025
        // and the others in 2026. The last event begins on December 31, 2024 and ends at 02:00 on
        // January 1.
        if (store == QLatin1String("series across the year end")) {
            add(QStringLiteral("weekly"), zoned(QDate(2024, 12, 2), QTime(18, 0), "Europe/Berlin"),
                60, QStringLiteral("#aa0000"))
                .recurrence_rule
                = QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TH;UNTIL=20260301T000000Z");
            add(QStringLiteral("daily"), localTime(QDate(2025, 12, 29), QTime(23, 30)), 90)
                .recurrence_rule
                = QStringLiteral("FREQ=DAILY;COUNT=6");
            add(QStringLiteral("single"), localTime(QDate(2025, 6, 1), QTime(12, 0)), 30,
                QStringLiteral("#00aa00"));
            add(QStringLiteral("from last year"), localTime(QDate(2024, 12, 31), QTime(22, 0)),
                240);
        } else if (store == QLatin1String("overrides moved across months")) {
            Event& monthly = add(QStringLiteral("monthly"),
                localTime(QDate(2024, 11, 10), QTime(9, 0)), 60, QStringLiteral("#0000aa"));
            monthly.recurrence_rule = QStringLiteral("FREQ=MONTHLY;COUNT=20");
            // A copy, because the calls below append to the list and the reference `monthly` could
            // then point to memory that has been given up.
            const Event master = monthly;
            // The March occurrence moves to April 20 within the year, the one of December 10
            // leaves for January 2026, and the one of January 10, 2026 comes in on December 30.
            // The June one stays on its day but is cancelled, so it has nothing to show.
            override(master, localTime(QDate(2025, 3, 10), QTime(9, 0)),
                localTime(QDate(2025, 4, 20), QTime(15, 0)), QStringLiteral("#bb00bb"));
            override(master, localTime(QDate(2025, 12, 10), QTime(9, 0)),
                localTime(QDate(2026, 1, 3), QTime(9, 0)), QString());
            override(master, localTime(QDate(2026, 1, 10), QTime(9, 0)),
                localTime(QDate(2025, 12, 30), QTime(9, 0)), QStringLiteral("#00bbbb"));
            override(master, localTime(QDate(2025, 6, 10), QTime(9, 0)),
                localTime(QDate(2025, 6, 10), QTime(9, 0)), QString())
                .status
                = QStringLiteral("cancelled");
            // Starts one hour after the occurrence moved to April 20, so that day has two
            // candidates and the order between them decides its colour.
            add(QStringLiteral("same day"), localTime(QDate(2025, 4, 20), QTime(16, 0)), 30,
                QStringLiteral("#555555"));
        } else if (store == QLatin1String("rules hide and dim")) {
            // On Monday, February 3 the hidden event at 07:00 comes before the dimmed one at
            // 10:00, so the day must take #00ffff. On February 4 the event at 08:30 falls in the
            // hidden hour, which leaves #333333 from 11:00.
            add(QStringLiteral("Hidden"), localTime(QDate(2025, 2, 3), QTime(7, 0)), 60,
                QStringLiteral("#ff00ff"))
                .recurrence_rule
                = QStringLiteral("FREQ=WEEKLY;COUNT=30");
            add(QStringLiteral("Dimmed"), localTime(QDate(2025, 2, 3), QTime(10, 0)), 60,
                QStringLiteral("#00ffff"))
                .recurrence_rule
                = QStringLiteral("FREQ=WEEKLY;COUNT=10");
            add(QStringLiteral("Early"), localTime(QDate(2025, 2, 4), QTime(8, 30)), 30,
                QStringLiteral("#ffff00"))
                .recurrence_rule
                = QStringLiteral("FREQ=DAILY;COUNT=40");
            add(QStringLiteral("Later"), localTime(QDate(2025, 2, 4), QTime(11, 0)), 30,
                QStringLiteral("#333333"))
                .recurrence_rule
                = QStringLiteral("FREQ=WEEKLY;COUNT=8");
            // Its id stays unique while the title is changed to the one that the rule hides. It is
            // alone on September 9, so that day gets no colour once the rule applies.
            add(QStringLiteral("Hidden once"), localTime(QDate(2025, 9, 9), QTime(12, 0)), 30).title
                = QStringLiteral("Hidden");
        } else if (store == QLatin1String("many series")) {
            // More series than one batch of the expansion ahead takes, in
            // three zones, floating and all-day, with exceptions and
            // overrides moved into, out of and within the weeks read.
            const char* const zones[] = { "Europe/Berlin", "Asia/Tokyo", "America/New_York" };
            // The remainders of i spread the kinds over the 70 series. For i = 1 this gives
            // February 25 at 07:07 in Asia/Tokyo, 60 minutes long, with the colour #100001 and a
            // weekly rule of 12 occurrences.
            for (int i = 0; i < 70; ++i) {
                const QDate day = QDate(2025, 2, 24).addDays(i % 9);
                const QTime time(6 + i % 15, (i * 7) % 60);
                const QString id = QStringLiteral("series %1").arg(i);
                // Points at the element just appended, which stays in place as long as nothing
                // more is added. The changes to the series below are therefore made before the
                // overrides are appended.
                Event* series = nullptr;
                if (i % 7 == 0) {
                    series = &add(id, QDateTime(day, QTime(0, 0), Qt::LocalTime), 24 * 60);
                    series->is_all_day = true;
                } else if (i % 5 == 0) {
                    series = &add(id, QDateTime(day, time, Qt::LocalTime), 45);
                } else {
                    series = &add(id, zoned(day, time, zones[i % 3]), 30 + i % 4 * 30,
                        i % 2 ? QStringLiteral("#10%1").arg(i % 10, 4, 10, QLatin1Char('0'))
                              : QString());
                }
                series->recurrence_rule = i % 3 ? QStringLiteral("FREQ=WEEKLY;COUNT=12")
                                                : QStringLiteral("FREQ=DAILY;COUNT=40");
                // The exception has to hit an occurrence: 14 days later is a multiple of the
                // weekly step, and 15 days is within the 40 of a daily rule. For i = 1 it is March
                // 11 at 07:07 in Tokyo, stored as 20250310T220700Z.
                if (i % 4 == 1 && !series->is_all_day)
                    series->exception_dates
                        = QStringLiteral("[\"%1\"]")
                              .arg(utcStamp(series->start_time.addDays(i % 3 ? 14 : 15)));
                if (i % 6 == 2 && !series->is_all_day) {
                    // Copied for the same reason as `monthly`. For i = 2 the series starts on
                    // February 26: its occurrence of March 5 moves to May 4, that of May 7 moves
                    // to March 14, and that of March 12 starts 90 minutes later than planned.
                    const Event master = *series;
                    const QDateTime second = master.start_time.addDays(i % 3 ? 7 : 1);
                    // Out of the weeks read, into them, and within them.
                    override(master, second, second.addDays(60), QString());
                    override(master, master.start_time.addDays(i % 3 ? 70 : 35),
                        master.start_time.addDays(16), QStringLiteral("#0a0a0a"));
                    override(master, master.start_time.addDays(i % 3 ? 14 : 2),
                        master.start_time.addDays(i % 3 ? 14 : 2).addSecs(5400), QString());
                }
            }
            // Single events between March 1 and March 17, mixed in among the series. Every fourth
            // one has the title "Hidden", which makes ten of them for the hiding rule to remove.
            for (int i = 0; i < 40; ++i)
                add(QStringLiteral("single %1").arg(i),
                    zoned(QDate(2025, 3, 1).addDays(i % 17), QTime(i % 24, 15), zones[i % 3]),
                    20 + i)
                    .title
                    = i % 4 ? QStringLiteral("single %1").arg(i) : QStringLiteral("Hidden");
        } else {
            // The remaining store, reached by any name not tested above. Its events differ in how
            // their time is held: all-day in local time and in UTC, three named zones, and
            // floating.
            Event& holiday = add(QStringLiteral("holiday"),
                QDateTime(QDate(2025, 5, 1), QTime(0, 0), Qt::LocalTime), 24 * 60,
                QStringLiteral("#123123"));
            holiday.is_all_day = true;
            // Despite its names this repeats each month, from January 2020 and with its midnight
            // in UTC. In 2025 that gives twelve all-day occurrences, and the one of May 1 shares
            // its day with the holiday.
            Event& yearly = add(QStringLiteral("birthday"),
                QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), 24 * 60);
            yearly.is_all_day = true;
            yearly.recurrence_rule = QStringLiteral("FREQ=MONTHLY");
            // At 01:00 in Tokyo on March 3 it is still 16:00 UTC on March 2, and the next event,
            // at 22:30 in New York, is 03:30 UTC on the following day. The day to colour must come
            // from the local time, not from the date in the event's own zone.
            add(QStringLiteral("tokyo"), zoned(QDate(2025, 3, 3), QTime(1, 0), "Asia/Tokyo"), 60,
                QStringLiteral("#321321"))
                .recurrence_rule
                = QStringLiteral("FREQ=WEEKLY;COUNT=12");
            add(QStringLiteral("new york"),
                zoned(QDate(2025, 3, 3), QTime(22, 30), "America/New_York"), 60)
                .recurrence_rule
                = QStringLiteral("FREQ=DAILY;INTERVAL=3;COUNT=50");
            // October 26, 2025 is the day on which the clocks in London go back, so the start is
            // still in summer time.
            add(QStringLiteral("london"), zoned(QDate(2025, 10, 26), QTime(0, 30), "Europe/London"),
                60, QStringLiteral("#456456"));
            add(QStringLiteral("floating"),
                QDateTime(QDate(2025, 11, 2), QTime(23, 45), Qt::LocalTime), 30);
        }
        return events;
    }

    // Rules of every kind that hide and dim events of `calendarId`.
    bool addViewRules(const QString& calendarId, QStringList& rules)
    {
        const auto add = [&](const char* type, const char* action, const char* conditions) {
            return addCalendarRule(calendarId, rules, QLatin1String(type), QLatin1String(action),
                QLatin1String(conditions));
        };
        return add("pattern", "hide", R"({"runtimeType":"pattern","titleExact":["Hidden"]})")
            && add("pattern", "dim",
                R"({"runtimeType":"pattern","titleContains":["dimm","MONTH","series 1"]})")
            && add("time", "hide",
                R"({"runtimeType":"time","timeRange":{"start":"08:00","end":"09:00"}})")
            && add("specific", "dim", R"({"runtimeType":"specific"})")
            && add("allDay", "dim", R"({"runtimeType":"allDay","recurringOnly":true})");
    }

    // The rules of addViewRules and a View of `calendarId` alone, made active.
    bool showWithRules(const QString& calendarId, QStringList& rules)
    {
        // The View names just this calendar, which keeps the events of earlier cases out of the
        // comparison. The caller has to delete the rules and choose another View when it is done.
        const QString viewId = QStringLiteral("view-") + calendarId;
        if (!addViewRules(calendarId, rules)
            || !fixture.addView(viewId, QStringLiteral("[\"%1\"]").arg(calendarId)))
            return false;
        fixture.state->setActiveViewId(viewId);
        return true;
    }

    // The fields the views show of an event, its times with their form and zone.
    static QString describedForViews(const Event& e)
    {
        // Two times for the same instant still differ here if one is in UTC and the other in local
        // time. The comparison therefore also proves the form that the views receive, not just the
        // moment.
        const auto time = [](const QDateTime& t) {
            return t.toString(Qt::ISODateWithMs) + u' ' + QString::number(t.timeSpec()) + u' '
                + QString::fromLatin1(t.timeZone().id());
        };
        // The reminder flag is part of the text although reminders themselves are not read for the
        // views, so the flag must be correct without them.
        return QStringList { e.id, e.calendar_id, e.uid, e.title, e.description, e.location,
            time(e.start_time), e.end_time ? time(*e.end_time) : QString(),
            QString::number(e.is_all_day), e.timezone, e.recurrence_rule, e.recurrence_dates,
            e.exception_dates, e.recurrence_id, e.master_event_uid, e.status, e.color,
            e.sync_status, QString::number(e.change_count), QString::number(e.hasReminders()) }
            .join(u'|');
    }

    // Weeks and month grids across the stores of the year table.
    static QList<std::pair<QDate, int>> viewRanges()
    {
        // A fixed first day, independent of the stored preference and the system's locale. The
        // March grid then runs from February 24 to April 6, and the week of December 30 from
        // December 29 to January 4.
        const Qt::DayOfWeek monday = Qt::Monday;
        return {
            { ViewPipeline::firstDayOfMonthGrid(QDate(2025, 1, 15), monday), 42 },
            { ViewPipeline::firstDayOfMonthGrid(QDate(2025, 3, 15), monday), 42 },
            { ViewPipeline::weekStart(QDate(2025, 3, 5), monday), 7 },
            { ViewPipeline::firstDayOfMonthGrid(QDate(2025, 4, 15), monday), 42 },
            { ViewPipeline::firstDayOfMonthGrid(QDate(2025, 12, 15), monday), 42 },
            { ViewPipeline::weekStart(QDate(2025, 12, 30), monday), 7 },
        };
    }

    // A rule of `calendarId` after those in `rules`, which take its id; a
    // specific rule names the calendar's "single" event.
    bool addCalendarRule(const QString& calendarId, QStringList& rules, const QString& type,
        const QString& action, const QString& conditions)
    {
        FilterRule rule;
        // The current length of the list serves as a running number for both id and priority: the
        // first rule gets 0, the second 1. The id must be added to the list afterwards so that the
        // caller can delete the rule later.
        rule.id = QStringLiteral("%1-rule-%2").arg(calendarId).arg(rules.size());
        rule.name = rule.id;
        rule.type = type;
        rule.action = action;
        rule.conditions = conditions;
        rule.priority = int(rules.size());
        // Limits the rule to the one calendar, so that it cannot hide or dim the events of other
        // cases in the shared database.
        rule.calendar_ids = QStringLiteral("[\"%1\"]").arg(calendarId);
        rule.event_uid = calendarId + QStringLiteral("-single");
        rule.event_calendar_id = calendarId;
        rule.created_at = rule.updated_at = QDateTime::currentDateTimeUtc();
        rules.append(rule.id);
        return fixture.state->filterRules()->insert(rule);
    }

    // Runs `sql` as `writer` does: this program's connection, or another one
    // on the same file (another process).
    bool write(const QString& writer, const QString& sql)
    {
        // Either way the SQL goes around the repositories, so they cannot learn of the change from
        // their own methods. It returns a bool because a failed QVERIFY in a helper would leave
        // just the helper and not the test.
        Database* database = fixture.state->database();
        if (writer == QLatin1String("this connection"))
            return sqlite3_exec(
                       database->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr)
                == SQLITE_OK;
        sqlite3* other = nullptr;
        const QByteArray path = database->db().databaseName().toUtf8();
        // Stops at the first step that fails. The busy timeout lets the second connection wait up
        // to five seconds for a lock held by the first, instead of failing at once.
        bool written
            = sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_busy_timeout(other, 5000) == SQLITE_OK
            && sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr)
                == SQLITE_OK;
        // Also needed when opening failed, since SQLite may hand out a handle even then; closing a
        // null handle does nothing.
        sqlite3_close(other);
        return written;
    }

    // What the pipeline and the hub show of the calendars and rules that
    // the writes of keptRowsAreReadAgainAfterEveryWrite change.
    QString shown()
    {
        // Puts one observable effect of each kept table into a single line: the calendar's colour,
        // the count that a rule hides, whether the account makes the calendar syncable, and
        // whether visibility brings the other calendar into the read.
        AppState* state = fixture.state.get();
        const ViewPipeline::Data data = ViewPipeline::load(state, kDay, 1);
        return QStringLiteral("%1 hidden %2 syncable %3 reads hidden %4")
            .arg(data.calendars.colors.value(QStringLiteral("shown")))
            .arg(data.hiddenCount)
            .arg(state->syncableCalendarIds().contains(QStringLiteral("shown")))
            .arg(ViewPipeline::resolveActiveCalendarIds(state).contains(QStringLiteral("hidden")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Creates the base that later cases compare with: one visible and one hidden calendar,
        // each with one event on kDay. Those cases must leave the colours and the visibility as
        // they are set here.
        QVERIFY(fixture.start());
        QVERIFY(fixture.addCalendar(QStringLiteral("shown"), QStringLiteral("#ff0000")));
        QVERIFY(fixture.addCalendar(QStringLiteral("hidden"), QStringLiteral("#00ff00"), false));
        QVERIFY(fixture.addTimed(
            QStringLiteral("in-shown"), QStringLiteral("shown"), localTime(kDay, QTime(9, 0)), 60));
        QVERIFY(fixture.addTimed(QStringLiteral("in-hidden"), QStringLiteral("hidden"),
            localTime(kDay, QTime(11, 0)), 60));
    }

    void keptRowsAreReadAgainAfterEveryWrite_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("changed"); // shown() after the change

        const QString colour
            = QStringLiteral("UPDATE calendars SET color = '%1' WHERE id = 'shown'");
        const QString rule
            = QStringLiteral("UPDATE filter_rules SET enabled = %1 WHERE id = 'kept'");
        const QString type
            = QStringLiteral("UPDATE accounts SET type = '%1' WHERE id = 'personal-local-account'");
        const QString visible
            = QStringLiteral("UPDATE calendars SET is_visible = %1 WHERE id = 'hidden'");
        // Each change runs through both writers, and each row alters one part of the text from
        // shown() while the other three stay at their starting values. For instance, enabling the
        // rule turns "hidden 0" into "hidden 1".
        for (const char* writer : { "this connection", "another connection" }) {
            const QString name = QLatin1String(writer);
            QTest::addRow("%s: calendar colour", writer)
                << name << colour.arg(QStringLiteral("#123456"))
                << colour.arg(QStringLiteral("#ff0000"))
                << QStringLiteral("#123456 hidden 0 syncable 0 reads hidden 0");
            QTest::addRow("%s: calendar shown", writer)
                << name << visible.arg(1) << visible.arg(0)
                << QStringLiteral("#ff0000 hidden 0 syncable 0 reads hidden 1");
            QTest::addRow("%s: rule enabled", writer)
                << name << rule.arg(1) << rule.arg(0)
                << QStringLiteral("#ff0000 hidden 1 syncable 0 reads hidden 0");
            // The original account type is not known when the table is built, so the undo carries
            // a placeholder that the test fills in before it writes anything.
            QTest::addRow("%s: account type", writer)
                << name << type.arg(QStringLiteral("caldav")) << type.arg(QStringLiteral("{type}"))
                << QStringLiteral("#ff0000 hidden 0 syncable 1 reads hidden 0");
        }
    }

    // The calendars, the rules and the syncable calendars are kept between
    // reloads: every write to their tables, by whatever statement and
    // connection, shows at the next read, and so does its undoing.
    void keptRowsAreReadAgainAfterEveryWrite()
    {
        QFETCH(QString, writer);
        QFETCH(QString, change);
        QFETCH(QString, undo);
        QFETCH(QString, changed);

        FilterRuleRepository* rules = fixture.state->filterRules();
        // Stored by the first row and left in place for the others, disabled. The title in upper
        // case also shows that the exact match ignores case, since the event is called "in-shown".
        if (!rules->getById(QStringLiteral("kept"))) {
            FilterRule rule;
            rule.id = rule.name = QStringLiteral("kept");
            rule.type = QStringLiteral("pattern");
            rule.action = QLatin1String(FilterAction::Hide);
            rule.conditions
                = QStringLiteral("{\"runtimeType\":\"pattern\",\"titleExact\":[\"IN-SHOWN\"]}");
            rule.enabled = false;
            rule.created_at = rule.updated_at = QDateTime::currentDateTimeUtc();
            QVERIFY(rules->insert(rule));
        }
        // The account's own type comes back with the undo.
        QSqlQuery type(fixture.state->database()->db());
        QVERIFY(type.exec(
            QStringLiteral("SELECT type FROM accounts WHERE id = 'personal-local-account'")));
        QVERIFY(type.next());
        undo.replace(QLatin1String("{type}"), type.value(0).toString());
        // Ends the SELECT before the writes. While it is open, it keeps a read going on this
        // connection, which could get in the way of the other one.
        type.finish();
        const QString before = QStringLiteral("#ff0000 hidden 0 syncable 0 reads hidden 0");
        QCOMPARE(shown(), before);
        QVERIFY(write(writer, change));
        // Read twice on purpose: the first read has to notice the write, and the second, with
        // nothing written in between, has to give the same rows from what was kept.
        QCOMPARE(shown(), changed);
        QCOMPARE(shown(), changed);
        QVERIFY(write(writer, undo));
        QCOMPARE(shown(), before);
    }

    // A read inside a transaction is not kept: a rollback takes its rows back.
    void keptRowsOutlastNoRollback()
    {
        // Works on the repository alone. The first read leaves a kept list, the read inside the
        // transaction must see the uncommitted colour, and the read after the rollback must not
        // repeat it.
        CalendarRepository* calendars = fixture.state->calendars();
        const auto colour = [calendars] {
            for (const Calendar& calendar : calendars->getAll()) {
                if (calendar.id == QLatin1String("shown"))
                    return calendar.color;
            }
            return QString();
        };
        QCOMPARE(colour(), QStringLiteral("#ff0000"));
        // The transaction is left open at the end of this call, and the ROLLBACK below ends it on
        // the same connection. A second connection would not see the uncommitted colour.
        QVERIFY(write(QStringLiteral("this connection"),
            QStringLiteral("BEGIN; UPDATE calendars SET color = '#654321' WHERE id = 'shown'")));
        QCOMPARE(colour(), QStringLiteral("#654321"));
        QVERIFY(write(QStringLiteral("this connection"), QStringLiteral("ROLLBACK")));
        QCOMPARE(colour(), QStringLiteral("#ff0000"));
    }

    // An event's change leaves the kept lists as they are, not read again.
    void eventChangesKeepTheRows()
    {
        AppState* state = fixture.state.get();
        // The copies are held to the end on purpose. QList shares its data between copies, so
        // isSharedWith is true only if the repository still returns the very same list; rows read
        // again would be equal but stored elsewhere.
        const QList<Calendar> calendars = state->calendars()->getAll();
        const QList<FilterRule> rules = state->filterRules()->getEnabled();
        QVERIFY(fixture.addTimed(QStringLiteral("kept-change"), QStringLiteral("shown"),
            localTime(kDay, QTime(15, 0)), 30));
        QVERIFY(state->calendars()->getAll().isSharedWith(calendars));
        QVERIFY(state->filterRules()->getEnabled().isSharedWith(rules));
        QVERIFY(state->events()->remove(QStringLiteral("kept-change")));
        QVERIFY(state->calendars()->getAll().isSharedWith(calendars));
    }

    // The two expected lists differ in just one row: when the View does not exist, the plain way
    // shows nothing and the other falls back on the visible calendars. A list that is empty or
    // cannot be read as an array means the visible ones in both.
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
        // The array is not empty, so there is no fallback to the visible calendars, and a number
        // equals no calendar id. Both ways therefore give nothing.
        QTest::newRow("non-string element matches nothing")
            << QStringLiteral("[1]") << false << QStringList() << QStringList();
    }

    void activeViewDecidesTheCalendars()
    {
        QFETCH(QString, calendarIds);
        QFETCH(bool, softDeleted);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, expectedOrVisible);

        // Built from the row's name because the Views of earlier rows stay in the database. In the
        // row with a null text no View is stored, so the id refers to nothing.
        const QString id = QStringLiteral("view-%1").arg(QTest::currentDataTag());
        if (!calendarIds.isNull()) {
            QVERIFY(fixture.addView(id, calendarIds));
            if (softDeleted)
                QVERIFY(fixture.state->views()->softDelete(id));
        }
        fixture.state->setActiveViewId(id);
        QCOMPARE(shownIds(kDay, 1), expected);

        QStringList resolved;
        // Follows the second way by hand: calendar ids with the fallback, then the events between
        // the two local midnights. The range is the same as that of load for one day, so the
        // results can differ only through the ids.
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
        // An empty list falls back on the visible calendars. With "shown" switched off as well,
        // neither calendar with an event on kDay is visible, so the day is empty. Both settings
        // are put back afterwards.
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
        // A Monday. The range goes from its midnight to the next; the first event ends at the one
        // and the second starts at the other, so each touches the range without being in it.
        const QDate day(2024, 6, 10);
        QVERIFY(
            fixture.add(ViewFixture::event(QStringLiteral("ends-at-start"), QStringLiteral("shown"),
                localTime(day.addDays(-1), QTime(23, 0)), localTime(day, QTime(0, 0)))));
        QVERIFY(fixture.addTimed(QStringLiteral("starts-at-end"), QStringLiteral("shown"),
            localTime(day.addDays(1), QTime(0, 0)), 30));
        // Began on Monday, January 7, 2019, so its own row lies more than five years before the
        // range. It must be read because of its rule, and it shows the occurrence at 08:00.
        Event series = ViewFixture::event(QStringLiteral("old-series"), QStringLiteral("shown"),
            localTime(QDate(2019, 1, 7), QTime(8, 0)), localTime(QDate(2019, 1, 7), QTime(9, 0)));
        series.recurrence_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO");
        QVERIFY(fixture.add(series));

        const QList<Event> events = ViewPipeline::load(fixture.state.get(), day, 1).events;
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().id, QStringLiteral("old-series"));
        QCOMPARE(events.first().start_time.toLocalTime(), localTime(day, QTime(8, 0)));
    }

    // A year page reads its own rows and expands series to days only: what
    // it paints is what the pipeline shows, first event of each day.
    void yearDayColorsMatchThePipeline_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("series across the year end") << QStringLiteral("series across the year end");
        QTest::newRow("overrides moved across months")
            << QStringLiteral("overrides moved across months");
        QTest::newRow("rules hide and dim") << QStringLiteral("rules hide and dim");
        QTest::newRow("all-day and zoned") << QStringLiteral("all-day and zoned");
    }

    // Builds one store in a calendar of its own, makes it the sole calendar of the active View,
    // and compares the colours that the year page reads with those collected from a full load of
    // 2025.
    void yearDayColorsMatchThePipeline()
    {
        QFETCH(QString, store);
        const QString calendarId = QStringLiteral("year-%1").arg(QTest::currentDataTag());
        QVERIFY(fixture.addCalendar(calendarId, QStringLiteral("#778899")));
        for (const Event& event : yearStore(store, calendarId))
            QVERIFY(fixture.add(event));
        QStringList rules;
        // Just this store has titles and times for the rules to meet. The dimming rule is included
        // because a dimmed event still gives its day a colour, while a hidden one does not.
        if (store == QLatin1String("rules hide and dim")) {
            QVERIFY(addCalendarRule(calendarId, rules, QStringLiteral("pattern"),
                QStringLiteral("hide"),
                QStringLiteral(R"({"runtimeType":"pattern","titleExact":["Hidden"]})")));
            QVERIFY(
                addCalendarRule(calendarId, rules, QStringLiteral("pattern"), QStringLiteral("dim"),
                    QStringLiteral(R"({"runtimeType":"pattern","titleContains":["dimm"]})")));
            QVERIFY(
                addCalendarRule(calendarId, rules, QStringLiteral("time"), QStringLiteral("hide"),
                    QStringLiteral(
                        R"({"runtimeType":"time","timeRange":{"start":"08:00","end":"09:00"}})")));
        }
        const QString viewId = QStringLiteral("view-") + calendarId;
        QVERIFY(fixture.addView(viewId, QStringLiteral("[\"%1\"]").arg(calendarId)));
        fixture.state->setActiveViewId(viewId);

        const QHash<QDate, QString> expected = pipelineDayColors(2025);
        // Keeps the comparison from passing on two empty or nearly empty tables. The end date,
        // January 1, 2026, is not part of the year.
        QVERIFY(expected.size() > 3);
        QCOMPARE(
            ViewPipeline::loadDayColors(fixture.state.get(), QDate(2025, 1, 1), QDate(2026, 1, 1)),
            expected);

        // The rules are removed for good so that the next row starts without them, and the View
        // goes back to the one that the other cases expect.
        for (const QString& id : std::as_const(rules))
            QVERIFY(fixture.state->filterRules()->hardDelete(id));
        fixture.state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    // The views read their rows without reminders and attendees and turn
    // their times local as they expand them, the series on the pool while
    // the other rows are read: what they show equals what the whole read
    // gives through the same steps one after the other, apart from the
    // children, and what the views' read gives through them, field by field
    // and in order. For weeks and months across series, moved overrides,
    // exceptions and rules, read afresh, after a change (the series kept
    // from the read before) and again with nothing changed; the same rows in
    // a calendar the View does not show stay out.
    void viewsShowWhatTheWholeReadGives_data()
    {
        yearDayColorsMatchThePipeline_data();
        QTest::newRow("many series") << QStringLiteral("many series");
    }

    void viewsShowWhatTheWholeReadGives()
    {
        QFETCH(QString, store);
        const QString calendarId = QStringLiteral("whole-%1").arg(QTest::currentDataTag());
        const QString hiddenId = calendarId + QStringLiteral("-hidden");
        QVERIFY(fixture.addCalendar(calendarId, QStringLiteral("#778899")));
        QVERIFY(fixture.addCalendar(hiddenId, QStringLiteral("#998877")));
        // The same events under another calendar. If the read ignored the calendar ids, each event
        // would turn up a second time and the lists would differ.
        for (const Event& event : yearStore(store, hiddenId))
            QVERIFY(fixture.add(event));
        int n = 0;
        for (Event event : yearStore(store, calendarId)) {
            // Every other row has a reminder, every third a guest.
            if (n % 2 == 0) {
                // With n = 0 the first event gets both a reminder and a guest, the second neither.
                // The whole read returns them, and the read for the views must leave them out
                // without changing anything else.
                Reminder reminder;
                reminder.minutes_before = 10 + n;
                event.reminders = { reminder };
            }
            if (n % 3 == 0) {
                Attendee guest;
                guest.email = QStringLiteral("guest%1@example.test").arg(n);
                event.attendees = { guest };
            }
            ++n;
            QVERIFY(fixture.add(event));
        }
        QStringList rules;
        QVERIFY(showWithRules(calendarId, rules));
        AppState* state = fixture.state.get();

        const QList<QString> ids { calendarId };
        int compared = 0;
        int change = 0;
        for (const auto& [first, days] : viewRanges()) {
            const QDateTime from = ViewPipeline::localMidnight(first);
            // Days are added to a local time, so the end is again a local midnight even when the
            // clocks change in between and a day has 23 or 25 hours.
            const QDateTime to = from.addDays(days);
            // The first pass reads a range that is new to the case, the second follows a write,
            // and the third repeats it with nothing changed. The result has to be the same each
            // time.
            for (int pass = 0; pass < 3; ++pass) {
                // A change elsewhere: the rows are read again, the series kept.
                if (pass == 1)
                    QVERIFY(fixture.add(ViewFixture::event(
                        QStringLiteral("%1-change-%2").arg(hiddenId).arg(++change), hiddenId,
                        from.addYears(-3), from.addYears(-3).addSecs(60))));
                // Loaded before the two references are worked out, so that their reads cannot
                // prepare anything for it in this pass.
                const ViewPipeline::Data shown = ViewPipeline::load(state, first, days);
                const QList<FilterRule> enabled = state->filterRules()->getEnabled();
                // The order of the steps matters: expand the series, turn the times local, then
                // apply the rules, because a rule for the hours from 08:00 to 09:00 needs the
                // local time of each occurrence.
                const FilterEngine::FilterResult whole = FilterEngine::apply(
                    ViewPipeline::withLocalTimes(EventExpansion::expand(
                        state->events()->getInRange(from, to, ids), from, to)),
                    enabled);
                const FilterEngine::FilterResult sequential = FilterEngine::apply(
                    ViewPipeline::withLocalTimes(EventExpansion::expand(
                        state->events()->getInRangeForViews(from, to, ids), from, to)),
                    enabled);
                QStringList expected;
                for (const Event& e : whole.events)
                    expected.append(describedForViews(e));
                QStringList viewsRead;
                for (const Event& e : sequential.events)
                    viewsRead.append(describedForViews(e));
                QStringList got;
                for (const Event& e : shown.events) {
                    // Proves that the rows came through the reduced read. If a full read had been
                    // used, the other comparisons would still match.
                    QVERIFY(!e.childrenRead && e.reminders.isEmpty() && e.attendees.isEmpty());
                    got.append(describedForViews(e));
                }
                QCOMPARE(got, expected);
                QCOMPARE(got, viewsRead);
                QCOMPARE(shown.dimmedIds, whole.dimmedIds);
                QCOMPARE(shown.hiddenCount, whole.hiddenCount);
                QCOMPARE(shown.dimmedIds, sequential.dimmedIds);
                QCOMPARE(shown.hiddenCount, sequential.hiddenCount);
                compared += int(got.size());
            }
        }
        // Empty lists would agree in every pass, so the total over all ranges must show that
        // events were really compared.
        QVERIFY(compared > 10);

        for (const QString& id : std::as_const(rules))
            QVERIFY(fixture.state->filterRules()->hardDelete(id));
        state->setActiveViewId(QStringLiteral("all-calendars"));
    }

    // The start is found by going back (weekday - first day + 7) % 7 days. For a Wednesday with
    // Sunday first that is (3 - 7 + 7) % 7 = 3, from May 15 to May 12. The grid does the same from
    // the 1st: May 1 is also a Wednesday, so it begins on April 28.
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
        // July 20 is a Saturday and starts its own week. July 1 is a Monday, two days after a
        // Saturday, so the grid begins on June 29.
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
        // Without a state there is no preference to read, and the first day comes from the
        // system's locale. The expected value is computed the same way, so the check holds on any
        // machine.
        QCOMPARE(ViewPipeline::weekStartFor(date, nullptr),
            ViewPipeline::weekStart(date, QLocale::system().firstDayOfWeek()));
    }

    // An own text wins even when it is not a colour: "bluish" gives the default #4285f4 and not
    // the red of its calendar. An empty text asks the calendar, and an unknown calendar gives the
    // default as well.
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
        // The colour table also holds calendars that are switched off, since a View can name them
        // and show their events.
        QCOMPARE(calendars.colors.value(QStringLiteral("hidden")), QStringLiteral("#00ff00"));
    }

    // A week read ahead on the store's thread, which also expands its series
    // and turns the times local there, loads just as a week read at once,
    // across a change of the clocks and with a zone of the series' own.
    void prefetchedWeekLoadsTheSame()
    {
        // The week runs from March 28 to April 3, 2024 and contains March 31, when the clocks go
        // forward in most of Europe. New York changed on March 10, so the distance between the two
        // zones can shift in the middle of the week.
        const QDate first(2024, 3, 28);
        Event daily = ViewFixture::event(QStringLiteral("daily"), QStringLiteral("shown"),
            QDateTime(QDate(2024, 3, 1), QTime(9, 30), QTimeZone("America/New_York")),
            QDateTime(QDate(2024, 3, 1), QTime(10, 0), QTimeZone("America/New_York")));
        daily.timezone = QStringLiteral("America/New_York");
        // Sixty days from March 1 reach April 29, so the series has one occurrence on each of the
        // seven days, which the count below expects.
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
        // The week is first read the usual way and serves as the reference. The check on the zone
        // id makes sure that its times are already local, so equal texts also mean equal zones.
        const QStringList read = described(ViewPipeline::load(state, first, 7).events);
        QCOMPARE(read.filter(QStringLiteral("daily ")).size(), 7);
        QVERIFY(read.first().contains(QLatin1String(ViewPipeline::localZone().id())));

        const QDateTime from = ViewPipeline::localMidnight(first);
        const QList<QString> ids = ViewPipeline::resolveActiveCalendarIds(state);
        ViewPipeline::prefetch(state, first, 7);
        // Takes the prepared week directly to see that it was made and holds the same events.
        // Taking it removes it, which is why a second prefetch is needed before load is tried.
        const std::optional<QList<Event>> made
            = state->events()->takePreparedForViews(from, from.addDays(7), ids);
        QVERIFY(made);
        QCOMPARE(described(*made), read);

        ViewPipeline::prefetch(state, first, 7);
        QCOMPARE(described(ViewPipeline::load(state, first, 7).events), read);
        // Nothing is left for the same range and calendars, so load did use the prepared week, and
        // used it up.
        QVERIFY(!state->events()->takePreparedForViews(from, from.addDays(7), ids));
    }
};

// Supplies a main with an application object that runs the class. The generated moc source is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestViewPipeline)
#include "tst_viewpipeline.moc"
