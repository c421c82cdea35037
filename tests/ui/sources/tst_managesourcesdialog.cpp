/*
 * Drives the window that lists accounts with their calendars and checks its rows, menus and
 * dialogs together with the rows left in the database and the secret store. A test fills a new
 * SourcesFixture, opens the window, picks a menu entry and then calls settle(), because the list
 * is rebuilt later from the event loop and not within the store change. Answers to dialogs are
 * armed before the action that opens them. Rows are found by object names built from the account
 * or calendar id and must be looked up again after a rebuild.
 */
#include "model/LocalDefaults.h"
#include "ui/common/ModalAnswers.h"
#include "ui/sources/AccountRow.h"
#include "ui/sources/CalendarFormDialog.h"
#include "ui/sources/CalendarRow.h"
#include "ui/sources/ManageSourcesDialog.h"
#include "ui/sources/SourcesFixture.h"
#include "ui/sources/VisibilityToggle.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

using namespace SourcesDriver;

namespace {

const QString kAccountMenu = QStringLiteral("accountMenu");
const QString kCalendarMenu = QStringLiteral("calendarMenu");

// Counts the widgets a rebuild puts into the list host.
class ChildCounter : public QObject
{
public:
    // Set back to 0 by the test between measurements.
    int added = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt reports a new child to its direct parent only, so widgets nested inside a row do not
        // add to the count. The event is passed on, leaving the host's behaviour unchanged.
        if (event->type() == QEvent::ChildAdded)
            ++added;
        return QObject::eventFilter(watched, event);
    }
};

// Lets the rebuild that a store change scheduled run and the old rows go.
// Runs the queued menu action, the rebuild's zero timer and the deletion of
// the old rows, in as many passes as a loaded machine needs.
void settle()
{
    QTest::qWait(10);
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater(), so the deletions are sent explicitly.
        // Without this, findChild() could still return a row from before the rebuild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Answers the first step of a calendar removal with "Delete" (else Enter),
// then types `word` into the second and reports whether "Delete Permanently"
// became enabled; it is pressed only when `press`.
struct Removal
{
    // Taken before the box gets its answer, so it is filled whichever way the box is closed.
    QString firstText;
    bool secondShown = false;
    // Read after the word has been typed and before anything is clicked.
    bool deleteEnabled = false;
};

// Returns at once, while the handlers run later from the event loop. The result is therefore
// shared between them and the caller, who waits on its fields with QTRY_ macros.
std::shared_ptr<Removal> answerRemoval(
    QObject* owner, QWidget* sources, bool pressDelete, const QString& word, bool press)
{
    auto removal = std::make_shared<Removal>();
    ModalAnswers::onNext<QMessageBox>(owner, [=](QMessageBox* box) {
        removal->firstText = box->text();
        if (!pressDelete) {
            // Enter cancels.
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        // The button is found by its role, so the caption may change without breaking the helper.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                button->click();
        }
        // Armed only after the first box has been answered: a QMessageBox is a QDialog too and
        // could otherwise match as the second step.
        ModalAnswers::onNext<QDialog>(
            owner,
            [=](QDialog* typed) {
                removal->secondShown = true;
                auto* field = typed->findChild<QLineEdit*>(QStringLiteral("deleteConfirmation"));
                QTest::keyClicks(field, word);
                QPushButton* remove
                    = FormDriver::pushButton(typed, QStringLiteral("Delete Permanently"));
                removal->deleteEnabled = remove->isEnabled();
                // Rejecting in the other case closes the dialog, so a test with a disabled button
                // does not leave it open.
                if (press && remove->isEnabled())
                    remove->click();
                else
                    typed->reject();
            },
            sources);
    });
    return removal;
}

} // namespace

class TestManageSourcesDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SourcesFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // Takes a full object name such as "calendarRow-c1" and gives null when the list has no such
    // row, which tests use to check that a row has gone.
    static QWidget* row(QWidget* dialog, const QString& name)
    {
        return dialog->findChild<QWidget*>(name);
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void accountRows_data();
    void accountRows();
    void calendarRows_data();
    void calendarRows();
    void emptyListFillsFromAChildDialog();
    void addMenuOpensItsWindow_data();
    void addMenuOpensItsWindow();
    void moves_data();
    void moves();
    void visibilityBoxHidesAndRebuilds();
    void setAsDefaultMovesTheMark();
    void syncNowAsksTheMainWindow();
    void addCalendarOpensTheFormThatFits_data();
    void addCalendarOpensTheFormThatFits();
    void rebuildsOncePerBurst();
    void removeAccount();
    void removeAccountSaysWhenSecretsStay();
    void typedWordGuardsDeletion_data();
    void typedWordGuardsDeletion();
    void firstStepSaysWhatHappens_data();
    void firstStepSaysWhatHappens();
    void cloudCalendarBecomesATombstone();
    void screenshots();
};

void TestManageSourcesDialog::init()
{
    // A new fixture for each test, so that tests can count rows in whole tables.
    m_fixture = std::make_unique<SourcesFixture>();
    QVERIFY(m_fixture->start());
}

