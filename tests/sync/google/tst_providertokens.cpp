/*
 * Checks how the Google and Microsoft services turn tokens into one JSON text per account and
 * back. Both are configured once with the same app id, so their entries share one place and are
 * told apart by the provider prefix in the entry name. Most tests create a MemorySecretStore
 * before calling a service, then seed or inspect its entries directly; the last one uses a real
 * keyring and reads the entry from a separate process. Exact text is checked through Google and
 * odd input through Microsoft, so each table exercises just one provider.
 */
#include "support/MemorySecretStore.h"
#include "support/TestKeyring.h"
#include "sync/google/AuthService.h"
#include "sync/microsoft/AuthService.h"

#include <QProcess>
#include <QTest>
#include <QTimeZone>

namespace {

// Outer key of the in-memory entries, and the "server" attribute when the real keyring is queried.
const QString kAppId = QStringLiteral("org.example.calendar.tokens");

ProviderConfig configWithStore()
{
    ProviderConfig config;
    config.tokenStoreAppId = kAppId;
    return config;
}

// The trailing Z in the text gives the result a UTC time spec, and the milliseconds are kept. Text
// that does not parse yields an invalid QDateTime rather than an error.
QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

} // namespace

// The Google and Microsoft token records in the secret store: the entry's
// exact text, what reads back from entries of every shape, and the real
// keyring.
class TestProviderTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void storesTheEntryText_data();
    void storesTheEntryText();
    void loadsEntries_data();
    void loadsEntries();
    void providersAndAccountsKeepTheirOwnEntries();
    void noSecretStore();
    void onGnomeKeyring();
};

// Qt Test runs this once, before the other tests, so none of them configures a service itself.
void TestProviderTokens::initTestCase()
{
    Google::AuthService::configure(configWithStore());
    Microsoft::AuthService::configure(configWithStore());
}

void TestProviderTokens::storesTheEntryText_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QDateTime>("expiry");
    QTest::addColumn<QString>("text");

    // The expected text is compared character by character, so member order, spacing and the
    // three-digit milliseconds are all part of the format.
    QTest::newRow("all three")
        << "a.1"
        << "r/1" << utc("2024-05-17T10:00:00.123Z")
        << R"({"access_token":"a.1","expires_at":"2024-05-17T10:00:00.123Z","refresh_token":"r/1"})";
    // An invalid expiry is written as an empty string; the member is neither left out nor null.
    QTest::newRow("no expiry") << "a"
                               << "r" << QDateTime()
                               << R"({"access_token":"a","expires_at":"","refresh_token":"r"})";
    QTest::newRow("no refresh token")
        << "a"
        << "" << utc("2024-05-17T10:00:00.000Z")
        << R"({"access_token":"a","expires_at":"2024-05-17T10:00:00.000Z","refresh_token":""})";
    // Berlin is two hours ahead of UTC in May, so 12:00:00.005 there becomes 10:00:00.005Z.
    QTest::newRow("an expiry in another zone is written in UTC")
        << ""
        << "r" << QDateTime(QDate(2024, 5, 17), QTime(12, 0, 0, 5), QTimeZone("Europe/Berlin"))
        << R"({"access_token":"","expires_at":"2024-05-17T10:00:00.005Z","refresh_token":"r"})";
    QTest::newRow("text that needs escaping")
        << "a\"b\\c"
        << "ü €" << QDateTime()
        << R"({"access_token":"a\"b\\c","expires_at":"","refresh_token":"ü €"})";
}

void TestProviderTokens::storesTheEntryText()
{
    QFETCH(QString, access);
    QFETCH(QString, refresh);
    QFETCH(QDateTime, expiry);
    QFETCH(QString, text);
    MemorySecretStore secrets;

    Google::AuthService::StoredTokens tokens;
    tokens.refreshToken = refresh;
    tokens.expiresAt = expiry;
    tokens.accessToken = access;
    QVERIFY(Google::AuthService::storeTokens(QStringLiteral("acc-1"), tokens));
    // Comparing the whole hash also proves that nothing else was written under this app id.
    QCOMPARE(secrets.entries.value(kAppId),
        (QHash<QString, QString> { { "google-tokens-acc-1", text } }));

    const auto loaded = Google::AuthService::loadTokens(QStringLiteral("acc-1"));
    QCOMPARE(loaded.accessToken, access);
    QCOMPARE(loaded.refreshToken, refresh);
    // QDateTime equality compares instants, so the Berlin row matches although it comes back in
    // UTC.
    QCOMPARE(loaded.expiresAt, expiry);
    // Equality ignores the zone, hence this separate check of the time spec. With an invalid
    // expiry both sides are UTC and the line checks nothing.
    QCOMPARE(loaded.expiresAt.isValid() ? loaded.expiresAt.timeSpec() : Qt::UTC, Qt::UTC);
    // Validity follows the refresh token alone: the "no refresh token" row has an access token and
    // an expiry, yet is not valid.
    QCOMPARE(loaded.isValid(), !refresh.isEmpty());
}

