#include "AccountFixture.h"
#include "platform/orvoaccount/AccountScreen.h"

#include <QLabel>
#include <QPushButton>

// The account window over the account client: what it shows signed out and
// signed in, that it follows the sign-in state, that Sign Out only asks, and
// the account the next start remembers.
class TestAccountScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheSignIn();
    void portalOnlyForWebAddresses_data();
    void portalOnlyForWebAddresses();
    void asksBeforeAnotherUserGetsThisDevicesCalendars();
};

void TestAccountScreen::followsTheSignIn()
{
    AccountFixture fixture;
    std::unique_ptr<OrvoAccount::Client> client = fixture.makeClient();
    OrvoAccount::AccountScreen screen(client.get());
    const auto visible = [&screen](const char* name) {
        return screen.findChild<QWidget*>(QLatin1String(name))->isVisibleTo(&screen);
    };
    QCOMPARE(screen.findChild<QLabel*>("state")->text(), QStringLiteral("You are not signed in."));
    QVERIFY(visible("signIn"));
    QVERIFY(!visible("signOut"));
    QVERIFY(!visible("account"));

    QVERIFY(fixture.signIn(*client));
    QCOMPARE(screen.findChild<QLabel*>("state")->text(), QStringLiteral("You are signed in."));
    QCOMPARE(screen.findChild<QLabel*>("account")->text(), fixture.service.username);
    QVERIFY(visible("signOut"));
    QVERIFY(!visible("signIn"));

    QSignalSpy asked(&screen, &OrvoAccount::AccountScreen::logoutRequested);
    QTest::mouseClick(screen.findChild<QPushButton*>("signOut"), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QVERIFY(client->isAuthenticated());

    // The next start takes up the sign-in with its account name, and no secret shows.
    std::unique_ptr<OrvoAccount::Client> next = fixture.makeClient();
    QVERIFY(next->isAuthenticated());
    QCOMPARE(next->auth()->accountName(), fixture.service.username);
    OrvoAccount::AccountScreen again(next.get());
    QCOMPARE(again.findChild<QLabel*>("account")->text(), fixture.service.username);
    QVERIFY(!fixture.secretLogged());

    client->auth()->logout();
    QCOMPARE(screen.findChild<QLabel*>("state")->text(), QStringLiteral("You are not signed in."));
    QVERIFY(!visible("account"));
}

void TestAccountScreen::portalOnlyForWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("offered");
    QTest::newRow("https") << "https://account.example.org" << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/account" << true;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAccountScreen::portalOnlyForWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, offered);
    AccountFixture fixture;
    OrvoAccount::ClientConfig config = fixture.config();
    config.accountPortalUrl = address;
    std::unique_ptr<OrvoAccount::Client> client = fixture.makeClient(config);
    OrvoAccount::AccountScreen screen(client.get());
    QCOMPARE(screen.findChild<QPushButton*>("portal")->isVisibleTo(&screen), offered);
}

// Signed in as someone else than the user this device synced with, the
// window says so and asks; the same user (letter case aside) is not asked.
void TestAccountScreen::asksBeforeAnotherUserGetsThisDevicesCalendars()
{
    AccountFixture fixture;
    std::unique_ptr<OrvoAccount::Client> client = fixture.makeClient();
    OrvoAccount::AccountScreen screen(client.get());
    screen.setSyncedUser(QStringLiteral("grace@example.org"));
    auto* useHere = screen.findChild<QPushButton*>("useHere");
    auto* notice = screen.findChild<QLabel*>("otherUser");
    QVERIFY(!useHere->isVisibleTo(&screen)); // signed out: nobody to ask about

    QVERIFY(fixture.signIn(*client));
    QVERIFY(useHere->isVisibleTo(&screen));
    QCOMPARE(useHere->text(), QStringLiteral("Use this device's calendars with ada@example.org"));
    QVERIFY(notice->text().contains(QLatin1String("grace@example.org")));
    QVERIFY(screen.findChild<QPushButton*>("signOut")->isVisibleTo(&screen));
    QSignalSpy chosen(&screen, &OrvoAccount::AccountScreen::useDeviceCalendarsRequested);
    QTest::mouseClick(useHere, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);

    screen.setSyncedUser(QStringLiteral("ADA@example.org"));
    QVERIFY(!useHere->isVisibleTo(&screen));
    QVERIFY(!notice->isVisibleTo(&screen));
}

QTEST_MAIN(TestAccountScreen)
#include "tst_accountscreen.moc"