void TestManageSourcesDialog::cleanup()
{
    m_fixture.reset();
}

void TestManageSourcesDialog::accountRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("lastError");
    QTest::addColumn<bool>("tokens");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("amber");
    QTest::addColumn<QStringList>("entries");

    const QString sync = QStringLiteral("Sync now");
    const QString refresh = QStringLiteral("Refresh calendars");
    const QString edit = QStringLiteral("Edit account…");
    const QString add = QStringLiteral("Add calendar…");
    const QString up = QStringLiteral("Move up");
    const QString down = QStringLiteral("Move down");
    const QString remove = QStringLiteral("Remove account…");
    // The menu of types that offer neither syncing nor adding a calendar from here.
    const QStringList plain { edit, up, down, remove };
    // "Sign in…" takes the place of "Sync now" while an account has no usable sign-in.
    const QStringList signIn { QStringLiteral("Sign in…"), edit, up, down, remove };

    QTest::newRow("caldav") << "caldav"
                            << "a1" << true << "" << false << "#0B8043"
                            << "CalDAV Server" << false
                            << QStringList { sync, refresh, edit, add, up, down, remove };
    // The stored error text alone brings up the amber hint; the menu stays the same as for a
    // working account.
    QTest::newRow("caldav without password")
        << "caldav"
        << "a1" << true << "Password missing" << false << ""
        << "CalDAV Server · password needed" << true
        << QStringList { sync, refresh, edit, add, up, down, remove };
    // Same error as above, but a disabled account does not ask for its password. The invalid
    // colour also checks the fallback for the icon.
    QTest::newRow("disabled caldav without password")
        << "caldav"
        << "a1" << false << "Password missing" << false << "not a colour"
        << "CalDAV Server" << false << QStringList { sync, refresh, edit, add, up, down, remove };
    QTest::newRow("zoho without password") << "zoho"
                                           << "a1" << true << "Password missing" << false << ""
                                           << "Zoho · password needed" << true << plain;
    QTest::newRow("icloud") << "icloud"
                            << "a1" << true << "" << false << ""
                            << "iCloud" << false << plain;
    // The id decides here: the built-in account cannot be removed, while the next row has the same
    // type under another id and gets "Remove account…".
    QTest::newRow("built-in local account")
        << "orvessa" << LocalDefaults::LocalAccountId << true << "" << false << ""
        << "Orvessa Calendar" << false << QStringList { sync, edit, add, up, down };
    QTest::newRow("other orvessa account")
        << "orvessa"
        << "a1" << true << "" << false << ""
        << "Orvessa Calendar" << false << QStringList { sync, edit, add, up, down, remove };
    QTest::newRow("google signed in")
        << "google"
        << "a1" << true << "" << true << ""
        << "Google" << false << QStringList { sync, edit, up, down, remove };
    // Tokens are present, yet the recorded error wins and the row asks for a sign-in.
    QTest::newRow("google told to sign in") << "google"
                                            << "a1" << true << "Sign in required" << true << ""
                                            << "Google · sign in needed" << true << signIn;
    // The reverse case: no error is recorded, but the missing tokens lead to the same status and
    // menu.
    QTest::newRow("google without tokens") << "google"
                                           << "a1" << true << "" << false << ""
                                           << "Google · sign in needed" << true << signIn;
    QTest::newRow("microsoft signed in")
        << "microsoft"
        << "a1" << true << "" << true << ""
        << "Microsoft" << false << QStringList { sync, edit, up, down, remove };
    QTest::newRow("webcal") << "webcal"
                            << "a1" << true << "" << false << ""
                            << "Webcal" << false << QStringList { sync, edit, up, down, remove };
    // A type the window does not know is shown by its raw name with the plain menu, rather than
    // being left out.
    QTest::newRow("unknown type") << "exchange"
                                  << "a1" << true << "" << false << ""
                                  << "exchange" << false << plain;
}

void TestManageSourcesDialog::accountRows()
{
    QFETCH(QString, type);
    QFETCH(QString, id);
    QFETCH(bool, enabled);
    QFETCH(QString, lastError);
    QFETCH(bool, tokens);
    QFETCH(QString, colour);
    QFETCH(QString, status);
    QFETCH(bool, amber);
    QFETCH(QStringList, entries);

    Account account = SourcesFixture::account(id, QStringLiteral("<b>Mine</b>"), "caldav");
    account.type = type;
    account.enabled = enabled;
    account.last_sync_error = lastError;
    account.color = colour;
    QVERIFY(m_fixture->add(account));
    if (tokens) {
        // The key joins type and id, for example "google-tokens-a1". It has to be in place before
        // the window is built, because the sign-ins are looked up then.
        m_fixture->secretsOfThisInstance().insert(type + QStringLiteral("-tokens-") + id,
            QStringLiteral(R"({"access_token":"a","refresh_token":"r","expires_at":""})"));
    }

    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    QWidget* accountRow = row(&dialog, QStringLiteral("accountRow-") + id);
    QVERIFY(accountRow);
    auto* name = accountRow->findChild<QLabel*>(QStringLiteral("accountName"));
    // A QLabel guesses the format by default and would render this name in bold. Plain text keeps
    // the tags visible as typed.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("<b>Mine</b>"));
    auto* label = accountRow->findChild<QLabel*>(QStringLiteral("accountStatus"));
    QCOMPARE(label->text(), status);
    QCOMPARE(label->styleSheet().contains(QLatin1String("#F59E0B")), amber);
    // The muted property and the amber colour exclude each other, so exactly one of them styles
    // the status.
    QCOMPARE(label->property("muted").toBool(), !amber);
    QCOMPARE(menuEntries(accountRow, kAccountMenu), entries);
    const QString circle
        = accountRow->findChild<QLabel*>(QStringLiteral("accountIcon"))->styleSheet();
    // QColor::name() gives lower case, so "#0B8043" is searched as "#0b8043". A text that is no
    // colour falls back to "#4285f4".
    QVERIFY2(circle.contains(
                 QColor(colour).isValid() ? QColor(colour).name() : QStringLiteral("#4285f4")),
        qPrintable(circle));
}

