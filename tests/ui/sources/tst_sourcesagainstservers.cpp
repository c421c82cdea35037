/*
 * Drives the account and calendar dialogs with key presses and clicks, then compares what they
 * show with the SQLite file, the keyring and the CalDAV servers. The slots share one application
 * state, one rights file and two Radicale servers, so what one slot leaves behind is the input of
 * a later one. connectsWhatDiscoveryUsed() adds the account that alice() looks up afterwards,
 * until removedAccountTakesItsPassword() deletes it. certificateTrustedAndPinned() adds the
 * account "Secure", which changedCertificateFails() then points at another server. Handlers for
 * modal boxes are registered before the click that opens the box, because the click may not return
 * until the box is answered.
 */
#include "app/Platform.h"
#include "model/Clock.h"
#include "storage/AccountRepository.h"
#include "storage/CalendarRepository.h"
#include "storage/StorageFixture.h"
#include "support/RadicaleServer.h"
#include "support/SelfSignedCertificate.h"
#include "support/ServerProcess.h"
#include "support/TestKeyring.h"
#include "support/WidgetFixture.h"
#include "sync/caldav/CalDavSyncClient.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/AccountFormDialog.h"
#include "ui/sources/CalDavCertificateDialog.h"
#include "ui/sources/CalDavConnectionDialog.h"
#include "ui/sources/CalendarFormDialog.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/SourcesFixture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

using namespace FormDriver;
using namespace SourcesDriver;

namespace {

// The inner space has to survive typing, the login and the keyring, since secretTool() output is
// compared with this text exactly.
const QString kAlicePassword = QStringLiteral("wonder land");
const QString kBobPassword = QStringLiteral("builder");

// Every user reads the root, owns their principal and writes their calendars;
// `readOnly` names a calendar of alice that she may only read.
QByteArray rights(const QString& readOnly = QString())
{
    // Radicale takes the first section that matches a path, so the order of the sections matters.
    // Uppercase letters grant access to plain collections such as the root and the principal,
    // lowercase ones to calendars.
    QByteArray text = "[root]\nuser: .+\ncollection:\npermissions: R\n\n"
                      "[principal]\nuser: .+\ncollection: {user}\npermissions: RW\n\n";
    // Has to come before [calendars], whose pattern also matches this path. With "readonly" the
    // section covers alice/readonly with r alone; placed last, it would never be reached and alice
    // could still write there.
    if (!readOnly.isEmpty())
        text += "[readonly]\nuser: alice\ncollection: alice/" + readOnly.toUtf8()
            + "\npermissions: r\n\n";
    // The pattern matches exactly one level below the user: alice/work fits, alice itself does not
    // and is covered by [principal].
    text += "[calendars]\nuser: .+\ncollection: {user}/[^/]+\npermissions: rw\n";
    return text;
}

// Returns the standard output of a finished program, or an empty array after a warning if it
// failed. Callers can't tell a failure from a program that printed nothing. The argument list must
// not be empty, because the warning quotes its first entry.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false for a program that could not be started as well as for one still
    // running after 60 seconds.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.first()
                             << "failed:" << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// The other device's view of the account: calendar names by URL.
QMap<QString, QString> calendarsOnServer(
    const QUrl& url, const QString& user, const QString& password)
{
    // The script prints a JSON array of objects with "url" and "name". If it fails, the empty
    // output parses to an empty array and the map is empty, just as for a user without calendars.
    const QByteArray out = run(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
                + QStringLiteral("/ui/sources/caldav_collections.py"),
            QStringLiteral("list"), url.toString(), user, password });
    QMap<QString, QString> names;
    for (const QJsonValue& entry : QJsonDocument::fromJson(out).array())
        names.insert(
            entry[QStringLiteral("url")].toString(), entry[QStringLiteral("name")].toString());
    return names;
}

// Runs one command of the same script for its effect and reports success by exit code, without
// reading its output. `extra` goes after the password: the "event" command gets an id and a title
// there, "delete" gets nothing more.
bool otherDevice(const QString& command, const QString& url, const QString& user,
    const QString& password, const QStringList& extra = {})
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
        QStringList { qEnvironmentVariable("CALENDAR_TEST_SOURCE_DIR")
                + QStringLiteral("/ui/sources/caldav_collections.py"),
            command, url, user, password }
            + extra);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// What the keyring holds under `key`, as another Secret Service client reads it.
QString secretTool(const QString& key)
{
    // The attributes are name and value pairs, server then user, and both must match the stored
    // entry. If there is no such entry, secret-tool exits with an error and the result is an empty
    // string, which is how a removed password is recognised.
    return QString::fromUtf8(run(QStringLiteral("secret-tool"),
        { QStringLiteral("lookup"), QStringLiteral("server"), Platform::tokenStoreAppId(),
            QStringLiteral("user"), key }));
}

