/*
 * Checks how a calendar object's resource name and URL are derived from its UID. Each test method
 * runs once per row that its _data partner builds. A UID that can stand in a path as it is must be
 * kept as the file name, and one that can't must give way to a generated name. The URL test then
 * confirms that the name is appended to the collection's path, with that path's own encoding
 * untouched.
 */
#include "sync/caldav/CalDavHref.h"

#include <QRegularExpression>
#include <QTest>

class TestCalDavHref : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resourceName_data();
    void resourceName();
    void resourceUrlStaysInTheCollection_data();
    void resourceUrlStaysInTheCollection();
};

void TestCalDavHref::resourceName_data()
{
    QTest::addColumn<QString>("uid");
    // Chooses the branch in resourceName(): true expects the UID plus ".ics", false expects a
    // generated UUID name.
    QTest::addColumn<bool>("kept");
    QTest::newRow("uuid") << QStringLiteral("3f2a9c1e-8d4b-4c1a-9e2f-0a1b2c3d4e5f") << true;
    QTest::newRow("mail-like") << QStringLiteral("20240501T080000Z-42@host.example.org") << true;
    QTest::newRow("all safe punctuation") << QStringLiteral("a.b_c~d@e-f") << true;
    QTest::newRow("urn") << QStringLiteral("urn:uuid:3f2a9c1e") << false;
    QTest::newRow("slash") << QStringLiteral("../../other/x") << false;
    QTest::newRow("question mark") << QStringLiteral("a?b") << false;
    QTest::newRow("hash") << QStringLiteral("a#b") << false;
    // The percent sign is refused even in a valid escape, since a%2Fb turns into a/b once decoded.
    QTest::newRow("percent") << QStringLiteral("a%2Fb") << false;
    QTest::newRow("space") << QStringLiteral("a b") << false;
    QTest::newRow("leading dot") << QStringLiteral(".hidden") << false;
    QTest::newRow("non-ASCII") << QStringLiteral("caf\u00e9") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCalDavHref::resourceName()
{
    QFETCH(QString, uid);
    QFETCH(bool, kept);
    const QString name = CalDavHref::resourceName(uid);
    if (kept) {
        QCOMPARE(name, uid + QStringLiteral(".ics"));
    } else {
        static const QRegularExpression kUuidName(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.ics$"));
        QVERIFY2(kUuidName.match(name).hasMatch(), qPrintable(name));
        // The replacement isn't computed from the UID, so a caller can't derive it again and has
        // to keep the first result.
        QVERIFY(CalDavHref::resourceName(uid) != name); // fresh each time
    }
}

void TestCalDavHref::resourceUrlStaysInTheCollection_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("collection with slash")
        << QStringLiteral("https://dav.example.org/cal/work/") << QStringLiteral("e1")
        << QStringLiteral("https://dav.example.org/cal/work/e1.ics");
    // Plain relative resolution would replace the last segment here and give /cal/e1.ics, so the
    // missing slash has to be supplied first.
    QTest::newRow("collection without slash")
        << QStringLiteral("https://dav.example.org/cal/work") << QStringLiteral("e1")
        << QStringLiteral("https://dav.example.org/cal/work/e1.ics");
    // Decoding %2F would split one segment into two and address another collection.
    QTest::newRow("encoded collection kept")
        << QStringLiteral("https://dav.example.org/cal/a%2Fb%20c/") << QStringLiteral("e1")
        << QStringLiteral("https://dav.example.org/cal/a%2Fb%20c/e1.ics");
    QTest::newRow("encoded collection without slash")
        << QStringLiteral("https://dav.example.org/cal/a%2Fb") << QStringLiteral("e1")
        << QStringLiteral("https://dav.example.org/cal/a%2Fb/e1.ics");
}

void TestCalDavHref::resourceUrlStaysInTheCollection()
{
    QFETCH(QString, calendar);
    QFETCH(QString, uid);
    QFETCH(QString, expected);
    // Compared fully encoded, because the default toString() shows %20 as a space and would hide a
    // change in encoding.
    QCOMPARE(CalDavHref::resourceUrl(QUrl(calendar), uid).toString(QUrl::FullyEncoded), expected);
    // Repeated for each calendar row: the dots must not climb out of the collection, and the
    // question mark must not start a query.
    const QUrl unsafe = CalDavHref::resourceUrl(QUrl(calendar), QStringLiteral("../../x?y"));
    QVERIFY(unsafe.toString(QUrl::FullyEncoded)
                .startsWith(QUrl(calendar).toString(QUrl::FullyEncoded)));
    QVERIFY(!unsafe.hasQuery());
}

QTEST_GUILESS_MAIN(TestCalDavHref)
#include "tst_caldavhref.moc"