void TestManageSourcesDialog::calendarRows_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("stub");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("italic");

    const QString edit = QStringLiteral("Edit calendar…");
    const QString makeDefault = QStringLiteral("Set as default");
    const QString remove = QStringLiteral("Remove calendar…");
    // "Set as default" needs a calendar that is visible, writable and not yet the default. Each of
    // the following rows breaks at least one of these conditions and loses the entry.
    QTest::newRow("visible") << true << false << false << false
                             << QStringList { edit, makeDefault, remove } << false;
    QTest::newRow("hidden") << false << false << false << false << QStringList { edit, remove }
                            << true;
    // Hiding a calendar does not take the default mark away: the badge stays, and the name turns
    // italic.
    QTest::newRow("hidden default")
        << false << true << false << false << QStringList { edit, remove } << true;
    QTest::newRow("default") << true << true << false << false << QStringList { edit, remove }
                             << false;
    QTest::newRow("read-only") << true << false << true << false << QStringList { edit, remove }
                               << false;
    QTest::newRow("stub") << true << false << true << true << QStringList { edit, remove } << false;
}

void TestManageSourcesDialog::calendarRows()
{
    QFETCH(bool, visible);
    QFETCH(bool, isDefault);
    QFETCH(bool, readOnly);
    QFETCH(bool, stub);
    QFETCH(QStringList, entries);
    QFETCH(bool, italic);

    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    Calendar calendar = SourcesFixture::calendar("c1", "a1", "Team");
    // No valid colour, so the dot has to be drawn in the fallback checked below.
    calendar.color = QStringLiteral("bogus");
    calendar.is_visible = visible;
    calendar.is_default = isDefault;
    calendar.is_read_only = readOnly;
    // A canonical key together with disabled sync makes the row a stub, which carries the sign-in
    // mark. The read-only flag alone does not, as the "read-only" row shows.
    if (stub) {
        calendar.canonical_key = QString(64, u'a');
        calendar.sync_enabled = false;
    }
    QVERIFY(m_fixture->add(calendar));

    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    QWidget* calendarRow = row(&dialog, QStringLiteral("calendarRow-c1"));
    QVERIFY(calendarRow);
    QCOMPARE(menuEntries(calendarRow, kCalendarMenu), entries);
    QCOMPARE(
        calendarRow->findChild<QLabel*>(QStringLiteral("calendarName"))->font().italic(), italic);
    // The badge exists only for the default calendar, so the test is whether it is found at all
    // and not whether it is hidden.
    QCOMPARE(bool(calendarRow->findChild<QLabel*>(QStringLiteral("defaultBadge"))), isDefault);
    auto* mark = calendarRow->findChild<QLabel*>(QStringLiteral("stubMark"));
    QCOMPARE(bool(mark), stub);
    if (mark)
        QCOMPARE(mark->text(), QStringLiteral("Sign in to sync"));
    const QImage dot
        = calendarRow->findChild<QLabel*>(QStringLiteral("calendarDot"))->pixmap().toImage();
    // One pixel inside the dot is enough to tell its colour.
    QCOMPARE(dot.pixelColor(6, 6), QColor(QStringLiteral("#4285F4")));
    QCOMPARE(calendarRow->findChild<VisibilityToggle*>()->isChecked(), visible);
}