// The dialog must have a QLabel named "status"; the result of the lookup is used without a check.
QString statusOf(QDialog* dialog)
{
    return dialog->findChild<QLabel*>(QStringLiteral("status"))->text();
}

} // namespace

// The sources dialogs against real servers: Radicale over http and over TLS
// with a certificate made by openssl, Xandikos for discovery, python3-caldav
// as the user's other device and gnome-keyring as the secret store, judged
// by secret-tool. The steps build on each other, in order.
class TestSourcesAgainstServers : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the widgets and windows below go before the
    // servers, the directory and the keyring they depend on.
    TestKeyring m_keyring;
    // Holds the rights file that both Radicale servers read.
    QTemporaryDir m_dir;
    RadicaleServer m_radicale;
    SelfSignedCertificate m_certificate;
    RadicaleServer m_tlsRadicale;
    WidgetFixture m_widgets;
    // Stands in for the main window; its syncPasses counter shows whether a dialog asked for a
    // sync.
    FakeMainWindow m_window;
    // Passed to the ModalAnswers calls. As a member it outlives the dialogs that a slot creates on
    // its stack.
    QObject m_watch;

    // Borrowed from m_widgets, which owns the state. It must not be used after cleanupTestCase()
    // has reset it.
    AppState* state() const { return m_widgets.state.get(); }
    // Queries the database file itself, so a check sees what was stored and not what a repository
    // object holds. Columns come back joined by "|" and rows by a newline, as in "Work|0" or
    // "alice\nbob".
    QString sql(const QString& query) const
    {
        return sqliteCli(m_widgets.dir.filePath(QStringLiteral("calendar.db")), query);
    }
    // Also true when the search could not be completed, so a negated check passes only on a proven
    // absence.
    bool databaseHolds(const QString& text) const;
    // One path for both servers: rewriting the file changes the rules for the plain and the TLS
    // server alike.
    QString rightsPath() const { return m_dir.filePath(QStringLiteral("rights")); }
    bool writeRights(const QByteArray& text) const;
    // Reads the account afresh on each call, so a slot sees a changed name or home set by calling
    // it again.
    Account alice() const;
    // Fills the connection dialog and runs discovery to its end.
    void discover(CalDavConnectionDialog& dialog, const QString& address, const QString& user,
        const QString& password, const QString& expected);

private Q_SLOTS:
    // Qt Test runs the slots in the order of their declaration, and that order carries meaning
    // here. For example, rediscoveryAddsNewCalendars() imports the "Shared plan" calendar that
    // readOnlyCalendarRefusesTasksAndDeletion() needs, and its count of two new calendars relies
    // on "Home" having been deleted before.
    void initTestCase();
    void cleanupTestCase();
    void connectsWhatDiscoveryUsed();
    void sameServerIsAlreadyAdded();
    void calendarMadeRenamedAndDeletedOnTheServer();
    void calendarGoneFromTheServerIsRemoved();
    void rediscoveryAddsNewCalendars();
    void readOnlyCalendarRefusesTasksAndDeletion();
    void passwordKeptOrReplaced();
    void removedAccountTakesItsPassword();
    void unencryptedAddressAsksFirst();
    void certificateTrustedAndPinned();
    void changedCertificateFails();
    void xandikosCalendarsAreFound();
};

// Read by another process: closing a file of the database here would drop
// this process's SQLite locks on it.
bool TestSourcesAgainstServers::databaseHolds(const QString& text) const
{
    QProcess grep;
    // Searching the whole directory includes any journal or WAL file next to the database. -F
    // takes the text literally, -a searches binary files as text, and -e keeps a text with a
    // leading dash from being read as an option.
    grep.start(QStringLiteral("grep"),
        { QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-a"),
            QStringLiteral("-e"), text, m_widgets.dir.path() });
    // grep exits with 1 when nothing matched, 0 on a match and a higher code on an error. Anything
    // but a clean 1, a timeout included, therefore counts as "holds".
    return !grep.waitForFinished(30000) || grep.exitCode() != 1;
}

