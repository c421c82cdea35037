/*
 * Checks that merging a freshly written event into the stored server text changes what was edited
 * and keeps the rest. Each data row parses the stored text into a record, applies an edit,
 * serializes the record and merges the result back into the stored text. The merged text is then
 * checked twice: as text, for fragments that must have stayed or gone, and as an event, by parsing
 * it again and comparing it with the record. Further tests cover zones with foreign names and
 * stored texts that hold no event.
 */
#include "ical/EventTextMerge.h"
#include "ical/ICalParser.h"

#include <QTest>

namespace {

// A server's copy in the shape CalDAV servers return: a zone with its
// VTIMEZONE, parameters the record does not keep, a folded line, an alarm at
// a fixed time and one with properties of its own.
const char* const kStored
    = "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID:-//Server//EN\r\n"
      "BEGIN:VTIMEZONE\r\n"
      "TZID:Europe/Berlin\r\n"
      "BEGIN:STANDARD\r\n"
      "DTSTART:19701025T030000\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
      "TZOFFSETFROM:+0200\r\n"
      "TZOFFSETTO:+0100\r\n"
      "END:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\n"
      "DTSTART:19700329T020000\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
      "TZOFFSETFROM:+0100\r\n"
      "TZOFFSETTO:+0200\r\n"
      "END:DAYLIGHT\r\n"
      "END:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:series-1@server\r\n"
      "DTSTAMP:20250101T000000Z\r\n"
      "SUMMARY:Standup\r\n"
      "DESCRIPTION;LANGUAGE=en:Daily sync of the team\\, short and to the\r\n"
      "  point\r\n"
      "DTSTART;TZID=Europe/Berlin:20250303T093000\r\n"
      "DTEND;TZID=Europe/Berlin:20250303T094500\r\n"
      "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\r\n"
      "SEQUENCE:3\r\n"
      "TRANSP:OPAQUE\r\n"
      "X-SERVER-COLOR:teal\r\n"
      "ATTENDEE;CN=Ana;PARTSTAT=ACCEPTED;X-NUM-GUESTS=0:mailto:ana@example.org\r\n"
      "ATTENDEE;CN=Bo;PARTSTAT=DECLINED;SCHEDULE-STATUS=2.0:mailto:bo@example.org\r\n"
      "BEGIN:VALARM\r\n"
      "ACTION:DISPLAY\r\n"
      "DESCRIPTION:Standup soon\r\n"
      "TRIGGER:-PT15M\r\n"
      "X-WR-ALARMUID:alarm-15\r\n"
      "END:VALARM\r\n"
      "BEGIN:VALARM\r\n"
      "ACTION:AUDIO\r\n"
      "TRIGGER;VALUE=DATE-TIME:20250303T080000Z\r\n"
      "END:VALARM\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n";

// The edits a data row can name. They travel through an int column and are cast back in the test.
enum class Edit { Title, RemoveAttendee, AddAttendee, ChangeReminder, MoveStart, Description };

// Starts from the parsed stored event, not from a new one, so whatever the chosen edit leaves
// alone has the value the server sent.
Event edited(Edit edit)
{
    // value(0) gives a default Event when parsing finds nothing, so a failed parse shows up in the
    // comparisons and not as an index out of range.
    Event record = ICalParser::parse(QString::fromLatin1(kStored)).value(0);
    // The stored text has SEQUENCE:3. Each edit raises it to 4, which the test later expects from
    // the merged text whatever the row.
    record.sequence = 4;
    switch (edit) {
    case Edit::Title:
        record.title = QStringLiteral("Standup (remote)");
        break;
    case Edit::RemoveAttendee:
        // Takes out Ana, the first ATTENDEE line; Bo's line with its SCHEDULE-STATUS has to
        // survive.
        record.attendees.removeFirst();
        break;
    case Edit::AddAttendee: {
        Attendee cleo;
        cleo.email = QStringLiteral("cleo@example.org");
        cleo.rsvp = true;
        record.attendees.append(cleo);
        break;
    }
    case Edit::ChangeReminder:
        // The first reminder is the alarm with TRIGGER:-PT15M, so the merged text should show
        // -PT30M in its place.
        record.reminders.first().minutes_before = 30;
        break;
    case Edit::MoveStart:
        // Start and end move together by half an hour, 09:30 to 10:00 and 09:45 to 10:15, so the
        // length stays 15 minutes.
        record.start_time = record.start_time.addSecs(1800);
        record.end_time = record.end_time->addSecs(1800);
        break;
    case Edit::Description:
        record.description = QStringLiteral("Moved to the big room");
        break;
    }
    return record;
}

} // namespace

class TestEventTextMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatWasNotEdited_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("gone");

        // Fragments that none of the edits concern, so each row expects them. The alarm at a fixed
        // time is among them: it must outlast even a changed reminder and a moved start.
        const QStringList always { "X-SERVER-COLOR:teal", "TRANSP:OPAQUE", "BEGIN:VTIMEZONE",
            "TRIGGER;VALUE=DATE-TIME:20250303T080000Z", "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR" };
        // The old summary is searched for with its line end, since "SUMMARY:Standup" alone also
        // begins the new line "SUMMARY:Standup (remote)" and would be found there. The old DTSTAMP
        // has to go even though only the title was edited.
        QTest::newRow("title") << int(Edit::Title)
                               << always
                + QStringList { "SUMMARY:Standup (remote)",
                      "DTSTART;TZID=Europe/Berlin:20250303T093000",
                      "X-NUM-GUESTS=0:mailto:ana@example.org",
                      "SCHEDULE-STATUS=2.0:mailto:bo@example.org", "X-WR-ALARMUID:alarm-15",
                      "DESCRIPTION;LANGUAGE=en:", "SEQUENCE:4" }
                               << QStringList { "SUMMARY:Standup\r\n", "SEQUENCE:3",
                                      "DTSTAMP:20250101T000000Z" };
        // Searching for the bare address proves the whole line is gone, along with its parameters.
        QTest::newRow("attendee removed")
            << int(Edit::RemoveAttendee)
            << always + QStringList { "SCHEDULE-STATUS=2.0:mailto:bo@example.org" }
            << QStringList { "ana@example.org" };
        QTest::newRow("attendee added") << int(Edit::AddAttendee)
                                        << always
                + QStringList { "X-NUM-GUESTS=0:mailto:ana@example.org", "mailto:cleo@example.org" }
                                        << QStringList {};
        // A changed alarm is replaced as a whole: the new trigger appears and the alarm's own
        // X-WR-ALARMUID disappears with the old one.
        QTest::newRow("reminder changed")
            << int(Edit::ChangeReminder) << always + QStringList { "TRIGGER:-PT30M" }
            << QStringList { "X-WR-ALARMUID:alarm-15", "TRIGGER:-PT15M" };
        // The trigger is relative to the start, so moving the event leaves the alarm as it was,
        // its X-WR-ALARMUID included.
        QTest::newRow("start moved")
            << int(Edit::MoveStart) << always + QStringList { "X-WR-ALARMUID:alarm-15" }
            << QStringList { "DTSTART;TZID=Europe/Berlin:20250303T093000" };
        // The stored description spans two lines. Unfolding drops the line break and one of the
        // two blanks, so an old value left in place would read "to the point". Its LANGUAGE
        // parameter belonged to the old words and must go with them.
        QTest::newRow("description changed, fold and all")
            << int(Edit::Description)
            << always + QStringList { "DESCRIPTION:Moved to the big room" }
            << QStringList { "LANGUAGE=en", "to the point" };
    }

    void keepsWhatWasNotEdited()
    {
        QFETCH(int, edit);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        const Event record = edited(Edit(edit));
        const QString merged = EventTextMerge::merge(
            QString::fromLatin1(kStored), ICalParser::serializeEventToVCalendar(record));
        // Written lines are folded at 75 octets.
        const QString unfolded = QString(merged).remove(QLatin1String("\r\n "));
        // The search runs on the unfolded copy, because a fold could split a fragment. A failure
        // prints the merged text with its folds as written.
        for (const QString& text : kept)
            QVERIFY2(unfolded.contains(text), qPrintable(text + u'\n' + merged));
        for (const QString& text : gone)
            QVERIFY2(!unfolded.contains(text), qPrintable(text + u'\n' + merged));

        // The merged text reads as the record.
        const Event read = ICalParser::parse(merged).value(0);
        QCOMPARE(read.title, record.title);
        QCOMPARE(read.description, record.description);
        QCOMPARE(read.start_time, record.start_time);
        QCOMPARE(*read.end_time, *record.end_time);
        // The same for all rows, as edited() sets it before applying the edit.
        QCOMPARE(read.sequence, 4);
        QCOMPARE(read.attendees.size(), record.attendees.size());
        QCOMPARE(read.reminders.size(), record.reminders.size());
        // The sizes were compared just before, and a failing QCOMPARE leaves the function, so the
        // index is valid in both lists.
        for (qsizetype i = 0; i < read.reminders.size(); ++i)
            QCOMPARE(read.reminders[i].minutes_before, record.reminders[i].minutes_before);
        // A second VEVENT would mean the fresh event was added beside the stored one and not
        // merged into it.
        QCOMPARE(merged.count(QLatin1String("BEGIN:VEVENT")), 1);
        QVERIFY(merged.endsWith(QLatin1String("END:VEVENT\r\nEND:VCALENDAR\r\n")));
    }

    // A zone named the way another client names it stays as it was while
    // the times stay; moved times bring the zone the writer uses, and its rules.
    void zonesFollowTheTimes_data()
    {
        // "zones" is the number of VTIMEZONE blocks expected in the merged text.
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("zones");
        QTest::newRow("title edited") << false << 1;
        // Two blocks: the stored one under its old name, which stays, and the one that comes with
        // the newly written times.
        QTest::newRow("start moved") << true << 2;
    }

    void zonesFollowTheTimes()
    {
        QFETCH(bool, move);
        QFETCH(int, zones);
        // Renames the zone in the VTIMEZONE and in the DTSTART and DTEND that refer to it, so the
        // text stays consistent.
        const QString stored = QString::fromLatin1(kStored).replace(
            QLatin1String("Europe/Berlin"), QLatin1String("W. Europe Standard Time"));
        Event record = ICalParser::parse(stored).value(0);
        // Makes sure the renamed zone was understood at all before anything is compared with this
        // start.
        QVERIFY(record.start_time.isValid());
        // Edited in both rows, so the merge has a change to make even when the times stay.
        record.title = QStringLiteral("Standup (remote)");
        if (move) {
            // From 3 to 4 March at the same wall-clock time; start and end move alike.
            record.start_time = record.start_time.addDays(1);
            record.end_time = record.end_time->addDays(1);
        }
        const QString merged
            = EventTextMerge::merge(stored, ICalParser::serializeEventToVCalendar(record));
        QCOMPARE(merged.count(QLatin1String("BEGIN:VTIMEZONE")), zones);
        // The old zone name on DTSTART has to be there exactly when the times were not moved.
        QCOMPARE(merged.contains(QLatin1String("DTSTART;TZID=W. Europe Standard Time:")), !move);
        const Event read = ICalParser::parse(merged).value(0);
        QCOMPARE(read.start_time, record.start_time);
        QCOMPARE(read.title, record.title);
    }

    void textWithoutEventGivesTheFreshText()
    {
        const QString fresh = ICalParser::serializeEventToVCalendar(edited(Edit::Title));
        // A stored text need not be iCalendar. With JSON or nothing at all there is no event to
        // merge into, so the fresh text must come back unchanged, character for character.
        QCOMPARE(EventTextMerge::merge(QStringLiteral("{\"id\":\"google\"}"), fresh), fresh);
        QCOMPARE(EventTextMerge::merge(QString(), fresh), fresh);
    }
};

QTEST_MAIN(TestEventTextMerge)
#include "tst_eventtextmerge.moc"