void TestManageSourcesDialog::emptyListFillsFromAChildDialog()
{
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    auto* empty = dialog.findChild<QLabel*>(QStringLiteral("noAccounts"));
    QVERIFY(empty);
    QCOMPARE(empty->text(),
        QStringLiteral("No accounts yet. Click \"Add Account\" below to get started."));
    auto* add = dialog.findChild<QToolButton*>(QStringLiteral("addAccount"));
    QStringList entries;
    for (QAction* action : add->menu()->actions())
        entries << action->text();
    // This build carries no Google or Microsoft client.
    QCOMPARE(entries,
        QStringList({ "Local Calendar…", "Orvessa…", "CalDAV Server…", "Subscription (ICS URL)…",
            "Holiday Calendars…" }));

    bool formShown = false;
    // Armed before the menu action, because the form has to be filled and closed from inside the
    // event loop while it is open.
    ModalAnswers::onNext<CalendarFormDialog>(
        &m_fixture->watch, [&formShown](CalendarFormDialog* form) {
            formShown = true;
            QCOMPARE(form->windowTitle(), QStringLiteral("Add Calendar"));
            QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("name")), "Family");
            FormDriver::pressOk(form);
        });
    add->menu()->actions().first()->trigger();
    QTRY_VERIFY(formShown);
    // The label with the hint and the old rows go only when the rebuild has run, so the checks
    // below need this first.
    settle();
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("noAccounts")));
    // The form asked for a calendar name only. The built-in account it belongs to has to appear
    // along with it.
    QWidget* accountRow
        = row(&dialog, QStringLiteral("accountRow-") + LocalDefaults::LocalAccountId);
    QVERIFY(accountRow);
    QCOMPARE(accountRow->findChild<QLabel*>(QStringLiteral("accountName"))->text(),
        QStringLiteral("Orvessa"));
    QCOMPARE(dialog.findChildren<CalendarRow*>().size(), 1);
}

void TestManageSourcesDialog::addMenuOpensItsWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::newRow("CalDAV") << "CalDAV Server…"
                            << "Add CalDAV Server";
    QTest::newRow("feed") << "Subscription (ICS URL)…"
                          << "Add Subscription";
    QTest::newRow("holidays") << "Holiday Calendars…"
                              << "Holiday Calendars";
}

void TestManageSourcesDialog::addMenuOpensItsWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, title);
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QString shown;
    ModalAnswers::onNext<QDialog>(
        &m_fixture->watch,
        [&shown](QDialog* child) {
            // The title is copied and the dialog closed in the handler, so the pointer is not used
            // after the dialog has gone.
            shown = child->windowTitle();
            child->reject();
        },
        &dialog);
    auto* add = dialog.findChild<QToolButton*>(QStringLiteral("addAccount"));
    for (QAction* action : add->menu()->actions()) {
        if (action->text() == entry)
            action->trigger();
    }
    QTRY_COMPARE(shown, title);
    // Opening and cancelling must leave no account behind, not even the one that subscriptions
    // would need.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM accounts;"), QStringLiteral("0"));
}

void TestManageSourcesDialog::moves_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("entry");
    // The expected table as "id|sort_order" lines, in display order.
    QTest::addColumn<QString>("stored");

    // a, b, c becomes b, a, c, and the new places are numbered in steps of ten: 10, 20, 30.
    QTest::newRow("first down") << "a"
                                << "Move down"
                                << "b|10\na|20\nc|30";
    QTest::newRow("last up") << "c"
                             << "Move up"
                             << "a|10\nc|20\nb|30";
    // There is nothing above the first account, so nothing is written and the orders stay at 0.
    // The last row does the same at the bottom.
    QTest::newRow("first up") << "a"
                              << "Move up"
                              << "a|0\nb|0\nc|0";
    QTest::newRow("last down") << "c"
                               << "Move down"
                               << "a|0\nb|0\nc|0";
}

void TestManageSourcesDialog::moves()
{
    QFETCH(QString, id);
    QFETCH(QString, entry);
    QFETCH(QString, stored);

    // Equal orders: shown by name, and the first move numbers every account.
    for (const char* name : { "c", "a", "b" })
        QVERIFY(m_fixture->add(SourcesFixture::account(name, name, AccountType::CalDAV)));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    QSignalSpy changed(state()->accounts(), &AccountRepository::accountsChanged);
    QVERIFY(choose(row(&dialog, QStringLiteral("accountRow-") + id), kAccountMenu, entry));
    settle();
    QCOMPARE(m_fixture->sql(
                 QStringLiteral("SELECT id, sort_order FROM accounts ORDER BY sort_order, name;")),
        stored);
    // A move renumbers three accounts but may announce the change just once. The text "|10" occurs
    // only in results where a move took place; otherwise no signal is allowed.
    QCOMPARE(changed.size(), stored.contains(QLatin1String("|10")) ? 1 : 0);
}

void TestManageSourcesDialog::visibilityBoxHidesAndRebuilds()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c1", "a1", "Team")));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    auto* toggle = row(&dialog, QStringLiteral("calendarRow-c1"))->findChild<VisibilityToggle*>();
    // The cache key identifies the image, so a different key means that the icon was exchanged.
    const qint64 shownIcon = toggle->icon().cacheKey();
    QSignalSpy changed(state()->calendars(), &CalendarRepository::calendarsChanged);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // Checked before settle(), while the clicked box still exists: the icon has to change at once
    // and not only with the rebuilt row.
    QVERIFY(toggle->icon().cacheKey() != shownIcon);
    QCOMPARE(
        m_fixture->sql(QStringLiteral("SELECT is_visible FROM calendars;")), QStringLiteral("0"));
    QCOMPARE(changed.size(), 1);
    settle();
    // The row from before has been replaced, so the toggle pointer must not be used from here on.
    QWidget* rebuilt = row(&dialog, QStringLiteral("calendarRow-c1"));
    QVERIFY(rebuilt->findChild<QLabel*>(QStringLiteral("calendarName"))->font().italic());
    QVERIFY(!rebuilt->findChild<VisibilityToggle*>()->isChecked());

    // The calendar is already hidden. Setting the same value again must not count as a change, so
    // the number of signals stays at 1.
    dialog.setCalendarVisible(QStringLiteral("c1"), false);
    QCOMPARE(changed.size(), 1);
}