// Opening with WriteOnly truncates the old rules, and the destructor of QFile flushes and closes
// the file on return. The tests call this while the servers run and expect the new rules to apply
// without a restart.
bool TestSourcesAgainstServers::writeRights(const QByteArray& text) const
{
    QFile file(rightsPath());
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The user name alone is not enough, because the account on the TLS server also belongs to alice;
// the port in the address tells them apart. Without a match the result is a default Account,
// recognisable by its empty id.
Account TestSourcesAgainstServers::alice() const
{
    for (const Account& account : state()->accounts()->getAll()) {
        if (account.username == QLatin1String("alice")
            && account.server_url.contains(QString::number(m_radicale.url().port())))
            return account;
    }
    return {};
}

// `expected` is the final status text, for success and failure alike. Boxes that discovery may
// open need their handler registered before this call.
void TestSourcesAgainstServers::discover(CalDavConnectionDialog& dialog, const QString& address,
    const QString& user, const QString& password, const QString& expected)
{
    // The names are the object names of the line edits. Clearing first matters because several
    // slots run discovery more than once in the same dialog, and keyClicks() would otherwise
    // append to the old text.
    for (const auto& [name, text] : { std::pair { "serverUrl", address },
             std::pair { "username", user }, std::pair { "password", password } }) {
        auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
        field->clear();
        QTest::keyClicks(field, text);
    }
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Discover Calendars")), Qt::LeftButton);
    // Polls while the event loop runs, so network replies are handled during the wait, for up to
    // 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(&dialog), expected, 20000);
}

void TestSourcesAgainstServers::initTestCase()
{
    // Skipping here skips all slots of the class, so a machine without a usable keyring reports a
    // skip and not a row of failures.
    if (!m_keyring.start())
        QSKIP(qPrintable(QStringLiteral("gnome-keyring cannot start here: ") + m_keyring.error()));
    QVERIFY(m_dir.isValid());
    QVERIFY(writeRights(rights()));
    // Both servers get the same users and rules, so a difference in behaviour comes from the
    // transport and not from the accounts.
    for (RadicaleServer* server : { &m_radicale, &m_tlsRadicale }) {
        server->addUser(QStringLiteral("alice"), kAlicePassword);
        server->addUser(QStringLiteral("bob"), kBobPassword);
        server->setRightsFile(rightsPath());
    }
    QVERIFY2(m_radicale.start(), qPrintable(m_radicale.output()));
    // The certificate has to exist before the TLS server is started with it.
    QVERIFY(m_certificate.create());
    QVERIFY2(m_tlsRadicale.start(RadicaleServer::Passwords::Plain, &m_certificate),
        qPrintable(m_tlsRadicale.output()));
    for (RadicaleServer* server : { &m_radicale, &m_tlsRadicale }) {
        // The two calendars differ in their components: "Work" takes events and tasks, "Home"
        // events alone. connectsWhatDiscoveryUsed() expects this difference in
        // supported_components.
        QVERIFY(server->makeCalendar(QStringLiteral("alice"), kAlicePassword, "/alice/work/",
            "Work", "#FF8800FF", { "VEVENT", "VTODO" }));
        QVERIFY(server->makeCalendar(QStringLiteral("alice"), kAlicePassword, "/alice/home/",
            "Home", QString(), { "VEVENT" }));
    }
    // The events are on the servers before any account exists, so the first sync has something to
    // pull. Their titles differ per server, which shows later which server an event came from.
    QVERIFY(otherDevice("event", m_radicale.url("/alice/work/").toString(), "alice", kAlicePassword,
        { "standup", "Standup from the phone" }));
    QVERIFY(otherDevice("event", m_tlsRadicale.url("/alice/work/").toString(), "alice",
        kAlicePassword, { "tls-standup", "Standup over TLS" }));
    QVERIFY(m_widgets.start());
}

// Ends the application state while the servers, the keyring and the temporary directory still
// exist, instead of leaving it to the destruction of the members.
void TestSourcesAgainstServers::cleanupTestCase()
{
    m_widgets.state.reset();
}

// The account keeps the address as typed and the user and password that
// discovery used, even when the fields change afterwards; the password is in
// the keyring and nowhere in the database; the first sync pulls the events.
void TestSourcesAgainstServers::connectsWhatDiscoveryUsed()
{
    CalDavConnectionDialog dialog(state(), nullptr);
    dialog.show();
    discover(dialog, m_radicale.url("/alice/").toString(), "alice", kAlicePassword,
        "Found 2 calendar(s). Pick which to add.");
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("calendars"));
    QCOMPARE(list->count(), 2);
    // The order in which the server lists its calendars is not assumed. If "Home" comes first,
    // work is 1 and 1 - work is 0, the row of "Home"; the expected sort orders below follow from
    // the same index.
    const int work = list->item(0)->text() == QLatin1String("Work") ? 0 : 1;
    QCOMPARE(list->item(work)->text(), QStringLiteral("Work"));
    QCOMPARE(list->item(1 - work)->text(), QStringLiteral("Home"));
    QVERIFY(list->item(work)->toolTip().contains(m_radicale.url("/alice/work/").toString()));
    dialog.findChild<QLineEdit*>(QStringLiteral("accountName"))->setFocus();
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("caldavconnection")));

    // Changed after discovery and before OK. If the dialog read the fields again, the account
    // would belong to bob and alice() below would find nothing.
    dialog.findChild<QLineEdit*>(QStringLiteral("password"))->setText(QStringLiteral("typo"));
    dialog.findChild<QLineEdit*>(QStringLiteral("username"))->setText(QStringLiteral("bob"));
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const Account account = alice();
    QVERIFY(!account.id.isEmpty());
    // The account name field was focused but never filled, so this is the default name, made with
    // the host.
    QCOMPARE(account.name, QStringLiteral("CalDAV (127.0.0.1)"));
    QCOMPARE(account.server_url, m_radicale.url("/alice/").toString());
    QCOMPARE(account.trusted_cert_sha256, QString());
    // Columns are name, sort order, default flag, sync flag and components. With "Work" listed
    // first the result is Work|0|0|1|["VEVENT","VTODO"] followed by Home|1|0|1|["VEVENT"].
    const QString home = QStringLiteral("Home|%1|0|1|[\"VEVENT\"]").arg(1 - work);
    const QString workRow = QStringLiteral("Work|%1|0|1|[\"VEVENT\",\"VTODO\"]").arg(work);
    QCOMPARE(sql(QStringLiteral("SELECT name, sort_order, is_default, sync_enabled, "
                                "supported_components FROM calendars WHERE account_id = '%1' "
                                "ORDER BY sort_order;")
                     .arg(account.id)),
        work == 0 ? workRow + "\n" + home : home + "\n" + workRow);
    QCOMPARE(secretTool(QStringLiteral("caldav-password-") + account.id), kAlicePassword);
    // A running sync client is a child of the state, so none left means the first sync has ended.
    // The checks on events and on the database text come after this, so they cover what the sync
    // wrote too.
    QTRY_VERIFY_WITH_TIMEOUT(state()->findChildren<CalDavSyncClient*>().isEmpty(), 30000);
    QCOMPARE(sql("SELECT title FROM events;"), QStringLiteral("Standup from the phone"));
    QVERIFY(!databaseHolds(kAlicePassword));
}

