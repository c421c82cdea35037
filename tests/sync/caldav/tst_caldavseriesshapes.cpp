// Series in the shapes other programs send (tests/ical/interop/) go up to a
// real Radicale after a local edit and come down on another data folder as
// they went: a zone known only by its VTIMEZONE keeps its TZID and definition,
// floating times stay floating. python3-caldav is the other device.
#include "CalDavSyncTestSupport.h"
#include "model/RruleExpander.h"
#include "model/TimeZones.h"
#include "support/RadicaleServer.h"

#include <QFile>
#include <QJsonObject>

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("wonder land");

QString fixturePath(const QString& name)
{
    return qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR") + QLatin1String("/ical/interop/")
        + name;
}

QJsonObject readFile(const QString& name)
{
    return QJsonDocument::fromJson(
        device({ QStringLiteral("read-file"), fixturePath(name), {}, {}, {} }))
        .object();
}

QJsonObject resourceOf(const QJsonArray& dump, const QString& uid)
{
    for (const QJsonValue& resource : dump) {
        for (const QJsonValue& component :
            resource.toObject().value(QStringLiteral("components")).toArray()) {
            if (component.toObject().value(QStringLiteral("uid")).toString() == uid)
                return resource.toObject();
        }
    }
    return {};
}

QJsonObject masterOf(const QJsonObject& resource)
{
    for (const QJsonValue& component : resource.value(QStringLiteral("components")).toArray()) {
        if (component.toObject().value(QStringLiteral("recurrence_id")).isNull())
            return component.toObject();
    }
    return {};
}

// The logical lines of a text, without the quotes around parameter values
// (the server writes its own copy).
QStringList lines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(QLatin1String("\n "), QString()).remove(u'"').split(u'\n');
}

// The starts of a series over two years, as instants.
QStringList starts(const Event& master)
{
    QStringList out;
    for (const Event& o :
        RruleExpander::expand(master, QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC)))
        out << o.start_time.toUTC().toString(Qt::ISODate);
    return out;
}

} // namespace

class TestCalDavSeriesShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void seriesGoUpAndComeDownInTheirOwnTime_data();
    void seriesGoUpAndComeDownInTheirOwnTime();

private:
    SyncOutcome sync(SyncFixture& fixture);

    RadicaleServer m_radicale;
};

void TestCalDavSeriesShapes::initTestCase()
{
    m_radicale.addUser(kUser, kPassword);
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
}

SyncOutcome TestCalDavSeriesShapes::sync(SyncFixture& fixture)
{
    CalDavSyncClient client(fixture.hub.get());
    return runSync(client, fixture.storedCalendar(), kUser, kPassword, m_radicale.url().toString());
}

void TestCalDavSeriesShapes::seriesGoUpAndComeDownInTheirOwnTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("deleted"); // the occurrence deleted here, UTC
    QTest::addColumn<QString>("written"); // its EXDATE as written
    QTest::newRow("zone known by its VTIMEZONE")
        << "exchange-own-rules.ics"
        << "20251118T080000Z"
        << QStringLiteral("EXDATE;TZID=Mitteleuropäische Zeit :20251118T090000");
    QTest::newRow("floating") << "floating-series.ics"
                              << QDateTime(QDate(2025, 5, 3), QTime(7, 30), Qt::LocalTime)
                                     .toUTC()
                                     .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
                              << "EXDATE:20250503T073000";
}

