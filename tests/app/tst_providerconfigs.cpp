/*
 * Checks the base addresses that ProviderConfigs returns with and without overrides in the
 * environment. builtIn() clears the variables and compares the defaults; overrides() runs once per
 * row of overrides_data(), sets one variable for each provider and reads the configurations back.
 * The environment is the shared state here, so it has to be set before google() or microsoft() is
 * called, and a row removes its two variables at the end.
 */
#include "app/Platform.h"
#include "app/ProviderConfigs.h"

#include <QTest>

// Where the providers' requests go: the build's hosts over https, or a
// loopback address from the environment, never anywhere else.
class TestProviderConfigs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtIn();
    void overrides_data();
    void overrides();
};

void TestProviderConfigs::builtIn()
{
    // Values inherited from the shell that starts the test would replace the defaults compared
    // below.
    for (const char* variable : { "GOOGLE_SIGNIN_URL", "GOOGLE_TOKEN_URL", "GOOGLE_API_URL",
             "MICROSOFT_SIGNIN_URL", "MICROSOFT_GRAPH_URL" })
        qunsetenv(variable);
    const ProviderConfig google = ProviderConfigs::google();
    QCOMPARE(google.signInBase, "https://accounts.google.com");
    QCOMPARE(google.tokenBase, "https://oauth2.googleapis.com");
    QCOMPARE(google.apiBase, "https://www.googleapis.com");
    QCOMPARE(google.tokenStoreAppId, Platform::tokenStoreAppId());
    QCOMPARE(google.requestTimeoutMs, 30000);
    const ProviderConfig microsoft = ProviderConfigs::microsoft();
    QCOMPARE(microsoft.signInBase, "https://login.microsoftonline.com");
    QCOMPARE(microsoft.tokenBase, "https://login.microsoftonline.com");
    QCOMPARE(microsoft.apiBase, "https://graph.microsoft.com");
    QVERIFY(microsoft.clientSecret.isEmpty());
    QCOMPARE(microsoft.tokenStoreAppId, Platform::tokenStoreAppId());
}

void TestProviderConfigs::overrides_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("base"); // empty: the built-in one stays

    QTest::newRow("loopback with a port") << "http://127.0.0.1:8080"
                                          << "http://127.0.0.1:8080";
    // An accepted value comes back without its final slash; in the other accepted rows value and
    // base are the same text.
    QTest::newRow("trailing slash") << "http://127.0.0.1:8080/"
                                    << "http://127.0.0.1:8080";
    QTest::newRow("another loopback address") << "https://127.0.0.2"
                                              << "https://127.0.0.2";
    QTest::newRow("IPv6 loopback") << "http://[::1]:9000"
                                   << "http://[::1]:9000";
    QTest::newRow("another host") << "https://auth.example.net"
                                  << "";
    QTest::newRow("a local network address") << "http://192.168.1.5:8080"
                                             << "";
    // A host name is refused even if it resolves to loopback; the address has to be written as a
    // number.
    QTest::newRow("a name, not an address") << "http://localhost:8080"
                                            << "";
    QTest::newRow("with a path") << "http://127.0.0.1:8080/o/oauth2"
                                 << "";
    QTest::newRow("with a user") << "http://me@127.0.0.1:8080"
                                 << "";
    QTest::newRow("another scheme") << "ftp://127.0.0.1"
                                    << "";
    QTest::newRow("not a URL") << "127.0.0.1:8080"
                               << "";
}

void TestProviderConfigs::overrides()
{
    QFETCH(QString, value);
    QFETCH(QString, base);
    // Has to be registered before microsoft() logs the warning. QTest fails the row if the warning
    // does not come, so a refused value must also be reported.
    if (base.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignoring MICROSOFT_GRAPH_URL"));
    qputenv("MICROSOFT_GRAPH_URL", value.toUtf8());
    qputenv("GOOGLE_TOKEN_URL", "http://127.0.0.1:7000");
    const ProviderConfig microsoft = ProviderConfigs::microsoft();
    QCOMPARE(
        microsoft.apiBase, base.isEmpty() ? QStringLiteral("https://graph.microsoft.com") : base);
    // An override reaches one base alone: the row changes the API base, and the sign-in base of
    // the same provider keeps its default.
    QCOMPARE(microsoft.signInBase, "https://login.microsoftonline.com");
    QCOMPARE(ProviderConfigs::google().tokenBase, "http://127.0.0.1:7000");
    QCOMPARE(ProviderConfigs::google().signInBase, "https://accounts.google.com");
    qunsetenv("MICROSOFT_GRAPH_URL");
    qunsetenv("GOOGLE_TOKEN_URL");
}

QTEST_GUILESS_MAIN(TestProviderConfigs)
#include "tst_providerconfigs.moc"
