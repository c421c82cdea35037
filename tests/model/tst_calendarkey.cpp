/*
 * Pins how a calendar's type and address become a hashed key, how an address becomes a server id,
 * and how both are looked up in lists. Qt Test runs a _data slot first to fill a table, then calls
 * the slot of the same name once per row, which reads the row with QFETCH. The two normalisations
 * differ: keys are built from lower-cased text, while server ids keep their case. Expected keys
 * are mostly written as the text before hashing, so the rule behind a row can be read from the
 * table.
 */
#include "model/CalendarKey.h"
#include "model/JsonField.h"
#include "model/LocalDefaults.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QTest>

using namespace Orvessa;

namespace {

// Hashes the UTF-8 bytes and returns 64 lower-case hex digits. QCOMPARE is case-sensitive, so
// compute has to return lower-case hex as well.
QString sha256Hex(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A null key makes a calendar that has none, as keyLookups needs for its entry "b".
Calendar calendar(const QString& id, const QString& key)
{
    Calendar c;
    c.id = id;
    c.canonical_key = key;
    return c;
}

} // namespace

// Qt Test pairs a data slot with its test by name, so renaming one means renaming the other.
class TestCalendarKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compute_data();
    void compute();
    void personalCalendarKeyIsStable();
    void serverIdFor_data();
    void serverIdFor();
    void collapsedServerIdsMatchUrls();
    void keyLookups();
    void hasValue_data();
    void hasValue();
};

void TestCalendarKey::compute_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("hashed"); // empty: no key

    // Values fill the columns in the order in which these were added, so the streaming order must
    // follow the addColumn calls.
    const auto row = [](const char* name, const char* type, const char* url, const char* hashed) {
        QTest::newRow(name) << QString::fromUtf8(type) << QString::fromUtf8(url)
                            << QString::fromUtf8(hashed);
    };
    // Scheme and host go, the trailing slash goes and the rest is lower-cased. The icloud type is
    // hashed under the caldav prefix, so this row and the next two share one key.
    row("icloud url", "icloud", "https://p42-caldav.icloud.example/123456/calendars/Home/",
        "caldav:/123456/calendars/home");
    row("same path, other host", "caldav",
        "https://p07-caldav.icloud.example/123456/calendars/home", "caldav:/123456/calendars/home");
    row("bare path", "caldav", "/123456/calendars/home", "caldav:/123456/calendars/home");
    row("bare path, trailing slash", "caldav", "/dav/cal/", "caldav:/dav/cal");
    row("port, user and fragment dropped", "caldav", "https://me@dav.example:8443/dav/cal/#x",
        "caldav:/dav/cal");
    // Escapes are decoded before hashing: Work%20Cal becomes "work cal". The zoho type shares the
    // caldav prefix too.
    row("percent-escapes decoded", "zoho",
        "https://calendar.zoho.example/caldav/Work%20Cal/events/",
        "caldav:/caldav/work cal/events");
    // The slash before the query stays, because only a slash at the very end is trimmed. Since the
    // query counts, this row and the next get different keys.
    row("query kept", "caldav", "https://dav.example/cal/?View=1", "caldav:/cal/?view=1");
    row("other query", "caldav", "https://dav.example/cal/?View=2", "caldav:/cal/?view=2");
    // An empty address still yields a key, that of the bare prefix; only the type decides whether
    // there is a key at all.
    row("empty caldav url", "caldav", "", "caldav:");
    row("local personal", "orvessa", "local://calendar/orvessa-personal-default",
        "orvessa:orvessa-personal-default");
    row("cloud personal", "orvessa", "orvessa://personal", "orvessa:orvessa-personal-default");
    // The personal alias must match without a trailing slash here; otherwise the text is treated
    // as an ordinary id. serverIdFor differs and accepts the alias with the slash.
    row("cloud personal, trailing slash", "orvessa", "orvessa://personal/", "orvessa:personal");
    row("cloud calendar", "orvessa", "orvessa://Calendar/B7e1/", "orvessa:b7e1");
    row("only the first prefix goes", "orvessa", "orvessa://local://x", "orvessa:local://x");
    row("google id", "google", "Primary", "google:primary");
    row("microsoft id", "microsoft", "AAMkAGI2/", "microsoft:aamkagi2");
    // Feeds keep their scheme, so the same feed under webcal and https has two keys.
    row("webcal feed", "webcal", "webcal://feeds.example/holidays.ics",
        "webcal:webcal://feeds.example/holidays.ics");
    row("https feed", "webcal", "https://feeds.example/holidays.ics",
        "webcal:https://feeds.example/holidays.ics");
    // Types are matched case-sensitively, and a type that is not recognised gives no key even when
    // the address is valid.
    row("upper-case type", "CalDAV", "https://dav.example/cal/", "");
    row("empty type", "", "https://dav.example/cal/", "");
    row("unknown type", "exchange", "https://dav.example/cal/", "");
}

void TestCalendarKey::compute()
{
    QFETCH(QString, type);
    QFETCH(QString, url);
    QFETCH(QString, hashed);

    const std::optional<QString> key = CalendarKey::compute(type, url);
    if (hashed.isEmpty()) {
        QVERIFY(!key.has_value());
        return;
    }
    // QVERIFY returns from the slot on failure, so the dereference below is not reached without a
    // value.
    QVERIFY(key.has_value());
    QCOMPARE(*key, sha256Hex(hashed));
}