void TestProviderTokens::loadsEntries_data()
{
    QTest::addColumn<QVariant>("entry"); // null: no entry at all
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("expiry"); // empty: invalid

    QTest::newRow("no entry") << QVariant() << ""
                              << ""
                              << "";
    // This variant holds an empty string and is not null, so an entry is stored, unlike in the row
    // above.
    QTest::newRow("empty text") << QVariant("") << ""
                                << ""
                                << "";
    QTest::newRow("not JSON") << QVariant("access_token=a") << ""
                              << ""
                              << "";
    QTest::newRow("a JSON array") << QVariant(R"(["a","r"])") << ""
                                  << ""
                                  << "";
    QTest::newRow("other order, extra members") << QVariant(
        R"({"version":2,"refresh_token":"r","scope":"x","expires_at":"2024-05-17T10:00:00.250Z","access_token":"a"})")
                                                << "a"
                                                << "r"
                                                << "2024-05-17T10:00:00.250Z";
    // Values of another type read as empty and are not converted: the number 1 does not become
    // "1".
    QTest::newRow("members that are not strings")
        << QVariant(R"({"access_token":1,"expires_at":null,"refresh_token":true})") << ""
        << ""
        << "";
    // A bad expiry costs only the expiry. Both tokens survive and the result still counts as
    // valid.
    QTest::newRow("unreadable expiry, both tokens")
        << QVariant(R"({"access_token":"a","expires_at":"soon","refresh_token":"r"})") << "a"
        << "r"
        << "";
    QTest::newRow("missing expiry")
        << QVariant(R"({"access_token":"a","refresh_token":"r"})") << "a"
        << "r"
        << "";
    // The access token is returned even though the result is not valid, so callers must test
    // isValid() and not just look for a token.
    QTest::newRow("only an access token")
        << QVariant(R"({"access_token":"a","expires_at":"","refresh_token":""})") << "a"
        << ""
        << "";
}

void TestProviderTokens::loadsEntries()
{
    QFETCH(QVariant, entry);
    QFETCH(QString, access);
    QFETCH(QString, refresh);
    QFETCH(QString, expiry);
    MemorySecretStore secrets;
    // The text is put in directly, bypassing storeTokens, which could not produce most of these
    // shapes.
    if (!entry.isNull())
        secrets.entries[kAppId].insert(QStringLiteral("microsoft-tokens-acc-1"), entry.toString());

    const auto loaded = Microsoft::AuthService::loadTokens(QStringLiteral("acc-1"));
    QCOMPARE(loaded.accessToken, access);
    QCOMPARE(loaded.refreshToken, refresh);
    // Invalid QDateTime values compare equal, so an empty column demands an invalid expiry.
    QCOMPARE(loaded.expiresAt, expiry.isEmpty() ? QDateTime() : utc(qPrintable(expiry)));
    QCOMPARE(loaded.isValid(), !refresh.isEmpty());
}

