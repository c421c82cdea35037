/*
 * Exercises the token store against a running keyring that TestKeyring starts for the whole class.
 * If the keyring cannot start, initTestCase() skips everything instead of failing. The test
 * functions share that one keyring, so each uses keys of its own, and the one that stops it has to
 * stay last.
 */
#include "platform/orvoaccount/TokenStore.h"
#include "support/TestKeyring.h"

#include <QProcess>
#include <QTest>

using OrvoAccount::TokenStore;

namespace {

const QString kAppId = QStringLiteral("org.example.calendar.test");

} // namespace

// The token store on a real gnome-keyring, on a private session bus.
class TestTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip();
    void entriesOutliveTheHandle();
    void appIdsAreSeparate();
    void noSecretStoreGivesNoStore();

private:
    TestKeyring m_keyring;
};

void TestTokenStore::initTestCase()
{
    if (!m_keyring.start())
        QSKIP(qPrintable(QStringLiteral("gnome-keyring cannot start here: ") + m_keyring.error()));
}

void TestTokenStore::roundTrip()
{
    const auto store = TokenStore::create(kAppId);
    QVERIFY(store);
    // Umlauts, the euro sign and a character outside the 16-bit range show that the text survives
    // the trip unchanged.
    const QString value = QStringLiteral(R"({"access_token":"äö€ 𝄞","refresh_token":"r"})");

    // A key that was never written reads as nullopt, which is distinct from a stored value.
    QCOMPARE(store->read(QStringLiteral("never-written")), std::nullopt);
    QVERIFY(store->write(QStringLiteral("caldav-password-a1"), value));
    QCOMPARE(store->read(QStringLiteral("caldav-password-a1")), std::optional<QString>(value));
    // Writing to an existing key replaces its value.
    QVERIFY(store->write(QStringLiteral("caldav-password-a1"), QStringLiteral("second")));
    QCOMPARE(store->read(QStringLiteral("caldav-password-a1")), std::optional<QString>("second"));

    QVERIFY(store->remove(QStringLiteral("caldav-password-a1")));
    QCOMPARE(store->read(QStringLiteral("caldav-password-a1")), std::nullopt);
    // Removing a key that is already gone counts as success, so callers need not check first.
    QVERIFY(store->remove(QStringLiteral("caldav-password-a1")));
}

// The entry is in the keyring itself, where other Secret Service clients see it.
void TestTokenStore::entriesOutliveTheHandle()
{
    // The first store is a temporary and is destroyed at the end of this statement, before the
    // second one is created.
    QVERIFY(TokenStore::create(kAppId)->write(QStringLiteral("kept"), QStringLiteral("v1")));
    const auto reopened = TokenStore::create(kAppId);
    QVERIFY(reopened);
    QCOMPARE(reopened->read(QStringLiteral("kept")), std::optional<QString>("v1"));

    QProcess lookup;
    // secret-tool finds the entry by its attributes, with the app id as "server" and the key as
    // "user".
    lookup.start(QStringLiteral("secret-tool"),
        { QStringLiteral("lookup"), QStringLiteral("server"), kAppId, QStringLiteral("user"),
            QStringLiteral("kept") });
    QVERIFY(lookup.waitForFinished(10000));
    QCOMPARE(lookup.readAllStandardOutput(), QByteArray("v1"));
}

void TestTokenStore::appIdsAreSeparate()
{
    const auto first = TokenStore::create(kAppId);
    const auto second = TokenStore::create(kAppId + QStringLiteral(".dev"));
    QVERIFY(first && second);
    QVERIFY(first->write(QStringLiteral("shared-key"), QStringLiteral("first")));
    QVERIFY(second->write(QStringLiteral("shared-key"), QStringLiteral("second")));
    QCOMPARE(first->read(QStringLiteral("shared-key")), std::optional<QString>("first"));
    QCOMPARE(second->read(QStringLiteral("shared-key")), std::optional<QString>("second"));
    // An empty app id gives no store.
    QVERIFY(!TokenStore::create(QString()));
}

// No plain-text fallback: without a secret service there is no store at all.
void TestTokenStore::noSecretStoreGivesNoStore()
{
    m_keyring.stopKeyring();
    // The expected warning is part of the test: Qt Test reports a failure if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no secret store available"));
    QVERIFY(!TokenStore::create(kAppId));
}

QTEST_GUILESS_MAIN(TestTokenStore)
#include "tst_tokenstore.moc"
