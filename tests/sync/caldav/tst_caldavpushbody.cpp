/*
 * Checks the iCalendar text that is built from stored records: a single event, a whole recurring
 * series and a task. The helpers make records around a given raw text and split the finished body
 * into lines, and the tests compare those lines or their order. Together they pin down the wrapper
 * and line ends, the place of the master among its overrides, the exceptions written for deleted
 * overrides, and the rule that a zone which is named is also defined.
 */
#include "sync/caldav/CalDavPushBody.h"

#include <QTest>

namespace {

// Makes a record of the series "s". Without a recurrence id it is the master; with one it is an
// override that points back to the master through master_event_uid. The recurrence id is also part
// of the record's id, which keeps the rows of one series apart.
Event row(const QString& raw, const QString& recurrenceId = QString())
{
    Event event;
    event.id = QStringLiteral("row-") + recurrenceId;
    event.uid = QStringLiteral("s");
    event.title = QStringLiteral("Title");
    event.start_time = QDateTime(QDate(2024, 5, 6), QTime(7, 0), Qt::UTC);
    event.recurrence_id = recurrenceId;
    event.master_event_uid = recurrenceId.isEmpty() ? QString() : QStringLiteral("s");
    event.raw_icalendar = raw;
    return event;
}

// Splits at CRLF alone, so a bare LF stays inside a line and spoils the comparison. Just one empty
// piece is removed, the one after the final line end, so an extra blank line at the end would
// still be seen.
QStringList linesOf(const QByteArray& body)
{
    QStringList lines = QString::fromUtf8(body).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The bar stands for a line end, matching how the tests join the lines. The stored wrapper's own
// PRODID, such as "x" in the first row, must give way to this one.
const QString kHeader
    = QStringLiteral("BEGIN:VCALENDAR|VERSION:2.0|PRODID:-//Orvessa//Calendar Desktop//EN");

} // namespace

class TestCalDavPushBody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneEventGoesOutInOneWrapper_data();
    void oneEventGoesOutInOneWrapper();
    void seriesGoesOutWhole();
    void everyZoneHasItsDefinition();
};

// Whatever line ends and wrapper the stored text has, the body is one
// VCALENDAR in CRLF around the event; a text without an event is built from
// the record.
void TestCalDavPushBody::oneEventGoesOutInOneWrapper_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("event");
    const QString event = QStringLiteral("BEGIN:VEVENT|UID:s|SUMMARY:A|END:VEVENT");
    QTest::newRow("bare LF") << QStringLiteral(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\nBEGIN:VEVENT\nUID:s\nSUMMARY:A\nEND:VEVENT\n"
        "END:VCALENDAR\n") << event;
    QTest::newRow("only the event")
        << QStringLiteral("BEGIN:VEVENT\r\nUID:s\r\nSUMMARY:A\r\nEND:VEVENT") << event;
    QTest::newRow("wrapper in lower case") << QStringLiteral(
        "begin:vcalendar\r\nBEGIN:VEVENT\r\nUID:s\r\nSUMMARY:A\r\nEND:VEVENT\r\nend:vcalendar\r\n")
                                           << event;
    // The old UID is folded over two lines. Both have to go, because a leftover " second line"
    // would be read as a continuation of the line before it.
    QTest::newRow("another UID is the series'")
        << QStringLiteral("BEGIN:VEVENT\r\nUID:old\r\n second line\r\nSUMMARY:A\r\nEND:VEVENT")
        << event;
    // The alarm's UID is not the event's and must stay "alarm", so a UID may be replaced only at
    // the event's own level. The folded SUMMARY keeps its break and both leading spaces.
    QTest::newRow("folded lines and alarms stay")
        << QStringLiteral("BEGIN:VEVENT\r\nUID:s\r\nSUMMARY:A long\r\n  title\r\nBEGIN:VALARM\r\n"
                          "UID:alarm\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n")
        << QStringLiteral("BEGIN:VEVENT|UID:s|SUMMARY:A long|  title|BEGIN:VALARM|UID:alarm|"
                          "TRIGGER:-PT5M|END:VALARM|END:VEVENT");
}