// The same user on the same host, whatever the spelling of the address.
void TestSourcesAgainstServers::sameServerIsAlreadyAdded()
{
    // Taken before the attempt, so the later comparison proves that the refused dialog added no
    // row.
    const QString accounts = sql("SELECT count(*) FROM accounts;");
    CalDavConnectionDialog dialog(state(), nullptr);
    dialog.show();
    // The scheme is in capitals and the path points at one calendar without a trailing slash,
    // unlike the stored address. Discovery still reports both calendars, and the duplicate has to
    // be recognised all the same.
    discover(dialog, QStringLiteral("HTTP://127.0.0.1:%1/alice/work").arg(m_radicale.url().port()),
        "alice", kAlicePassword, "Found 2 calendar(s). Pick which to add.");
    auto box = ModalAnswers::answerBox(&m_watch, QMessageBox::Ok);
    pressOk(&dialog);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Already added"));
    QCOMPARE(box->text,
        QStringLiteral("This server is already added as \"CalDAV (127.0.0.1)\". Its calendars "
                       "are already available — no need to add it again."));
    // The refusal leaves the dialog open, and the same dialog is then used for bob.
    QVERIFY(dialog.isVisible());
    QCOMPARE(sql("SELECT count(*) FROM accounts;"), accounts);

    // Bob on the same server is another account.
    QVERIFY(m_radicale.makeCalendar(
        "bob", kBobPassword, "/bob/tools/", "Tools", QString(), { "VEVENT" }));
    discover(dialog, m_radicale.url("/").toString(), "bob", kBobPassword,
        "Found 1 calendar(s). Pick which to add.");
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(sql("SELECT username FROM accounts WHERE type = 'caldav' ORDER BY username;"),
        QStringLiteral("alice\nbob"));
}

