/*
 * Types sentences into the quick-add window as a user would and checks three results: the preview,
 * the stored events, and whether the window closes, stays open or calls for the main window. Each
 * test gets a fresh fixture and a dialog already on screen, and dates in the typed text are read
 * relative to a fixed Friday noon. The dialog works on the fixture's state, so it is taken down
 * first. The last test swaps it for the one a MainWindow creates and checks that this is reused.
 */
#include "model/LocalDefaults.h"
#include "storage/CalendarRepository.h"
#include "storage/PreferencesRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/editors/QuickAddDialog.h"
#include "ui/window/MainWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Friday 17 May 2024, 12:00 in Berlin.
const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);

// Builds the exact rich text expected in the preview: the kind in bold colour, then the detail.
// Both values go in with one arg() call, so a "%1" inside them would not be replaced. The detail
// has to be HTML-escaped by the caller.
QString framed(const QString& kind, const QString& detail)
{
    return QStringLiteral("<span style=\"color:#4285f4; font-weight:600\">%1</span>"
                          "&nbsp;&nbsp;·&nbsp;&nbsp;%2")
        .arg(kind, detail);
}

} // namespace

class TestQuickAddDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;
    // Declared after the fixture, so it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<QuickAddDialog> m_dialog;
    AppState* state() const { return m_fixture->state(); }
    QPlainTextEdit* input() const { return m_dialog->findChild<QPlainTextEdit*>(); }
    QString preview() const
    {
        // Returns the label's source text, markup included, not the text as drawn.
        return m_dialog->findChild<QLabel*>(QStringLiteral("preview"))->text();
    }
    QString storedEvents() const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT calendar_id, title, start_time FROM events ORDER BY title;"));
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void previewReadsTheText_data();
    void previewReadsTheText();
    void commitKeys_data();
    void commitKeys();
    void blankTextStaysOpen();
    void withoutCalendarsOpensTheMainWindow();
    void failedStoreKeepsTheText();
    void growsToFiveLines();
    void mainWindowKeepsOneWindow();
};

void TestQuickAddDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    m_dialog = std::make_unique<QuickAddDialog>(state(), nullptr);
    m_dialog->show();
}

void TestQuickAddDialog::cleanup()
{
    // The dialog goes first because it was built on the state that the fixture provides.
    m_dialog.reset();
    m_fixture.reset();
}

void TestQuickAddDialog::previewReadsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("twentyFour");
    QTest::addColumn<QString>("expected");

    // From Friday 17 May, "monday" is 20 May and "tomorrow" Saturday 18 May. A reminder without a
    // time gets 9:00 AM, whereas the to-do on a date below shows none.
    QTest::newRow("reminder on a date fires at nine")
        << "remind me to pay rent monday" << false
        << framed("Reminder", "Mon, May 20  9:00 AM  ·  pay rent");
    QTest::newRow("reminder with a time, 24-hour clock")
        << "remind me to call Bo tomorrow at 6pm" << true
        << framed("Reminder", "Sat, May 18  18:00  ·  call Bo");
    QTest::newRow("plain text is a to-do without due date")
        << "buy milk" << false << framed("To-do", "No due date  ·  buy milk");
    QTest::newRow("to-do on a date")
        << "todo: file taxes monday" << false << framed("To-do", "Mon, May 20  ·  file taxes");
    QTest::newRow("to-do with a time") << "task: ring the bank tomorrow 9am" << false
                                       << framed("To-do", "Sat, May 18  9:00 AM  ·  ring the bank");
    QTest::newRow("all-day event") << "team offsite tomorrow" << false
                                   << framed("Event", "Sat, May 18  ‒  All-day  ·  team offsite");
    // The end is given, so it is used as typed. Without one an event lasts an hour, as in the next
    // case, where 3pm gives 15:00 – 16:00.
    QTest::newRow("timed range") << "lunch tomorrow from 1pm to 2:30pm" << false
                                 << framed("Event", "Sat, May 18  1:00 PM – 2:30 PM  ·  lunch");
    // The preview is rich text, so typed angle brackets and ampersands must arrive escaped or they
    // would act as markup.
    QTest::newRow("markup shown as text")
        << "<i>x</i> & co tomorrow at 3pm" << true
        << framed("Event", "Sat, May 18  15:00 – 16:00  ·  &lt;i&gt;x&lt;/i&gt; &amp; co");
}

void TestQuickAddDialog::previewReadsTheText()
{
    QFETCH(QString, text);
    QFETCH(bool, twentyFour);
    QFETCH(QString, expected);
    // Set before typing, so that the preview built from the keystrokes already uses the 24-hour
    // clock.
    if (twentyFour)
        state()->preferences()->set(QStringLiteral("ui/timeFormat"), QStringLiteral("24"));
    // Sends one key at a time, so the preview also has to cope with every unfinished prefix; only
    // the last result is compared.
    QTest::keyClicks(input(), text);
    QCOMPARE(preview(), expected);
    if (QTest::currentDataTag() == QLatin1String("timed range"))
        QVERIFY(saveScreenshots(state()->theme(), m_dialog.get(), QStringLiteral("quickadd")));
}

