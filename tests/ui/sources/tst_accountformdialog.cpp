/*
 * Opens the account form on a stored account, edits it through child widgets looked up by object
 * name, and checks what OK leaves in the accounts table and the in-memory secret store. A new
 * fixture is built before each test function and data row, so no rows or secrets carry over. Most
 * tests add the account "a1" first, hand the same value to the dialog, then read the row back with
 * plain SQL, which bypasses the dialog's own copy. Tests that expect a message box set up its
 * answer before pressing OK.
 */
#include "ui/common/ModalAnswers.h"
#include "ui/sources/AccountFormDialog.h"
#include "ui/sources/SourcesFixture.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using namespace FormDriver;

namespace {

// Returns null when the dialog has no line edit of that name. rowsFollowTheProvider relies on this
// to tell that a row is absent; the other tests use the result directly, so they need an account
// type that has the field.
QLineEdit* field(QDialog* dialog, const QString& name)
{
    return dialog->findChild<QLineEdit*>(name);
}

// Finds the label through the form layout under the widget's parent, so the widget must not be
// null and must already sit in a form. Without a layout or a matching label the result is empty,
// and the caller's comparison fails instead of crashing.
QString labelOf(QWidget* widget)
{
    auto* form = widget->parentWidget()->findChild<QFormLayout*>();
    auto* label = form ? qobject_cast<QLabel*>(form->labelForField(widget)) : nullptr;
    return label ? label->text() : QString();
}

// Clears first because typed keys are inserted into the existing text. Key clicks take the path of
// real input, which also emits textEdited, unlike setText. Leading and trailing spaces are typed
// as given, which the trimming tests need.
void retype(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

// Qt Test runs the private slots in the order declared, calls init and cleanup around each one and
// around each data row, and pairs a slot with its "_data" slot by name. Renaming one of a pair
// therefore means renaming both.
class TestAccountFormDialog : public QObject
{
    Q_OBJECT

private:
    // Qt Test uses a single object of this class for the whole run, so the fixture is held by
    // pointer and replaced for each test. It is null outside init and cleanup.
    std::unique_ptr<SourcesFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    Account addAccount(const QString& type, int minutes = 15);

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsFollowTheProvider_data();
    void rowsFollowTheProvider();
    void intervals_data();
    void intervals();
    void passwordKeptOrReplaced();
    void saveWritesOnlyTheChanges();
    void missingFields_data();
    void missingFields();
    void typedPasswordWithoutSecretStoreIsNotLost();
    void screenshots();
};

// Stores the account under the fixed id "a1", so call it once per test; a second account needs
// another id, as in screenshots. The type passed to the fixture is a placeholder, overwritten at
// once because the fixture takes a C string. Server URL and username are filled in for every type,
// so a missing server row comes from the type and not from empty data.
Account TestAccountFormDialog::addAccount(const QString& type, int minutes)
{
    Account account = SourcesFixture::account("a1", "Work", AccountType::CalDAV);
    account.type = type;
    account.server_url = QStringLiteral("https://dav.example.org/");
    account.username = QStringLiteral("alice");
    account.sync_interval_minutes = minutes;
    m_fixture->add(account);
    return account;
}

void TestAccountFormDialog::init()
{
    m_fixture = std::make_unique<SourcesFixture>();
    QVERIFY(m_fixture->start());
}

// Destroys the fixture together with its watch object, so a message box answer that was not used
// ends here and cannot reach the next test.
void TestAccountFormDialog::cleanup()
{
    m_fixture.reset();
}

// One row per account type. An empty passwordLabel stands for "no password, server URL or
// credential note", and hint is true for the two types whose label is "App password".
void TestAccountFormDialog::rowsFollowTheProvider_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("nameLabel");
    QTest::addColumn<QString>("passwordLabel"); // empty: no server rows
    QTest::addColumn<bool>("hint");

    QTest::newRow("caldav") << "caldav"
                            << "CalDAV"
                            << "Account name"
                            << "Password" << false;
    QTest::newRow("icloud") << "icloud"
                            << "iCloud"
                            << "Account name"
                            << "App password" << true;
    QTest::newRow("zoho") << "zoho"
                          << "Zoho Calendar"
                          << "Account name"
                          << "App password" << true;
    QTest::newRow("google") << "google"
                            << "Google Calendar"
                            << "Name"
                            << "" << false;
    QTest::newRow("microsoft") << "microsoft"
                               << "Microsoft Outlook"
                               << "Name"
                               << "" << false;
    QTest::newRow("webcal") << "webcal"
                            << "Webcal Subscription"
                            << "Name"
                            << "" << false;
    QTest::newRow("orvessa") << "orvessa"
                             << "Orvessa"
                             << "Name"
                             << "" << false;
    // A type the dialog has no name for is expected as the badge text itself. The markup in it
    // shows whether the badge would render it.
    QTest::newRow("unknown") << "<i>exchange</i>"
                             << "<i>exchange</i>"
                             << "Name"
                             << "" << false;
}

void TestAccountFormDialog::rowsFollowTheProvider()
{
    QFETCH(QString, type);
    QFETCH(QString, badge);
    QFETCH(QString, nameLabel);
    QFETCH(QString, passwordLabel);
    QFETCH(bool, hint);
    AccountFormDialog dialog(state(), addAccount(type), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Account"));
    auto* providerBadge = dialog.findChild<QLabel*>(QStringLiteral("providerBadge"));
    QCOMPARE(providerBadge->text(), badge);
    QCOMPARE(providerBadge->textFormat(), Qt::PlainText);
    QCOMPARE(labelOf(field(&dialog, "name")), nameLabel);
    QCOMPARE(labelOf(dialog.findChild<QComboBox*>(QStringLiteral("interval"))),
        QStringLiteral("Sync interval"));
    QLineEdit* password = field(&dialog, "password");
    // Both sides become bool: a found widget is true, null is false. For "google" the label is
    // empty, so the field has to be null; for "zoho" it has to exist.
    QCOMPARE(bool(password), !passwordLabel.isEmpty());
    QCOMPARE(bool(field(&dialog, "serverUrl")), !passwordLabel.isEmpty());
    QCOMPARE(bool(dialog.findChild<QLabel*>(QStringLiteral("credentialNote"))),
        !passwordLabel.isEmpty());
    QCOMPARE(bool(dialog.findChild<QLabel*>(QStringLiteral("passwordHint"))), hint);
    // The fields can be read only for types that have them; for the others the pointers are null.
    if (password) {
        QCOMPARE(labelOf(password), passwordLabel);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(field(&dialog, "serverUrl")->text(), QStringLiteral("https://dav.example.org/"));
        QCOMPARE(field(&dialog, "username")->text(), QStringLiteral("alice"));
    }
}

// Seven intervals are offered. A stored value outside them, such as 10, gets an entry of its own
// at index 0, which makes eight; 0 and 60 are among the seven, at index 0 and 4.
void TestAccountFormDialog::intervals_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("not offered") << 10 << 0 << "Every 10 minute(s)";
    QTest::newRow("manual") << 0 << 0 << "Manual only";
    QTest::newRow("hour") << 60 << 4 << "Every hour";
}

void TestAccountFormDialog::intervals()
{
    QFETCH(int, minutes);
    QFETCH(int, index);
    QFETCH(QString, text);
    AccountFormDialog dialog(state(), addAccount(QStringLiteral("google"), minutes), nullptr);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("interval"));
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->count(), minutes == 10 ? 8 : 7);
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Pressing OK without a change must keep the stored value, so 10 stays 10 and is not moved to
    // an offered interval.
    QCOMPARE(
        m_fixture->sql("SELECT sync_interval_minutes FROM accounts;"), QString::number(minutes));

    // Reads the row back so that the second form starts from what the first one saved. "Once a
    // day" is 24 * 60 = 1440 minutes.
    AccountFormDialog again(state(), *state()->accounts()->getById("a1"), nullptr);
    again.findChild<QComboBox*>(QStringLiteral("interval"))->setCurrentText("Once a day");
    pressOk(&again);
    QCOMPARE(m_fixture->sql("SELECT sync_interval_minutes FROM accounts;"), QStringLiteral("1440"));
}