void TestCalDavSeriesShapes::seriesGoUpAndComeDownInTheirOwnTime()
{
    QFETCH(QString, file);
    QFETCH(QString, deleted);
    QFETCH(QString, written);
    const QString path
        = QStringLiteral("/alice/%1/").arg(QString(file).remove(QLatin1String(".ics")));
    QVERIFY(m_radicale.makeCalendar(kUser, kPassword, path, file, QString(), { "VEVENT" }));
    const QString url = m_radicale.url(path).toString();

    // The file as an import stores it: every event pending with its text.
    SyncFixture first;
    QVERIFY(first.open(url));
    QFile source(fixturePath(file));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QList<Event> read = ICalParser::parse(ICalParser::decodeBytes(source.readAll()));
    QVERIFY(!read.isEmpty());
    for (Event event : read) {
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.calendar_id = first.calendar.id;
        event.sync_status = QStringLiteral("pending");
        QVERIFY(first.hub->events()->insert(event));
    }
    // One occurrence deleted, as the views do it.
    const QString uid = read.first().uid;
    Event master = *first.row(uid);
    const QString gone = QDateTime(QDate::fromString(deleted.left(8), QStringLiteral("yyyyMMdd")),
        QTime::fromString(deleted.mid(9, 6), QStringLiteral("HHmmss")), Qt::UTC)
                             .toString(Qt::ISODate);
    QVERIFY(starts(master).contains(gone));
    QJsonArray exdates = QJsonDocument::fromJson(master.exception_dates.toUtf8()).array();
    exdates.append(deleted);
    master.exception_dates
        = QString::fromUtf8(QJsonDocument(exdates).toJson(QJsonDocument::Compact));
    master.raw_icalendar = ICalParser::updateEventText(master);
    ++master.sequence;
    QVERIFY(first.hub->events()->update(master));
    const QStringList ours = starts(*first.row(uid));
    QVERIFY(!ours.isEmpty());
    QVERIFY(!ours.contains(gone));
    const SyncOutcome pushed = sync(first);
    QVERIFY2(pushed.completed, qPrintable(pushed.reason));

    // The other device reads the zone, or the floating times, as they came.
    const QJsonObject original = readFile(file);
    const QJsonObject server = resourceOf(
        QJsonDocument::fromJson(device({ QStringLiteral("dump"), url, kUser, kPassword })).array(),
        uid);
    QVERIFY(!server.isEmpty());
    QCOMPARE(
        server.value(QStringLiteral("timezones")), original.value(QStringLiteral("timezones")));
    QCOMPARE(server.value(QStringLiteral("zones")), original.value(QStringLiteral("zones")));
    const QJsonObject sent = masterOf(server);
    const QJsonObject came = masterOf(resourceOf(QJsonArray { original }, uid));
    for (const char* key : { "tzid", "start", "end", "rrule" })
        QCOMPARE(sent.value(QLatin1String(key)), came.value(QLatin1String(key)));
    QVERIFY(sent.value(QStringLiteral("exdates")).toArray().contains(gone));
    QVERIFY2(lines(server.value(QStringLiteral("data")).toString()).contains(written),
        qPrintable(server.value(QStringLiteral("data")).toString()));

    // Another data folder pulls the same series.
    SyncFixture second;
    QVERIFY(second.open(url));
    const SyncOutcome pulled = sync(second);
    QVERIFY2(pulled.completed, qPrintable(pulled.reason));
    const Event again = *second.row(uid);
    // The server writes its own copy of the VTIMEZONE (its lines in another
    // order): the same zone by the same name.
    QCOMPARE(TimeZones::isDefinition(again.timezone), TimeZones::isDefinition(master.timezone));
    QCOMPARE(again.timezone.section(QLatin1String("\r\n"), 0, 1),
        master.timezone.section(QLatin1String("\r\n"), 0, 1));
    QCOMPARE(again.start_time.timeSpec(), master.start_time.timeSpec());
    QCOMPARE(starts(again), ours);
    // A floating series' dates come back floating.
    if (master.start_time.timeSpec() == Qt::LocalTime) {
        for (const QJsonValue& date :
            QJsonDocument::fromJson(again.exception_dates.toUtf8()).array())
            QVERIFY2(!date.toString().endsWith(u'Z'), qPrintable(again.exception_dates));
    }
    QCOMPARE(second.hub->events()->getByCalendar(second.calendar.id).size(), read.size());
}

QTEST_GUILESS_MAIN(TestCalDavSeriesShapes)
#include "tst_caldavseriesshapes.moc"