void TestManageSourcesDialog::setAsDefaultMovesTheMark()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    // The two calendars sit in different accounts, which shows that the default mark is unique
    // across the window and not per account.
    QVERIFY(m_fixture->add(SourcesFixture::account("a2", "Home", AccountType::Orvessa)));
    Calendar first = SourcesFixture::calendar("c1", "a1", "Team");
    first.is_default = true;
    QVERIFY(m_fixture->add(first));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c2", "a2", "Family")));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    // The old default is never touched directly: choosing c2 has to clear the mark of c1 as well,
    // as the stored rows below show.
    QVERIFY(
        choose(row(&dialog, QStringLiteral("calendarRow-c2")), kCalendarMenu, "Set as default"));
    settle();
    QCOMPARE(m_fixture->sql(QStringLiteral("SELECT id, is_default FROM calendars ORDER BY id;")),
        QStringLiteral("c1|0\nc2|1"));
    QVERIFY(row(&dialog, QStringLiteral("calendarRow-c2"))
                ->findChild<QLabel*>(QStringLiteral("defaultBadge")));
}

void TestManageSourcesDialog::syncNowAsksTheMainWindow()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    FakeMainWindow window;
    {
        ManageSourcesDialog dialog(state(), &window, nullptr);
        QVERIFY(choose(row(&dialog, QStringLiteral("accountRow-a1")), kAccountMenu, "Sync now"));
        settle();
        QCOMPARE(window.syncPasses, 1);
    }
    // Without a main window there is nobody to ask. The entry can still be chosen, and the counter
    // keeps the 1 from the first dialog.
    ManageSourcesDialog alone(state(), nullptr, nullptr);
    QVERIFY(choose(row(&alone, QStringLiteral("accountRow-a1")), kAccountMenu, "Sync now"));
    settle();
    QCOMPARE(window.syncPasses, 1);
}

void TestManageSourcesDialog::addCalendarOpensTheFormThatFits_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    // An on-device form has a general title, while the CalDAV form names the account that will
    // receive the calendar.
    QTest::newRow("orvessa") << "orvessa"
                             << "Add Calendar";
    QTest::newRow("caldav") << "caldav"
                            << "Add Calendar to Work";
}

void TestManageSourcesDialog::addCalendarOpensTheFormThatFits()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    Account account = SourcesFixture::account("a1", "Work", AccountType::CalDAV);
    // Only the type differs between the two cases; the id and the name stay the same, so the form
    // is chosen by type.
    account.type = type;
    QVERIFY(m_fixture->add(account));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    QString shown;
    ModalAnswers::onNext<CalendarFormDialog>(&m_fixture->watch, [&shown](CalendarFormDialog* form) {
        shown = form->windowTitle();
        form->reject();
    });
    // The menu action opens the form later from the event loop, hence the wait for the title after
    // choosing.
    QVERIFY(choose(row(&dialog, QStringLiteral("accountRow-a1")), kAccountMenu, "Add calendar…"));
    QTRY_COMPARE(shown, title);
}

// A removal or a sync writes many rows at once: the list is built again once,
// and the secret store is asked about each sign-in once while the window is
// open, not on every rebuild.
void TestManageSourcesDialog::rebuildsOncePerBurst()
{
    // Both types need a look at the secret store for their status, so the window has two sign-ins
    // to ask about.
    for (const char* type : { AccountType::Google, AccountType::Microsoft }) {
        const QString id = QLatin1String(type);
        QVERIFY(m_fixture->add(SourcesFixture::account(id, id, type)));
        QVERIFY(m_fixture->add(SourcesFixture::calendar(id + "-cal", id, id)));
    }
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    for (int i = 0; i < 5; ++i)
        QVERIFY(
            m_fixture->add(SourcesFixture::calendar(QStringLiteral("c%1").arg(i), "a1", "Team")));
    // Starts the count at the window, whatever the fixture did with the store before.
    m_fixture->secrets.opened = 0;
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    // One opening serves both sign-ins.
    QCOMPARE(m_fixture->secrets.opened, 1);

    ChildCounter counter;
    dialog.findChild<QWidget*>(QStringLiteral("accountsListHost"))->installEventFilter(&counter);
    // refresh() builds the list directly, without the delay, and so gives the number of widgets
    // that one rebuild adds.
    dialog.refresh();
    const int perRebuild = counter.added;
    // With 0 as the measure, the comparison after the burst would hold even if no rebuild had
    // happened.
    QVERIFY(perRebuild > 0);
    counter.added = 0;
    // Five calendar updates and the account update below make six changes, each of which asks for
    // a rebuild.
    for (Calendar calendar : state()->calendars()->getByAccount(QStringLiteral("a1"))) {
        calendar.ctag = QStringLiteral("next");
        QVERIFY(state()->calendars()->update(calendar));
    }
    Account account = *state()->accounts()->getById(QStringLiteral("a1"));
    account.last_sync_time = Clock::now();
    QVERIFY(state()->accounts()->update(account));
    // None of the six writes may rebuild the list on the spot.
    QCOMPARE(counter.added, 0);
    settle();
    // Exactly one rebuild: a second one would double the number.
    QCOMPARE(counter.added, perRebuild);
    // Three builds of the list have run by now, and the store was still opened once, so the first
    // answers are reused.
    QCOMPARE(m_fixture->secrets.opened, 1);
}