void TestCalDavPushBody::oneEventGoesOutInOneWrapper()
{
    QFETCH(QString, raw);
    QFETCH(QString, event);
    const QByteArray body = CalDavPushBody::eventResource(QStringLiteral("s"), { row(raw) });
    QCOMPARE(linesOf(body).join(u'|'), kHeader + u'|' + event + QStringLiteral("|END:VCALENDAR"));
    // The pattern finds a line feed that has something other than a carriage return before it.
    QVERIFY(!body.contains("\n\n")
        && !QString::fromUtf8(body).contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

// The master goes first with an exception for every deleted override, in
// the override's own zone; the live overrides follow; each zone once.
void TestCalDavPushBody::seriesGoesOutWhole()
{
    // This definition is in the text of three records, so the body has to merge them to end up
    // with one.
    const QString zone = QStringLiteral(
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n");
    const auto text = [&zone](const QString& lines) {
        return QStringLiteral("BEGIN:VCALENDAR\r\n") + zone + QStringLiteral("BEGIN:VEVENT\r\n")
            + lines + QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n");
    };
    Event master = row(text(QStringLiteral(
        "UID:s\r\nDTSTART;TZID=Europe/Berlin:20240506T090000\r\nRRULE:FREQ=WEEKLY\r\n")));
    // 09:00 in Berlin is 07:00 UTC in May, so the record's recurrence id and the RECURRENCE-ID in
    // its text name the same occurrence, a week after the master's start.
    Event kept
        = row(text(QStringLiteral("UID:s\r\nRECURRENCE-ID;TZID=Europe/Berlin:20240513T090000\r\n"
                                  "SUMMARY:Kept\r\n")),
            QStringLiteral("20240513T070000Z"));
    // RANGE stands before TZID here: the EXDATE made from this line must take over the zone and
    // leave RANGE out.
    Event gone = row(text(QStringLiteral("UID:s\r\nRECURRENCE-ID;RANGE=THISANDFUTURE;TZID="
                                         "Europe/Berlin:20240520T090000\r\nSUMMARY:Gone\r\n")),
        QStringLiteral("20240520T070000Z"));
    // A set deleted_at is what marks the override as deleted. QDateTime takes an invalid time as
    // midnight when the date is valid, so QTime() still gives a usable value.
    gone.deleted_at = QDateTime(QDate(2024, 5, 1), QTime(), Qt::UTC);
    // Has no stored text and so no zone to copy. Its exception can come only from the recurrence
    // id, which is in UTC.
    Event bare = row(QString(), QStringLiteral("20240527T070000Z"));
    bare.deleted_at = gone.deleted_at;

    // The master is passed last, so its first place in the body can't come from the order of the
    // list.
    const QStringList lines
        = linesOf(CalDavPushBody::eventResource(QStringLiteral("s"), { kept, gone, bare, master }));
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VTIMEZONE")), 1);
    // Four records give two events: the master and the kept override. The two deleted ones survive
    // just as EXDATE lines.
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VEVENT")), 2);
    const qsizetype first = lines.indexOf(QStringLiteral("BEGIN:VEVENT"));
    // BEGIN and UID come first, so the third line is DTSTART. Its date of 6 May shows that this
    // event is the master and not the override.
    QCOMPARE(lines.at(first + 2), QStringLiteral("DTSTART;TZID=Europe/Berlin:20240506T090000"));
    // The exceptions are the last two lines inside the master, in the order of the deleted
    // records. Outside the master they would not exclude anything from its rule.
    const qsizetype masterEnd = lines.indexOf(QStringLiteral("END:VEVENT"), first);
    QCOMPARE(lines.mid(masterEnd - 2, 2),
        QStringList({ QStringLiteral("EXDATE;TZID=Europe/Berlin:20240520T090000"),
            QStringLiteral("EXDATE:20240527T070000Z") }));
    QVERIFY(lines.indexOf(QStringLiteral("SUMMARY:Kept")) > masterEnd);
    QVERIFY(!lines.contains(QStringLiteral("SUMMARY:Gone")));
}

// A stored text that names a zone without defining it goes out with the
// zone's VTIMEZONE; a task too.
void TestCalDavPushBody::everyZoneHasItsDefinition()
{
    // Start and end name different zones, and neither is defined in the text. 09:00 in New York is
    // 13:00 UTC and 23:00 in Tokyo is 14:00 UTC, so the event lasts one hour. Looking at DTSTART
    // alone would miss the second zone.
    const Event event = row(QStringLiteral(
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:s\r\nDTSTART;TZID=America/New_York:20240603T090000"
        "\r\nDTEND;TZID=Asia/Tokyo:20240603T230000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    const QStringList lines
        = linesOf(CalDavPushBody::eventResource(QStringLiteral("s"), { event }));
    QVERIFY(lines.contains(QStringLiteral("TZID:America/New_York")));
    QVERIFY(lines.contains(QStringLiteral("TZID:Asia/Tokyo")));
    QVERIFY(lines.indexOf(QStringLiteral("BEGIN:VTIMEZONE"))
        < lines.indexOf(QStringLiteral("BEGIN:VEVENT")));

    Task task;
    task.uid = QStringLiteral("t");
    task.title = QStringLiteral("Call");
    task.raw_icalendar
        = QStringLiteral("BEGIN:VTODO\r\nUID:t\r\nDUE;TZID=Europe/Berlin:20240601T100000"
                         "\r\nEND:VTODO\r\n");
    // 08:00 UTC is 10:00 in Berlin on that day, so the record and its stored DUE agree.
    task.due_date = QDateTime(QDate(2024, 6, 1), QTime(8, 0), Qt::UTC);
    task.due_is_date_only = false;
    const QString taskBody = QString::fromUtf8(CalDavPushBody::taskResource(task));
    // Checks whichever zones the body names instead of one fixed zone. A due time written in UTC
    // would name none and need no definition.
    for (const QString& line : taskBody.split(QStringLiteral("\r\n"))) {
        if (line.contains(QLatin1String("TZID="))) {
            // Takes the text between "TZID=" and the next colon:
            // "DUE;TZID=Europe/Berlin:20240601T100000" gives "Europe/Berlin".
            const QString tzid = line.section(QLatin1String("TZID="), 1).section(u':', 0, 0);
            QVERIFY2(taskBody.contains(QStringLiteral("TZID:") + tzid), qPrintable(tzid));
        }
    }
}

QTEST_GUILESS_MAIN(TestCalDavPushBody)
#include "tst_caldavpushbody.moc"