// Goes through three states in order: no stored secret, a stored secret with the field left empty,
// and a stored secret with a new one typed. Each state opens a new dialog.
void TestAccountFormDialog::passwordKeptOrReplaced()
{
    const Account account = addAccount(QStringLiteral("caldav"));
    {
        AccountFormDialog dialog(state(), account, nullptr);
        QCOMPARE(field(&dialog, "password")->placeholderText(), QString());
    }
    // The secret is filed under "caldav-password-" followed by the account id, here "a1".
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "old");
    {
        AccountFormDialog dialog(state(), account, nullptr);
        QCOMPARE(field(&dialog, "password")->placeholderText(),
            QStringLiteral("(unchanged, type to replace)"));
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An empty password field means "keep", so the stored secret must survive OK.
        QCOMPARE(
            m_fixture->secretsOfThisInstance().value("caldav-password-a1"), QStringLiteral("old"));
    }
    AccountFormDialog dialog(state(), account, nullptr);
    // The spaces belong to the password and must be stored as typed, unlike the name, URL and
    // username, which are trimmed.
    QTest::keyClicks(field(&dialog, "password"), " new pass ");
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_fixture->secretsOfThisInstance().value("caldav-password-a1"),
        QStringLiteral(" new pass "));
    // Selects all columns, so the password would be noticed in whichever one it ended up.
    QVERIFY(!m_fixture->sql("SELECT * FROM accounts;").contains(QLatin1String("new pass")));
}