void TestManageSourcesDialog::removeAccount()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("a1", "Work", AccountType::CalDAV)));
    QVERIFY(m_fixture->add(SourcesFixture::account("keep", "Home", AccountType::Orvessa)));
    // Each calendar of a1 gets a live event, a deleted one that still has its row, and a task, so
    // the removal must clear deleted rows too.
    for (const char* id : { "c1", "c2" }) {
        QVERIFY(m_fixture->add(SourcesFixture::calendar(id, "a1", id)));
        QVERIFY(m_fixture->addEvent(id, QStringLiteral("%1-event").arg(id)));
        QVERIFY(m_fixture->addEvent(id, QStringLiteral("%1-gone").arg(id), true));
        QVERIFY(m_fixture->addTask(id, QStringLiteral("%1-task").arg(id)));
    }
    // The second account holds data of the same kind, to show that the removal stays within a1.
    QVERIFY(m_fixture->add(SourcesFixture::calendar("k1", "keep", "Kept")));
    QVERIFY(m_fixture->addEvent("k1", "kept-event"));
    m_fixture->secretsOfThisInstance().insert("caldav-password-a1", "secret");
    m_fixture->secretsOfThisInstance().insert("caldav-password-keep", "other");
    ManageSourcesDialog dialog(state(), nullptr, nullptr);

    // "No" first: the counts after it have to be those of the untouched data.
    auto refused = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::No);
    QVERIFY(choose(row(&dialog, "accountRow-a1"), kAccountMenu, "Remove account…"));
    QTRY_VERIFY(refused->shown);
    QCOMPARE(refused->title, QStringLiteral("Remove account?"));
    QCOMPARE(refused->text,
        QStringLiteral("Remove \"Work\" and its 2 calendar(s)? Events from this account will be "
                       "deleted from this device. Server data (if any) is left untouched.\n\nIt "
                       "is removed from your other devices signed in to your Orvessa account "
                       "too."));
    // The first three numbers follow the events, 2 calendars with 2 each plus the kept one, which
    // is 5. The last two follow the tasks, one per calendar, which is 2.
    QCOMPARE(m_fixture->childRows(), QStringLiteral("5|5|5|2|2"));

    auto confirmed = ModalAnswers::answerBox(&m_fixture->watch, QMessageBox::Yes);
    QVERIFY(choose(row(&dialog, "accountRow-a1"), kAccountMenu, "Remove account…"));
    QTRY_VERIFY(confirmed->shown);
    settle();
    // What is left is the single event of the kept calendar, which has no task.
    QCOMPARE(m_fixture->childRows(), QStringLiteral("1|1|1|0|0"));
    QCOMPARE(m_fixture->sql("SELECT id FROM calendars;"), QStringLiteral("k1"));
    // The account's row stays with deleted_at set, although its calendars are gone from their
    // table. The list hides it, as the missing row below shows.
    QCOMPARE(m_fixture->sql("SELECT id, deleted_at IS NOT NULL FROM accounts ORDER BY id;"),
        QStringLiteral("a1|1\nkeep|0"));
    // The stored password goes with the account; the entry of the other account ends in its own id
    // and must stay.
    QVERIFY(!m_fixture->secretsOfThisInstance().contains("caldav-password-a1"));
    QVERIFY(m_fixture->secretsOfThisInstance().contains("caldav-password-keep"));
    QVERIFY(!row(&dialog, "accountRow-a1"));
    QVERIFY(row(&dialog, "accountRow-keep"));
}

void TestManageSourcesDialog::removeAccountSaysWhenSecretsStay()
{
    Account account = SourcesFixture::account("a1", "Work", AccountType::ICloud);
    // An account left out of the sync does not exist on other devices, so the question must not
    // mention them.
    account.exclude_from_sync = true;
    QVERIFY(m_fixture->add(account));
    // Makes the secret store unreachable, so the password cannot be deleted with the account.
    m_fixture->secrets.available = false;
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    // The answers are used in order: "Yes" to the question, then "Ok" to the notice about the
    // secrets.
    auto boxes = answerBoxes(&m_fixture->watch, { QMessageBox::Yes, QMessageBox::Ok });
    QVERIFY(choose(row(&dialog, "accountRow-a1"), kAccountMenu, "Remove account…"));
    QTRY_COMPARE(boxes->size(), 2);
    QVERIFY(!boxes->at(0).text.contains(QLatin1String("other devices")));
    QCOMPARE(boxes->at(1).title, QStringLiteral("Secrets kept"));
    // The account is removed all the same; the notice reports the leftover secrets and does not
    // stop the removal.
    QCOMPARE(m_fixture->sql("SELECT deleted_at IS NOT NULL FROM accounts;"), QStringLiteral("1"));
}