void TestQuickAddDialog::commitKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // The Enter key on the number pad has its own key code and carries the keypad modifier, so a
    // check for exactly "no modifier" would miss it.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestQuickAddDialog::commitKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTest::keyClicks(input(), QStringLiteral("lunch"));
    // Shift+Return breaks the line; text and preview read it as one space.
    QTest::keyClick(input(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input(), QStringLiteral("tomorrow 1pm"));
    QCOMPARE(input()->toPlainText(), QStringLiteral("lunch\ntomorrow 1pm"));
    QCOMPARE(preview(), framed("Event", "Sat, May 18  1:00 PM – 2:00 PM  ·  lunch"));
    QTest::keyClick(input(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // The start is stored as local wall-clock time: 1pm stays 13:00, without an offset or a
    // conversion to UTC.
    QCOMPARE(storedEvents(),
        QStringLiteral("%1|lunch|2024-05-18T13:00:00")
            .arg(QLatin1String(LocalDefaults::PersonalCalendarId)));

    // The next opening starts empty.
    m_dialog->show();
    QVERIFY(input()->toPlainText().isEmpty());
    QVERIFY(preview().isEmpty());
}

void TestQuickAddDialog::blankTextStaysOpen()
{
    // Spaces around a line break are still blank: there is no preview, and Return neither stores
    // anything nor closes the window.
    QTest::keyClicks(input(), QStringLiteral("   "));
    QTest::keyClick(input(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input(), QStringLiteral("  "));
    QVERIFY(preview().isEmpty());
    QTest::keyClick(input(), Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(storedEvents().isEmpty());
}

void TestQuickAddDialog::withoutCalendarsOpensTheMainWindow()
{
    for (const Calendar& calendar : state()->calendars()->getAll())
        QVERIFY(state()->calendars()->removeDeep(calendar.id));
    // The spy has to exist before Return is pressed, or the signal would be missed.
    QSignalSpy opened(m_dialog.get(), &QuickAddDialog::openMainWindow);
    QTest::keyClicks(input(), QStringLiteral("lunch tomorrow"));
    QTest::keyClick(input(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QVERIFY(!m_dialog->isVisible());
    // Adding both counts covers events and tasks with a single zero.
    QCOMPARE(m_fixture->sql(
                 QStringLiteral("SELECT (SELECT count(*) FROM events) + (SELECT count(*) FROM "
                                "tasks);")),
        QStringLiteral("0"));
    m_dialog->show();
    QVERIFY(input()->toPlainText().isEmpty());
}

void TestQuickAddDialog::failedStoreKeepsTheText()
{
    // Only inserts into the events table fail, so reading the text and showing the preview work as
    // usual.
    QVERIFY(m_fixture->refuse(QStringLiteral("INSERT"), QStringLiteral("events")));
    QTest::keyClicks(input(), QStringLiteral("lunch tomorrow 1pm"));
    QTest::keyClick(input(), Qt::Key_Return);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(input()->toPlainText(), QStringLiteral("lunch tomorrow 1pm"));
    // The error takes the place of the preview in the same label, while the text stays for another
    // attempt.
    QCOMPARE(preview(), QStringLiteral("Couldn't save event<br>The item could not be saved."));
    // The next change brings the preview back.
    QTest::keyClicks(input(), QStringLiteral("5"));
    // What the longer text is read as does not matter here. The opening tag of the usual preview
    // shows that the error message is gone.
    QVERIFY(preview().startsWith(QStringLiteral("<span")));
}

void TestQuickAddDialog::growsToFiveLines()
{
    const int line = input()->fontMetrics().lineSpacing();
    const int empty = input()->height();
    // The empty height is also the minimum, so the input never gets smaller than this.
    QCOMPARE(input()->minimumHeight(), empty);
    QTest::keyClicks(input(), QStringLiteral("one"));
    QCOMPARE(input()->height(), empty);
    QList<int> heights;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(input(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(input(), QStringLiteral("more"));
        // Growth is counted in whole text lines over the empty height, so the result does not
        // depend on the font.
        heights << (input()->height() - empty) / line;
    }
    // Lines 2 to 6: two lines' height at first, one more each, five at most.
    QCOMPARE(heights, QList<int>({ 0, 1, 2, 3, 3 }));
    // The sixth line no longer adds height, so a scroll bar has to be allowed to appear.
    QCOMPARE(input()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void TestQuickAddDialog::mainWindowKeepsOneWindow()
{
    // The main window makes its own dialog, so the one from init() is not needed.
    m_dialog.reset();
    MainWindow window(state());
    window.showQuickAddDialog();
    const QList<QuickAddDialog*> first = window.findChildren<QuickAddDialog*>();
    QCOMPARE(first.size(), 1);
    QVERIFY(first.first()->isVisible());
    QVERIFY(!first.first()->isModal());
    first.first()->hide();
    window.showQuickAddDialog();
    // Comparing the pointers shows that the hidden dialog was brought back and no second one was
    // created.
    QCOMPARE(window.findChildren<QuickAddDialog*>(), first);
    QVERIFY(first.first()->isVisible());
    // Without a calendar the window asks for the main window.
    QVERIFY(!window.isVisible());
    // Emitted by hand to test only the window's connection; withoutCalendarsOpensTheMainWindow()
    // covers when the dialog sends it.
    Q_EMIT first.first()->openMainWindow();
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestQuickAddDialog)
#include "tst_quickadddialog.moc"