void TestSourcesAgainstServers::calendarMadeRenamedAndDeletedOnTheServer()
{
    const Account account = alice();
    // The home set is still unknown after connecting. Creating the first calendar finds it and
    // stores it in the account, which the comparison after the dialog confirms.
    QVERIFY(account.calendar_home_set.isEmpty());
    {
        CalendarFormDialog create(state(), account, nullptr);
        create.show();
        // The ampersand has to be escaped in the XML sent to the server and must come back as a
        // single character, both in the database and in the listing by the other device.
        QTest::keyClicks(create.findChild<QLineEdit*>(QStringLiteral("name")), "Projects & plans");
        pressOk(&create);
        QTRY_COMPARE_WITH_TIMEOUT(create.result(), int(QDialog::Accepted), 20000);
    }
    const QString home = m_radicale.url("/alice/").toString();
    QCOMPARE(alice().calendar_home_set, home);
    // The application picks the last part of the address, so only the home set prefix is checked.
    // The address then serves as the key for the rename and the deletion.
    const QString url = sql("SELECT url FROM calendars WHERE name = 'Projects & plans';");
    QVERIFY2(url.startsWith(home), qPrintable(url));
    QCOMPARE(calendarsOnServer(m_radicale.url("/"), "alice", kAlicePassword).value(url),
        QStringLiteral("Projects & plans"));

    {
        const Calendar made = *state()->calendars()->getById(
            sql("SELECT id FROM calendars WHERE name = 'Projects & plans';"));
        CalendarFormDialog edit(state(), made, nullptr);
        edit.show();
        auto* name = edit.findChild<QLineEdit*>(QStringLiteral("name"));
        name->clear();
        QTest::keyClicks(name, "Projects 2024");
        pressOk(&edit);
        QTRY_COMPARE_WITH_TIMEOUT(edit.result(), int(QDialog::Accepted), 20000);
    }
    // Looked up under the old address: a rename changes the display name and leaves the URL as it
    // was.
    QCOMPARE(calendarsOnServer(m_radicale.url("/"), "alice", kAlicePassword).value(url),
        QStringLiteral("Projects 2024"));

    ManageSourcesDialog sources(state(), &m_window, nullptr);
    sources.show();
    // Deletion asks twice. The first box is answered through the button's role, independent of its
    // label; the handler for the second prompt is registered from inside, because that prompt
    // follows the first.
    ModalAnswers::onNext<QMessageBox>(&m_watch, [this, &sources](QMessageBox* box) {
        QVERIFY(box->text().contains(QLatin1String("CalDAV server for everyone")));
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        }
        ModalAnswers::onNext<QDialog>(
            &m_watch,
            [](QDialog* typed) {
                // Lower case is accepted here, while other slots type the word in capitals, so
                // both spellings are covered.
                QTest::keyClicks(typed->findChild<QLineEdit*>(), "delete");
                pushButton(typed, QStringLiteral("Delete Permanently"))->click();
            },
            &sources);
    });
    const QString id = sql("SELECT id FROM calendars WHERE name = 'Projects 2024';");
    QVERIFY(choose(
        sources.findChild<QWidget*>("calendarRow-" + id), "calendarMenu", "Remove calendar…"));
    // The row disappears after the server has answered, hence the polling. Once it is gone, the
    // server listing must lack the calendar as well.
    QTRY_COMPARE_WITH_TIMEOUT(
        sql("SELECT count(*) FROM calendars WHERE id = '" + id + "';"), QStringLiteral("0"), 20000);
    QVERIFY(!calendarsOnServer(m_radicale.url("/"), "alice", kAlicePassword).contains(url));
}

// Another device deleted "Home": the DELETE answers 404, and the calendar
// goes here too.
void TestSourcesAgainstServers::calendarGoneFromTheServerIsRemoved()
{
    const QString url = m_radicale.url("/alice/home/").toString();
    // Only the server copy is gone. The local row is untouched, since nothing has synced or
    // refreshed in between, and the id looked up below must therefore still be found.
    QVERIFY(otherDevice("delete", url, "alice", kAlicePassword));
    ManageSourcesDialog sources(state(), &m_window, nullptr);
    sources.show();
    const QString id = sql("SELECT id FROM calendars WHERE url = '" + url + "';");
    QVERIFY(!id.isEmpty());
    ModalAnswers::onNext<QMessageBox>(&m_watch, [this, &sources](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        }
        ModalAnswers::onNext<QDialog>(
            &m_watch,
            [](QDialog* typed) {
                QTest::keyClicks(typed->findChild<QLineEdit*>(), "DELETE");
                pushButton(typed, QStringLiteral("Delete Permanently"))->click();
            },
            &sources);
    });
    QVERIFY(choose(
        sources.findChild<QWidget*>("calendarRow-" + id), "calendarMenu", "Remove calendar…"));
    // The row goes although the server had nothing left to delete, in contrast to a 403, which
    // keeps it.
    QTRY_COMPARE_WITH_TIMEOUT(
        sql("SELECT count(*) FROM calendars WHERE id = '" + id + "';"), QStringLiteral("0"), 20000);
}