void TestProviderTokens::providersAndAccountsKeepTheirOwnEntries()
{
    MemorySecretStore secrets;
    // Using one id for both providers leaves the entry name's prefix as the only thing separating
    // them.
    const QString id = QStringLiteral("same-id");
    QVERIFY(
        Google::AuthService::storeTokens(id, { QStringLiteral("ga"), QStringLiteral("gr"), {} }));
    QVERIFY(Microsoft::AuthService::storeTokens(
        id, { QStringLiteral("ma"), QStringLiteral("mr"), {} }));
    QVERIFY(Google::AuthService::storeTokens(
        QStringLiteral("other"), { QStringLiteral("oa"), QStringLiteral("or"), {} }));
    QCOMPARE(secrets.entries.value(kAppId).size(), 3);

    // Signing in again replaces only that entry.
    QVERIFY(
        Google::AuthService::storeTokens(id, { QStringLiteral("ga2"), QStringLiteral("gr2"), {} }));
    QCOMPARE(Google::AuthService::loadTokens(id).refreshToken, "gr2");
    QCOMPARE(Microsoft::AuthService::loadTokens(id).refreshToken, "mr");

    // Only Google's entry for this id may go; Microsoft's with the same id and Google's other
    // account must remain.
    Google::AuthService::clearTokens(id);
    QVERIFY(!Google::AuthService::loadTokens(id).isValid());
    QVERIFY(Google::AuthService::loadTokens(id).accessToken.isEmpty());
    QCOMPARE(Microsoft::AuthService::loadTokens(id).accessToken, "ma");
    QCOMPARE(Google::AuthService::loadTokens(QStringLiteral("other")).accessToken, "oa");

    // Reads through one open store, as a list of accounts does.
    const auto store = OrvoAccount::TokenStore::create(kAppId);
    // Taken after create(), so the final comparison shows that the overloads taking a store open
    // no further one.
    const int opened = secrets.opened;
    QCOMPARE(Microsoft::AuthService::loadTokens(*store, id).refreshToken, "mr");
    QCOMPARE(Google::AuthService::loadTokens(*store, QStringLiteral("other")).refreshToken, "or");
    QCOMPARE(secrets.opened, opened);
}

void TestProviderTokens::noSecretStore()
{
    MemorySecretStore secrets;
    secrets.entries[kAppId].insert(QStringLiteral("google-tokens-a"),
        QStringLiteral(R"({"access_token":"a","expires_at":"","refresh_token":"r"})"));
    // The entry is seeded first, so the failed load below is due to the store and not to a missing
    // entry.
    secrets.available = false;
    QVERIFY(
        !Google::AuthService::storeTokens(QStringLiteral("b"), { {}, QStringLiteral("r"), {} }));
    QVERIFY(!Google::AuthService::loadTokens(QStringLiteral("a")).isValid());
    Google::AuthService::clearTokens(QStringLiteral("a"));
    // One entry left means that "b" was not written and that clearing "a" without a store removed
    // nothing.
    QCOMPARE(secrets.entries.value(kAppId).size(), 1);

    // A store that answers but cannot read counts as no sign-in.
    secrets.available = true;
    secrets.lookupsFail = true;
    QVERIFY(!Google::AuthService::loadTokens(QStringLiteral("a")).isValid());
}

// On the desktop's Secret Service the entry is the text itself, as any other
// client of the keyring reads it.
void TestProviderTokens::onGnomeKeyring()
{
    TestKeyring keyring;
    // A machine without a usable keyring skips the test instead of failing it.
    if (!keyring.start())
        QSKIP(qPrintable(QStringLiteral("gnome-keyring cannot start here: ") + keyring.error()));
    const Microsoft::AuthService::StoredTokens tokens { QStringLiteral("eyJ0.access"),
        QStringLiteral("M.R3_rotating"), utc("2031-01-02T03:04:05.678Z") };
    QVERIFY(Microsoft::AuthService::storeTokens(QStringLiteral("k1"), tokens));

    QProcess lookup;
    lookup.start(QStringLiteral("secret-tool"),
        { QStringLiteral("lookup"), QStringLiteral("server"), kAppId, QStringLiteral("user"),
            QStringLiteral("microsoft-tokens-k1") });
    // This is also false if secret-tool could not be started, so a missing tool fails the test
    // rather than skipping it.
    QVERIFY(lookup.waitForFinished(10000));
    // The raw bytes must match, so even an added newline would fail here.
    QCOMPARE(lookup.readAllStandardOutput(),
        QByteArray(
            R"({"access_token":"eyJ0.access","expires_at":"2031-01-02T03:04:05.678Z","refresh_token":"M.R3_rotating"})"));

    const auto loaded = Microsoft::AuthService::loadTokens(QStringLiteral("k1"));
    QCOMPARE(loaded.refreshToken, tokens.refreshToken);
    QCOMPARE(loaded.expiresAt, tokens.expiresAt);
    Microsoft::AuthService::clearTokens(QStringLiteral("k1"));
    QVERIFY(!Microsoft::AuthService::loadTokens(QStringLiteral("k1")).isValid());
    QVERIFY(!Google::AuthService::loadTokens(QStringLiteral("k1")).isValid());
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProviderTokens)
#include "tst_providertokens.moc"