// A sync that ran while the form was open keeps what it wrote; the user's
// edits arrive trimmed.
void TestAccountFormDialog::saveWritesOnlyTheChanges()
{
    const Account opened = addAccount(QStringLiteral("caldav"));
    AccountFormDialog dialog(state(), opened, nullptr);
    // Changes the row behind the open dialog, which still holds the values in `opened`. Saving
    // that whole copy would put back the name "Work" and enabled = 1.
    Account synced = opened;
    synced.last_sync_error = QStringLiteral("Server returned HTTP 503");
    synced.calendar_home_set = QStringLiteral("https://dav.example.org/alice/");
    synced.trusted_cert_sha256 = QString(64, u'A');
    synced.enabled = false;
    synced.name = QStringLiteral("Renamed by another device");
    QVERIFY(state()->accounts()->update(synced));

    retype(field(&dialog, "serverUrl"), QStringLiteral("  https://cal.example.org/dav/ "));
    retype(field(&dialog, "username"), QStringLiteral(" bob "));
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // URL and username come from the form and the rest from the update made meanwhile, including
    // the name, whose field was left alone. The fingerprint is checked by its length, 64, and
    // enabled = false reads as 0.
    QCOMPARE(m_fixture->sql("SELECT name, server_url, username, last_sync_error, "
                            "calendar_home_set, length(trusted_cert_sha256), enabled FROM "
                            "accounts;"),
        QStringLiteral("Renamed by another device|https://cal.example.org/dav/|bob|Server "
                       "returned HTTP 503|https://dav.example.org/alice/|64|0"));

    // Now the name itself is edited, so this time it replaces the stored one.
    AccountFormDialog second(state(), *state()->accounts()->getById("a1"), nullptr);
    retype(field(&second, "name"), QStringLiteral("  Team  "));
    pressOk(&second);
    QCOMPARE(m_fixture->sql("SELECT name FROM accounts;"), QStringLiteral("Team"));
}

void TestAccountFormDialog::missingFields_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << "name"
                          << "Account name is required.";
    QTest::newRow("server") << "serverUrl"
                            << "Server URL and username are required.";
    QTest::newRow("user") << "username"
                          << "Server URL and username are required.";
}

// Spaces alone count as missing. A password is typed as well, so the empty secret store at the end
// shows that the fields are checked before anything is saved.
void TestAccountFormDialog::missingFields()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    AccountFormDialog dialog(state(), addAccount(QStringLiteral("zoho")), nullptr);
    dialog.show();
    retype(field(&dialog, fieldName), QStringLiteral("   "));
    QTest::keyClicks(field(&dialog, "password"), "typed");
    // Must come before OK is pressed, since a modal box can hold up the click until it is
    // answered.
    auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Missing field"));
    QCOMPARE(box->text, text);
    QVERIFY(dialog.isVisible());
    QVERIFY(m_fixture->secretsOfThisInstance().isEmpty());
}

void TestAccountFormDialog::typedPasswordWithoutSecretStoreIsNotLost()
{
    AccountFormDialog dialog(state(), addAccount(QStringLiteral("caldav")), nullptr);
    dialog.show();
    // The store goes away after the form has opened, so the failure shows up on saving.
    m_fixture->secrets.available = false;
    retype(field(&dialog, "name"), QStringLiteral("Team"));
    QTest::keyClicks(field(&dialog, "password"), "secret");
    auto box = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Ok);
    pressOk(&dialog);
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Password not saved"));
    QCOMPARE(box->text,
        QStringLiteral("No secret store answered, so the password could not be saved. Start or "
                       "unlock your desktop's keyring and try again."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(field(&dialog, "password")->text(), QStringLiteral("secret"));
    // The name was edited too, yet the row is unchanged: when the password cannot be stored, the
    // rest is not saved either, and the user can retry from the open form.
    QCOMPARE(m_fixture->sql("SELECT name FROM accounts;"), QStringLiteral("Work"));
}

void TestAccountFormDialog::screenshots()
{
    // Put in before the dialog is built, so that the picture includes the hint for a stored
    // password. The interval of 10 adds the extra entry as well.
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "old");
    {
        AccountFormDialog dialog(state(), addAccount(QStringLiteral("icloud"), 10), nullptr);
        dialog.show();
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("accountform-icloud")));
    }
    Account google = SourcesFixture::account("g1", "ann@example.com", AccountType::Google);
    QVERIFY(m_fixture->add(google));
    AccountFormDialog dialog(state(), google, nullptr);
    dialog.show();
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("accountform-google")));
}

// Supplies main() with a QApplication. The moc output is included below it because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestAccountFormDialog)
#include "tst_accountformdialog.moc"