void TestSourcesAgainstServers::rediscoveryAddsNewCalendars()
{
    // The server now has "Work", "Shared plan" and "Garden" for alice, and the account knows
    // "Work" alone, so the refresh has to report two.
    QVERIFY(m_radicale.makeCalendar(
        "alice", kAlicePassword, "/alice/readonly/", "Shared plan", QString(), { "VEVENT" }));
    QVERIFY(m_radicale.makeCalendar(
        "alice", kAlicePassword, "/alice/garden/", "Garden", QString(), { "VEVENT", "VTODO" }));
    ManageSourcesDialog sources(state(), &m_window, nullptr);
    sources.show();
    // Earlier slots may have raised the counter, so the checks compare the difference: one more
    // pass when calendars were added, and no further one when nothing new was found.
    const int passes = m_window.syncPasses;
    auto found = ModalAnswers::answerBox(&m_watch, QMessageBox::Ok);
    QVERIFY(choose(sources.findChild<QWidget*>("accountRow-" + alice().id), "accountMenu",
        "Refresh calendars"));
    QTRY_VERIFY_WITH_TIMEOUT(found->shown, 20000);
    QCOMPARE(found->title, QStringLiteral("Refresh complete"));
    QCOMPARE(found->text, QStringLiteral("Found 2 new calendar(s)."));
    QTRY_COMPARE(m_window.syncPasses, passes + 1);
    // The refresh must leave neither an override cursor nor a client behind. The client is polled
    // for, as it may be deleted in a later turn of the event loop.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QTRY_VERIFY(sources.findChildren<CalDavClient*>().isEmpty());

    auto none = ModalAnswers::answerBox(&m_watch, QMessageBox::Ok);
    QVERIFY(choose(sources.findChild<QWidget*>("accountRow-" + alice().id), "accountMenu",
        "Refresh calendars"));
    QTRY_VERIFY_WITH_TIMEOUT(none->shown, 20000);
    QCOMPARE(none->text, QStringLiteral("No new calendars found."));
    QCOMPARE(m_window.syncPasses, passes + 1);
}

// Alice may only read "Shared plan": the task probe's PUT gets 403, and so
// does the deletion, which keeps the calendar here, hidden and not syncing.
void TestSourcesAgainstServers::readOnlyCalendarRefusesTasksAndDeletion()
{
    // The calendar was added while alice could still write to it. From here the [readonly] section
    // applies, until the end of the slot restores the usual rules.
    QVERIFY(writeRights(rights(QStringLiteral("readonly"))));
    const QString url = m_radicale.url("/alice/readonly/").toString();
    const Calendar calendar = *state()->calendars()->getById(
        sql("SELECT id FROM calendars WHERE url = '" + url + "';"));
    {
        CalendarFormDialog edit(state(), calendar, nullptr);
        edit.show();
        checkBox(&edit, QStringLiteral("Allow tasks on this calendar"))->click();
        pressOk(&edit);
        // The form stays open with the reason, and the checkbox must fall back to unchecked, so
        // the dialog doesn't show a setting the server refused.
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(&edit),
            QStringLiteral("This calendar does not accept tasks (server returned HTTP 403)."),
            20000);
        QVERIFY(!checkBox(&edit, QStringLiteral("Allow tasks on this calendar"))->isChecked());
    }

    ManageSourcesDialog sources(state(), &m_window, nullptr);
    sources.show();
    // Shared between nested handlers and the slot: the innermost one fills it when the warning
    // appears, and the slot polls `shown` to learn of it.
    auto refused = std::make_shared<ModalAnswers::Box>();
    ModalAnswers::onNext<QMessageBox>(&m_watch, [this, &sources, refused](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        }
        ModalAnswers::onNext<QDialog>(
            &m_watch,
            [this, refused](QDialog* typed) {
                QTest::keyClicks(typed->findChild<QLineEdit*>(), "DELETE");
                pushButton(typed, QStringLiteral("Delete Permanently"))->click();
                // The third box of the chain appears after the server has refused the request, so
                // its handler is registered once the deletion is confirmed.
                ModalAnswers::onNext<QMessageBox>(&m_watch, [refused](QMessageBox* warning) {
                    *refused = { true, warning->windowTitle(), warning->text(), warning->icon() };
                    warning->accept();
                });
            },
            &sources);
    });
    QVERIFY(choose(sources.findChild<QWidget*>("calendarRow-" + calendar.id), "calendarMenu",
        "Remove calendar…"));
    QTRY_VERIFY_WITH_TIMEOUT(refused->shown, 20000);
    QCOMPARE(refused->title, QStringLiteral("Could not delete on server"));
    QCOMPARE(refused->text,
        QStringLiteral("\"Shared plan\" could not be deleted on the server: HTTP 403.\n\nThe "
                       "calendar still exists on the server. It has been disabled and will not "
                       "sync. Re-enable it from the checkbox if you want it back."));
    // Hidden, not syncing, and the reason kept in the row: 0|0| followed by the error text.
    QCOMPARE(sql("SELECT is_visible, sync_enabled, last_sync_error FROM calendars WHERE id = '"
                 + calendar.id + "';"),
        QStringLiteral("0|0|Server refused delete (HTTP 403)"));
    QVERIFY(calendarsOnServer(m_radicale.url("/"), "alice", kAlicePassword).contains(url));
    // Gives alice her write access back, since the rights file is shared with later slots and the
    // TLS server.
    QVERIFY(writeRights(rights()));
}