// The seeded on-device calendar and the cloud's personal calendar must agree
// on every device and every version, so the value is pinned.
void TestCalendarKey::personalCalendarKeyIsStable()
{
    // A literal is used instead of sha256Hex so that a change to the text being hashed cannot pass
    // by being changed in the expectation too.
    const QString pinned
        = QStringLiteral("7c453bd8f15ae666c94fb6533688543f9d08f1ff54c39c1f313e58da3f08d9f5");
    QCOMPARE(CalendarKey::compute(QStringLiteral("orvessa"),
                 QString::fromLatin1(LocalDefaults::PersonalCalendarUrl)),
        std::optional<QString>(pinned));
    QCOMPARE(CalendarKey::compute(QStringLiteral("orvessa"), QStringLiteral("orvessa://personal")),
        std::optional<QString>(pinned));
}

void TestCalendarKey::serverIdFor_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("serverId");

    // Blanks are trimmed, the prefixes match in any case, and "Work" keeps its capital. Qt Test
    // turns the char literals into QString, which matches the column type.
    QTest::newRow("prefixes, case and blanks") << " ORVESSA://Calendar/Work/ "
                                               << "fb"
                                               << "Work";
    // Nothing is left once the prefix and slashes are gone, so the fallback is returned.
    QTest::newRow("bare scheme") << "orvessa://"
                                 << "fb"
                                 << "fb";
    QTest::newRow("only slashes") << "orvessa:///"
                                  << "fb"
                                  << "fb";
    QTest::newRow("personal alias") << "orvessa://PERSONAL"
                                    << "fb"
                                    << "orvessa-personal-default";
    QTest::newRow("personal, trailing slash") << "orvessa://personal/"
                                              << "fb"
                                              << "orvessa-personal-default";
    QTest::newRow("local personal") << "local://calendar/orvessa-personal-default"
                                    << "fb"
                                    << "orvessa-personal-default";
    QTest::newRow("only the first prefix goes") << "orvessa://local://x"
                                                << "fb"
                                                << "local://x";
    QTest::newRow("https url") << "https://dav.example/cal//"
                               << "https://dav.example/cal//"
                               << "https://dav.example/cal";
}

void TestCalendarKey::serverIdFor()
{
    QFETCH(QString, url);
    QFETCH(QString, fallback);
    QFETCH(QString, serverId);
    QCOMPARE(CalendarKey::serverIdFor(url, fallback), serverId);
}

void TestCalendarKey::collapsedServerIdsMatchUrls()
{
    // Entries are ids without a scheme. "calendar/B7e1/" loses its prefix and slash, while "/"
    // stays as it is because trimming would leave it empty.
    const QSet<QString> collapsed = CalendarKey::collapseServerIds(
        { QStringLiteral("personal"), QStringLiteral("calendar/B7e1/"), QStringLiteral("/") });
    QCOMPARE(collapsed,
        QSet<QString>({ QStringLiteral("orvessa-personal-default"), QStringLiteral("B7e1"),
            QStringLiteral("/") }));

    // The last argument is null in these three calls, so the address alone decides. "B7e1" is
    // found and "b7e1" is not, since ids are case-sensitive.
    QVERIFY(CalendarKey::serverListContains(
        collapsed, QString::fromLatin1(LocalDefaults::PersonalCalendarUrl), QString()));
    QVERIFY(
        CalendarKey::serverListContains(collapsed, QStringLiteral("orvessa://B7e1"), QString()));
    QVERIFY(
        !CalendarKey::serverListContains(collapsed, QStringLiteral("orvessa://b7e1"), QString()));
}

void TestCalendarKey::keyLookups()
{
    // Two calendars share "k1" and one has no key, to show which duplicate wins and what happens
    // to a missing key.
    const QList<Calendar> calendars = {
        calendar(QStringLiteral("a"), QStringLiteral("k1")),
        calendar(QStringLiteral("b"), QString()),
        calendar(QStringLiteral("c"), QStringLiteral("k2")),
        calendar(QStringLiteral("d"), QStringLiteral("k1")),
    };

    // With a duplicate key the first calendar wins here, whereas keysToIds below gives the last
    // one, "d".
    QCOMPARE(CalendarKey::resolve(QStringLiteral("k1"), calendars), std::optional<QString>("a"));
    QCOMPARE(CalendarKey::resolve(QStringLiteral("K1"), calendars), std::nullopt);

    // Input order and repeats are kept: "c" gives "k2" twice. The calendar without a key and the
    // unknown id are dropped silently.
    QCOMPARE(CalendarKey::idsToKeys({ "c", "b", "missing", "a", "c" }, calendars),
        QList<QString>({ "k2", "k1", "k2" }));

    // Both result lists follow the order of the input keys, and unknown keys are reported instead
    // of dropped.
    const CalendarKey::ResolveResult result
        = CalendarKey::keysToIds({ "k3", "k1", "k2", "k0" }, calendars);
    QCOMPARE(result.resolved, QList<QString>({ "d", "c" }));
    QCOMPARE(result.unresolved, QList<QString>({ "k3", "k0" }));
}

void TestCalendarKey::hasValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");

    // Just an absent member or a JSON null counts as no value; empty or zero-like values are still
    // values.
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("empty string") << "empty" << true;
    QTest::newRow("false") << "no" << true;
    QTest::newRow("zero") << "zero" << true;
    QTest::newRow("empty object") << "object" << true;
}

void TestCalendarKey::hasValue()
{
    QFETCH(QString, key);
    QFETCH(bool, present);
    const QJsonObject object
        = QJsonDocument::fromJson(R"({"null":null,"empty":"","no":false,"zero":0,"object":{}})")
              .object();
    QCOMPARE(JsonField::hasValue(object, key), present);
}

QTEST_GUILESS_MAIN(TestCalendarKey)
#include "tst_calendarkey.moc"