void TestManageSourcesDialog::typedWordGuardsDeletion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // Case and outer blanks are ignored, but the word has to match as a whole: both "DELET" and
    // "DELETED" leave the button disabled.
    QTest::newRow("exact") << "DELETE" << true;
    QTest::newRow("lower case") << "delete" << true;
    QTest::newRow("blanks around") << "  Delete " << true;
    QTest::newRow("shorter") << "DELET" << false;
    QTest::newRow("longer") << "DELETED" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestManageSourcesDialog::typedWordGuardsDeletion()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    QVERIFY(m_fixture->add(SourcesFixture::account("w", "Feeds", AccountType::Webcal)));
    QVERIFY(m_fixture->add(SourcesFixture::calendar("c1", "w", "Holidays")));
    QVERIFY(m_fixture->addEvent("c1", "e1"));
    QVERIFY(m_fixture->addTask("c1", "t1"));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();

    // Cancel in the second step, after "Delete" in the first, deletes nothing.
    auto removal = answerRemoval(&m_fixture->watch, &dialog, true, typed, false);
    QVERIFY(choose(row(&dialog, "calendarRow-c1"), kCalendarMenu, "Remove calendar…"));
    QTRY_VERIFY(removal->secondShown);
    QCOMPARE(removal->deleteEnabled, enabled);
    settle();
    // One event and one task are all still there. Typing the right word alone deletes nothing
    // until the button is pressed.
    QCOMPARE(m_fixture->childRows(), QStringLiteral("1|1|1|1|1"));
    // With a wrong word the button cannot be pressed, so the second round makes sense only for
    // accepted words.
    if (!enabled)
        return;

    // A new result object is needed: secondShown is already true in the old one, and waiting on it
    // would end at once.
    removal = answerRemoval(&m_fixture->watch, &dialog, true, typed, true);
    QVERIFY(choose(row(&dialog, "calendarRow-c1"), kCalendarMenu, "Remove calendar…"));
    QTRY_VERIFY(removal->secondShown);
    QTRY_COMPARE(m_fixture->childRows(), QStringLiteral("0|0|0|0|0"));
    // A subscription's row is deleted outright, unlike the cloud calendar in
    // cloudCalendarBecomesATombstone, whose row is kept.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("0"));
}

void TestManageSourcesDialog::firstStepSaysWhatHappens_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("url");
    // The number of live events, where -1 stands for a single event that is already marked as
    // deleted.
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("text");

    const QString ask = QStringLiteral("Delete \"Team\" and all of its events?");
    // With no events and no server behind the calendar, the question stands alone; the count is
    // left out rather than shown as 0.
    QTest::newRow("empty on-device") << "orvessa"
                                     << "local://calendar/c1" << 0 << ask;
    // A deleted event that still has its row is counted, so the text says 1 although no live event
    // exists.
    QTest::newRow("only a deletion awaiting sync")
        << "webcal"
        << "https://example.org/f.ics" << -1 << ask + "\n\nThis calendar contains 1 event(s).";
    QTest::newRow("icloud") << "icloud"
                            << "https://caldav.example.org/c1/" << 2
                            << ask + "\n\nThis calendar contains 2 event(s).";
    // CalDAV calendars warn about the server. The iCloud row above also has an https address but
    // gets no such line, so the address alone does not decide.
    QTest::newRow("caldav") << "caldav"
                            << "https://dav.example.org/c1/" << 0
                            << ask
            + "\n\nThis will delete the calendar from the CalDAV server for everyone with access.";
    QTest::newRow("cloud") << "orvessa"
                           << "orvessa://c1" << 1
                           << ask
            + "\n\nThis calendar contains 1 event(s).\n\nThis will delete "
              "the calendar from your Orvessa account, on your other "
              "devices too.";
}

void TestManageSourcesDialog::firstStepSaysWhatHappens()
{
    QFETCH(QString, type);
    QFETCH(QString, url);
    QFETCH(int, events);
    QFETCH(QString, text);
    Account account = SourcesFixture::account("a1", "Work", AccountType::CalDAV);
    account.type = type;
    QVERIFY(m_fixture->add(account));
    Calendar calendar = SourcesFixture::calendar("c1", "a1", "Team");
    calendar.url = url;
    QVERIFY(m_fixture->add(calendar));
    if (events < 0)
        QVERIFY(m_fixture->addEvent("c1", "gone", true));
    // Runs zero times for both 0 and -1.
    for (int i = 0; i < events; ++i)
        QVERIFY(m_fixture->addEvent("c1", QStringLiteral("e%1").arg(i)));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    // Answers the first step with Enter, so the second step never opens and the word does not
    // matter.
    auto removal = answerRemoval(&m_fixture->watch, &dialog, false, QString(), false);
    QVERIFY(choose(row(&dialog, "calendarRow-c1"), kCalendarMenu, "Remove calendar…"));
    QTRY_COMPARE(removal->firstText, text);
    settle();
    // Enter has to mean cancel, so the calendar is still stored after the box has closed.
    QCOMPARE(m_fixture->sql("SELECT count(*) FROM calendars;"), QStringLiteral("1"));
}