void TestSourcesAgainstServers::passwordKeptOrReplaced()
{
    const QString key = QStringLiteral("caldav-password-") + alice().id;
    {
        // The password field is left empty and the name alone changes. An empty field means
        // "keep", so the keyring must still hold the old password.
        AccountFormDialog form(state(), alice(), nullptr);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("password"))->placeholderText(),
            QStringLiteral("(unchanged, type to replace)"));
        form.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Radicale"));
        pressOk(&form);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    QCOMPARE(secretTool(key), kAlicePassword);
    QCOMPARE(alice().name, QStringLiteral("Radicale"));
    {
        AccountFormDialog form(state(), alice(), nullptr);
        // The spaces at both ends are part of the password and must reach the keyring untrimmed.
        QTest::keyClicks(form.findChild<QLineEdit*>(QStringLiteral("password")), " new secret ");
        pressOk(&form);
    }
    // The stored password no longer matches the one Radicale accepts. The next slot removes the
    // account, and the server listings keep using kAlicePassword directly.
    QCOMPARE(secretTool(key), QStringLiteral(" new secret "));
    QVERIFY(!databaseHolds(QStringLiteral("new secret")));
    QVERIFY(!databaseHolds(kAlicePassword));
}

void TestSourcesAgainstServers::removedAccountTakesItsPassword()
{
    const Account account = alice();
    const QString key = QStringLiteral("caldav-password-") + account.id;
    // Without an entry to begin with, the empty result after the removal would prove nothing.
    QVERIFY(!secretTool(key).isEmpty());
    ManageSourcesDialog sources(state(), &m_window, nullptr);
    auto question = ModalAnswers::answerBox(&m_watch, QMessageBox::Yes);
    QVERIFY(choose(
        sources.findChild<QWidget*>("accountRow-" + account.id), "accountMenu", "Remove account…"));
    QTRY_VERIFY(question->shown);
    // The account row stays and is marked by deleted_at, while its calendar rows are really
    // deleted and the keyring entry is gone.
    QTRY_COMPARE(
        sql("SELECT deleted_at IS NOT NULL FROM accounts WHERE id = '" + account.id + "';"),
        QStringLiteral("1"));
    QCOMPARE(secretTool(key), QString());
    QCOMPARE(sql("SELECT count(*) FROM calendars WHERE account_id = '" + account.id + "';"),
        QStringLiteral("0"));
    // Server data is left as it was.
    QVERIFY(calendarsOnServer(m_radicale.url("/"), "alice", kAlicePassword)
                .contains(m_radicale.url("/alice/work/").toString()));
}

// A password would cross the network in the clear: the user is asked, and a
// No sends nothing.
void TestSourcesAgainstServers::unencryptedAddressAsksFirst()
{
    CalDavConnectionDialog dialog(state(), nullptr);
    dialog.show();
    auto question = ModalAnswers::answerBox(&m_watch, QMessageBox::No);
    // The host belongs to a range reserved for documentation. The earlier slots use plain http on
    // the loopback address and get no such question, so a host elsewhere is needed to trigger it.
    discover(dialog, QStringLiteral("http://192.0.2.10/dav/"), "alice", kAlicePassword,
        "Not connected: the password would have been sent unencrypted.");
    QVERIFY(question->shown);
    QCOMPARE(question->title, QStringLiteral("Unencrypted connection"));
    // The box names port 80 although none was typed, so the user sees the default that would be
    // used.
    QVERIFY(question->text.startsWith(QLatin1String("http://192.0.2.10:80 is plain http")));
}

// A refused certificate is not offered again for another server; a trusted
// one is pinned in the account and every later request of the account.
void TestSourcesAgainstServers::certificateTrustedAndPinned()
{
    CalDavConnectionDialog dialog(state(), nullptr);
    dialog.show();
    auto shown = std::make_shared<QString>();
    // Reads the fingerprint before rejecting, because the dialog may be gone by the time
    // discover() returns.
    ModalAnswers::onNext<CalDavCertificateDialog>(
        &m_watch, [shown](CalDavCertificateDialog* trust) {
            *shown = trust->findChild<QLabel*>(QStringLiteral("fingerprint"))->text();
            trust->reject();
        });
    discover(dialog, m_tlsRadicale.url("/").toString(), "alice", kAlicePassword,
        "Connection cancelled, certificate not trusted.");
    // The user must see the fingerprint of the certificate the server really uses, in the format
    // of CalDavClient.
    QCOMPARE(*shown, CalDavClient::formatFingerprint(m_certificate.sha256()));

    // Another server (the plain one, another port) with a wrong password.
    discover(dialog, m_radicale.url("/").toString(), "alice", QStringLiteral("wrong"),
        "The server rejected the username or password.");

    // The refusal was not remembered as a decision: the same server asks again, and this time the
    // certificate is trusted.
    ModalAnswers::onNext<CalDavCertificateDialog>(&m_watch, [](CalDavCertificateDialog* trust) {
        pushButton(trust, QStringLiteral("Trust certificate"))->click();
    });
    // Typed without a scheme: discovery asks https, and the account keeps the text.
    const QString typed = QStringLiteral("127.0.0.1:%1/").arg(m_tlsRadicale.url().port());
    discover(dialog, typed, "alice", kAlicePassword, "Found 2 calendar(s). Pick which to add.");
    // Only checked rows are counted for the positions.
    for (QListWidgetItem* item : dialog.findChild<QListWidget*>(QStringLiteral("calendars"))
                                     ->findItems("Home", Qt::MatchExactly))
        item->setCheckState(Qt::Unchecked);
    // changedCertificateFails() finds the account by this name.
    dialog.findChild<QLineEdit*>(QStringLiteral("accountName"))->setText(QStringLiteral("Secure"));
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The expected text ends in "|" because the pending fingerprint is empty: once trusted, the
    // certificate is stored as the pin alone.
    QCOMPARE(sql("SELECT server_url, trusted_cert_sha256, pending_cert_sha256 FROM accounts "
                 "WHERE name = 'Secure';"),
        typed + "|" + m_certificate.sha256() + QStringLiteral("|"));
    // "Work" gets position 0 even if the unchecked "Home" stood above it in the list.
    QCOMPARE(sql("SELECT c.name, c.sort_order FROM calendars c JOIN accounts a ON a.id = "
                 "c.account_id WHERE a.name = 'Secure';"),
        QStringLiteral("Work|0"));
    // The first sync reached the server through the pin.
    QTRY_VERIFY_WITH_TIMEOUT(state()->findChildren<CalDavSyncClient*>().isEmpty(), 30000);
    QCOMPARE(sql("SELECT e.title FROM events e JOIN calendars c ON c.id = e.calendar_id JOIN "
                 "accounts a ON a.id = c.account_id WHERE a.name = 'Secure';"),
        QStringLiteral("Standup over TLS"));
}

// The server now shows another certificate: the pinned account's requests
// fail until the user connects it again.
void TestSourcesAgainstServers::changedCertificateFails()
{
    SelfSignedCertificate other;
    QVERIFY(other.create());
    RadicaleServer replaced;
    // Same user and password as before, so the certificate is what makes the request fail.
    replaced.addUser(QStringLiteral("alice"), kAlicePassword);
    QVERIFY2(
        replaced.start(RadicaleServer::Passwords::Plain, &other), qPrintable(replaced.output()));
    Account secure;
    for (const Account& account : state()->accounts()->getAll()) {
        if (account.name == QLatin1String("Secure"))
            secure = account;
    }
    QVERIFY(!secure.id.isEmpty());
    // Changing the address while keeping the pin has the same effect as the server presenting a
    // new certificate: the stored fingerprint no longer fits.
    secure.server_url = replaced.url("/").toString();
    secure.type = QLatin1String(AccountType::CalDAV);
    QVERIFY(state()->accounts()->update(secure));

    ManageSourcesDialog sources(state(), &m_window, nullptr);
    auto failed = ModalAnswers::answerBox(&m_watch, QMessageBox::Ok);
    QVERIFY(choose(sources.findChild<QWidget*>("accountRow-" + secure.id), "accountMenu",
        "Refresh calendars"));
    QTRY_VERIFY_WITH_TIMEOUT(failed->shown, 20000);
    // A mismatch is reported as a failed connection in an ordinary message box; the handler above
    // answers that box and no certificate dialog.
    QCOMPARE(failed->title, QStringLiteral("Refresh failed"));
    QVERIFY2(failed->text.startsWith(QLatin1String("Could not reach the server")),
        qPrintable(failed->text));
}

void TestSourcesAgainstServers::xandikosCalendarsAreFound()
{
    // Declared before the server process, so the directory is removed after the process object is
    // destroyed.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    ServerProcess xandikos;
    QVERIFY2(xandikos.startXandikos(root.path()), qPrintable(xandikos.output()));
    CalDavConnectionDialog dialog(state(), nullptr);
    dialog.show();
    // The password is empty, so discover() types nothing into that field and discovery has to work
    // without one.
    discover(dialog, QStringLiteral("http://127.0.0.1:%1/").arg(xandikos.port()), "user", QString(),
        "Found 1 calendar(s). Pick which to add.");
    // The slot stops at the enabled button and adds no account.
    QVERIFY(pushButton(&dialog, QStringLiteral("Add Calendars"))->isEnabled());
}

// Creates the application object that the widgets need and runs the slots. The moc include below
// is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestSourcesAgainstServers)
#include "tst_sourcesagainstservers.moc"