void TestManageSourcesDialog::cloudCalendarBecomesATombstone()
{
    QVERIFY(m_fixture->add(SourcesFixture::account("o", "Orvessa", AccountType::Orvessa)));
    Calendar calendar = SourcesFixture::calendar("c1", "o", "Shared plans");
    // This address marks the calendar as one kept in the cloud account and leads to the deletion
    // checked below.
    calendar.url = QStringLiteral("orvessa://c1");
    QVERIFY(m_fixture->add(calendar));
    QVERIFY(m_fixture->addEvent("c1", "e1"));
    QVERIFY(m_fixture->addTask("c1", "t1"));
    FakeMainWindow window;
    ManageSourcesDialog dialog(state(), &window, nullptr);
    dialog.show();
    auto removal = answerRemoval(&m_fixture->watch, &dialog, true, QStringLiteral("DELETE"), true);
    QVERIFY(choose(row(&dialog, "calendarRow-c1"), kCalendarMenu, "Remove calendar…"));
    // The deletion asks the main window for one sync pass. The wait also covers both confirmation
    // steps, which run from the event loop.
    QTRY_COMPARE(window.syncPasses, 1);
    QCOMPARE(m_fixture->childRows(), QStringLiteral("0|0|0|0|0"));
    // Events and tasks are really gone, while the calendar's own row stays with deleted_at set.
    QCOMPARE(m_fixture->sql("SELECT id, deleted_at IS NOT NULL FROM calendars;"),
        QStringLiteral("c1|1"));
    settle();
    // The kept row must not bring the calendar back when the list is rebuilt.
    QVERIFY(!row(&dialog, "calendarRow-c1"));
}

void TestManageSourcesDialog::screenshots()
{
    // The data puts the different looks into one picture: an amber status, the built-in account,
    // an account without tokens, and a hidden, a default and a stub calendar.
    Account work = SourcesFixture::account("a1", "Work server", AccountType::CalDAV);
    work.last_sync_error = QStringLiteral("Password missing");
    work.color = QStringLiteral("#0B8043");
    QVERIFY(m_fixture->add(work));
    QVERIFY(m_fixture->add(
        SourcesFixture::account(LocalDefaults::LocalAccountId, "Orvessa", AccountType::Orvessa)));
    QVERIFY(m_fixture->add(SourcesFixture::account("g", "ann@example.com", AccountType::Google)));
    Calendar team = SourcesFixture::calendar("c1", "a1", "Team");
    team.color = QStringLiteral("#F4511E");
    QVERIFY(m_fixture->add(team));
    Calendar hidden = SourcesFixture::calendar("c2", "a1", "Archive (hidden)");
    hidden.is_visible = false;
    QVERIFY(m_fixture->add(hidden));
    Calendar personal = SourcesFixture::calendar("c3", LocalDefaults::LocalAccountId, "Personal");
    personal.is_default = true;
    QVERIFY(m_fixture->add(personal));
    Calendar pending = SourcesFixture::calendar("c4", "g", "Pending");
    pending.is_read_only = true;
    pending.sync_enabled = false;
    pending.canonical_key = QString(64, u'b');
    QVERIFY(m_fixture->add(pending));
    ManageSourcesDialog dialog(state(), nullptr, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("managesources")));

    // Shared with the handlers, which run later. It turns true only in the second step, so waiting
    // on it covers both dialogs.
    auto removal = std::make_shared<bool>(false);
    ModalAnswers::onNext<QMessageBox>(
        &m_fixture->watch, [this, &dialog, removal](QMessageBox* box) {
            QVERIFY(saveScreenshots(state()->theme(), box, QStringLiteral("deletecalendar-first")));
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                    button->click();
            }
            // Armed after the first box has been answered, for the same reason as in
            // answerRemoval.
            ModalAnswers::onNext<QDialog>(
                &m_fixture->watch,
                [this, removal](QDialog* typed) {
                    QTest::keyClicks(typed->findChild<QLineEdit*>(), "DELETE");
                    QVERIFY(saveScreenshots(
                        state()->theme(), typed, QStringLiteral("deletecalendar-typed")));
                    *removal = true;
                    // The picture shows the enabled button, but the dialog is cancelled and the
                    // calendar stays.
                    typed->reject();
                },
                &dialog);
        });
    QVERIFY(choose(row(&dialog, "calendarRow-c1"), kCalendarMenu, "Remove calendar…"));
    // Keeps the test, and with it the window captured by reference, alive until the nested
    // handlers have used it.
    QTRY_VERIFY(*removal);
}

QTEST_MAIN(TestManageSourcesDialog)
#include "tst_managesourcesdialog.moc"
