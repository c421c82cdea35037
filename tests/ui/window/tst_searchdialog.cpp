// The event search as the user types: the debounce and status texts, the
// presets' ranges with both ends included, the calendar ticks, text taken
// literally ("%" and "_"), the row cap counted after the range and the ticks,
// the rows' texts, and what a click and an activation do.

#include "storage/PreferencesRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/SeedRows.h"
#include "ui/window/SearchDialog.h"
#include "ui/window/UiDialogProvider.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// 09:00 in Berlin.
const QDateTime kNow(QDate(2025, 3, 3), QTime(8, 0), Qt::UTC);

// Records the cards the dialog asks for instead of showing them.
class CardRecorder : public UiDialogProvider
{
public:
    // Called by the dialog when a result is clicked. It keeps the last request, so the test can
    // compare the event, the host and the anchor without a real card opening.
    void showEventCard(AppState*, const Event& event, QWidget* host, const QRect& anchor) override
    {
        shownId = event.id;
        shownHost = host;
        shownAnchor = anchor;
    }
    QString shownId;
    QWidget* shownHost = nullptr;
    QRect shownAnchor;
};

} // namespace

// The recorder is a member and outlives the fixtures. It is not cleared between tests, so what it
// holds means something only after a click in the same test.
class TestSearchDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void statusFollowsTheText();
    void presets_data();
    void presets();
    void ticksAndLiteralText();
    void capCountsAfterTheFilters();
    void rowTexts();
    void clickShowsCardActivationReports();

private:
    // Goes to the visible "home" calendar unless another is named. Ids have to differ within a
    // test.
    bool addEvent(const QString& id, const QString& title, const QDateTime& start,
        const QString& calendar = QStringLiteral("home"))
    {
        return SeedRows::addEvent(m_fixture->state(), id, calendar, title, start);
    }
    // Types `text` into a fresh dialog and waits for its search.
    void search(SearchDialog& dialog, const QString& text, int preset = 0);
    // The titles in list order, so comparisons with it check the sorting as well.
    QStringList titles(SearchDialog& dialog) const;
    QString status(SearchDialog& dialog) const
    {
        return dialog.findChild<QLabel*>("status")->text();
    }

    std::unique_ptr<DialogFixture> m_fixture;
    CardRecorder m_cards;
};

void TestSearchDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    AppState* state = m_fixture->state();
    // Installed before any dialog exists, so no click can reach another provider.
    state->setDialogs(&m_cards);
    QVERIFY(SeedRows::clearCalendars(state));
    QVERIFY(SeedRows::addAccount(state, "acc", "Server"));
    // Home and Work are visible and Hidden is not. The tests find Work at index 1 of the dialog's
    // calendar list.
    QVERIFY(SeedRows::addCalendar(state, "home", "Home", "acc"));
    QVERIFY(SeedRows::addCalendar(state, "work", "Work", "acc", true, "#ea4335"));
    QVERIFY(SeedRows::addCalendar(state, "hidden", "Hidden", "acc", false));
}

void TestSearchDialog::cleanup()
{
    // The state is told to forget the recorder before it goes away itself.
    m_fixture->state()->setDialogs(nullptr);
    m_fixture.reset();
}

void TestSearchDialog::search(SearchDialog& dialog, const QString& text, int preset)
{
    // The range is set before the text, so the typed search already runs with it. The default,
    // index 0, is "All time".
    dialog.findChild<QComboBox*>("range")->setCurrentIndex(preset);
    auto* edit = dialog.findChild<QLineEdit*>("query");
    // Typing adds to what is there: without clearing, "a_b" after "50%" would search for "50%a_b".
    edit->clear();
    QTest::keyClicks(edit, text);
    // The pause counts from the last key, and 50 ms are added for the search to run and fill the
    // list.
    QTest::qWait(SearchDialog::kDebounceMs + 50);
}

QStringList TestSearchDialog::titles(SearchDialog& dialog) const
{
    QStringList out;
    auto* results = dialog.findChild<QListWidget*>("results");
    // A row's text has its lines separated by newlines, with the title first. Section 0 is that
    // title.
    for (int i = 0; i < results->count(); ++i)
        out.append(results->item(i)->text().section(u'\n', 0, 0));
    return out;
}

void TestSearchDialog::statusFollowsTheText()
{
    QVERIFY(addEvent("a", "Dentist", kNow.addDays(1)));
    SearchDialog dialog(m_fixture->state(), nullptr);
    QCOMPARE(status(dialog), QStringLiteral("Type to search."));
    auto* edit = dialog.findChild<QLineEdit*>("query");
    // One character is too short to search for, so the dialog asks for more.
    QTest::keyClicks(edit, "d");
    QTRY_COMPARE(status(dialog), QStringLiteral("Keep typing…"));
    // With two characters the text is long enough, but the result must still wait for the
    // debounce.
    QTest::keyClicks(edit, "e");
    // Nothing before the pause ends.
    QCOMPARE(status(dialog), QStringLiteral("Keep typing…"));
    QTRY_COMPARE(status(dialog), QStringLiteral("1 result(s)."));
    QCOMPARE(titles(dialog), QStringList { "Dentist" });
    // Blanks alone count as no text: the status returns to its first wording and the old rows are
    // removed.
    edit->setText("   ");
    QTRY_COMPARE(status(dialog), QStringLiteral("Type to search."));
    QVERIFY(titles(dialog).isEmpty());
    // Long enough to search but without a match, which has to read differently from an empty
    // field.
    edit->setText("zz");
    QTRY_COMPARE(status(dialog), QStringLiteral("No matches in this range."));
}

void TestSearchDialog::presets_data()
{
    // The preset is the index in the range box. The expected titles are in order of start, the
    // order in which the results must appear.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("All time") << 0
                              << QStringList { "Meet long ago", "Meet 60 days ago",
                                     "Meet an hour ago", "Meet now", "Meet in 5 days",
                                     "Meet in 8 days", "Meet in 30 days", "Meet in 31 days" };
    // The past presets reach a little beyond now: the event in 5 days is found and the one in 8
    // days is not. The event 60 days ago lies before this range and inside the next one.
    QTest::newRow("Past 30 days") << 1
                                  << QStringList { "Meet an hour ago", "Meet now",
                                         "Meet in 5 days" };
    QTest::newRow("Past 90 days") << 2
                                  << QStringList { "Meet 60 days ago", "Meet an hour ago",
                                         "Meet now", "Meet in 5 days" };
    // Both ends included; the end (30 days on the local clock, across the
    // clock change) stored with another zone's offset still counts.
    QTest::newRow("Next 30 days") << 3
                                  << QStringList { "Meet now", "Meet in 5 days", "Meet in 8 days",
                                         "Meet in 30 days" };
    // The event that began an hour ago is left out, as in the preset above, and the one in 31 days
    // now comes in.
    QTest::newRow("Next 12 months") << 4
                                    << QStringList { "Meet now", "Meet in 5 days", "Meet in 8 days",
                                           "Meet in 30 days", "Meet in 31 days" };
}

void TestSearchDialog::presets()
{
    QFETCH(int, preset);
    QFETCH(QStringList, found);
    const QTimeZone tokyo("Asia/Tokyo");
    // The starts lie close to both sides of the ranges' ends, so that a bound moved by a few days,
    // or a missing one, changes at least one list.
    QVERIFY(addEvent("old", "Meet long ago", kNow.addYears(-3)));
    QVERIFY(addEvent("d-60", "Meet 60 days ago", kNow.addDays(-60)));
    QVERIFY(addEvent("h-1", "Meet an hour ago", kNow.addSecs(-3600)));
    QVERIFY(addEvent("now", "Meet now", kNow));
    QVERIFY(addEvent("d5", "Meet in 5 days", kNow.addDays(5)));
    QVERIFY(addEvent("d8", "Meet in 8 days", kNow.addDays(8)));
    // Thirty days on the local clock, with Berlin as the zone, is April 2 at 09:00 summer time:
    // 07:00 UTC, or 16:00 in Tokyo. Thirty days counted in UTC would give 08:00, an hour past the
    // end. A comparison of the stored texts would also fail, since 16:00 sorts after 09:00.
    QVERIFY(addEvent("d30", "Meet in 30 days", kNow.toLocalTime().addDays(30).toTimeZone(tokyo)));
    QVERIFY(addEvent("d31", "Meet in 31 days", kNow.addDays(31)));
    // Confirms that the row really holds Tokyo's offset. If the store had turned the time into
    // UTC, the boundary case would no longer test a foreign offset.
    QVERIFY(m_fixture
                ->sql("UPDATE events SET timezone = 'Asia/Tokyo' WHERE id = 'd30'; "
                      "SELECT start_time FROM events WHERE id = 'd30';")
                .endsWith("+09:00"));
    SearchDialog dialog(m_fixture->state(), nullptr);
    search(dialog, "meet", preset);
    QCOMPARE(titles(dialog), found);
}

void TestSearchDialog::ticksAndLiteralText()
{
    // Pairs that differ only where SQL's LIKE has a wildcard: "50%" as a pattern would also match
    // "500 off", and "a_b" would also match "axb review". The fifth event matches literally but
    // lies in the hidden calendar.
    QVERIFY(addEvent("sale", "50% off", kNow.addDays(1)));
    QVERIFY(addEvent("five", "500 off", kNow.addDays(1)));
    QVERIFY(addEvent("snake", "a_b review", kNow.addDays(2), "work"));
    QVERIFY(addEvent("axb", "axb review", kNow.addDays(2), "work"));
    QVERIFY(addEvent("secret", "a_b hidden", kNow.addDays(2), "hidden"));
    SearchDialog dialog(m_fixture->state(), nullptr);
    search(dialog, "50%");
    QCOMPARE(titles(dialog), QStringList { "50% off" });
    search(dialog, "a_b");
    QCOMPARE(titles(dialog), QStringList { "a_b review" });

    // The hidden calendar is not listed; unticking Work empties the list
    // without retyping, ticking it brings the row back.
    QListWidget* calendars = dialog.findChild<QListWidget*>("calendars");
    // Two of the three calendars are listed.
    QCOMPARE(calendars->count(), 2);
    QCOMPARE(calendars->item(1)->text(), QStringLiteral("Work"));
    // The tick has to start a new search by itself, so the test waits for the status and not for a
    // fixed time.
    calendars->item(1)->setCheckState(Qt::Unchecked);
    QTRY_COMPARE(status(dialog), QStringLiteral("No matches in this range."));
    calendars->item(1)->setCheckState(Qt::Checked);
    QTRY_COMPARE(titles(dialog), QStringList { "a_b review" });
}

void TestSearchDialog::capCountsAfterTheFilters()
{
    // 350 events match: 300 of them earlier, in the Work calendar the user
    // unticks, 30 out of range; 20 pass.
    for (int n = 0; n < 300; ++n)
        QVERIFY(addEvent(QStringLiteral("w%1").arg(n), "Review", kNow.addSecs(n * 60), "work"));
    // These lie 200 to 229 days back, well outside the range of 30 days chosen below.
    for (int n = 0; n < 30; ++n)
        QVERIFY(addEvent(QStringLiteral("o%1").arg(n), "Review", kNow.addDays(-200 - n)));
    // Tomorrow, at one-minute steps, within the few days ahead that the past presets include. They
    // start after the 300 Work events, which end less than five hours from now.
    for (int n = 0; n < 20; ++n)
        QVERIFY(addEvent(QStringLiteral("h%1").arg(n), "Review", kNow.addDays(1).addSecs(n * 60)));
    SearchDialog dialog(m_fixture->state(), nullptr);
    // Work is unticked before the search. Its 300 events are in range and sort first, so a cap
    // applied before the ticks could use up its rows on them and lose some of the 20.
    dialog.findChild<QListWidget*>("calendars")->item(1)->setCheckState(Qt::Unchecked);
    search(dialog, "review", 1);
    QCOMPARE(status(dialog), QStringLiteral("20 result(s)."));
    QCOMPARE(titles(dialog).size(), 20);
}

void TestSearchDialog::rowTexts()
{
    // Set before the dialog is built. The times below must then read 09:00 and not 9:00 AM.
    m_fixture->state()->preferences()->set("ui/timeFormat", "24");
    Event timed;
    timed.id = timed.uid = "timed";
    timed.calendar_id = "home";
    timed.title = "Planning";
    timed.location = "Room 4";
    timed.start_time = QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::LocalTime);
    timed.end_time = QDateTime(QDate(2025, 3, 5), QTime(10, 30), Qt::LocalTime);
    timed.raw_icalendar = "BEGIN:VCALENDAR";
    QVERIFY(m_fixture->state()->events()->insert(timed));
    // A copy that starts at 09:30, half an hour later, without end or location. It must sort
    // second and show a single time, with no dash and no room.
    Event open = timed;
    open.id = open.uid = "open";
    open.title = "Planning open end";
    open.location.clear();
    open.start_time = open.start_time.addSecs(30 * 60);
    open.end_time.reset();
    QVERIFY(m_fixture->state()->events()->insert(open));
    QVERIFY(SeedRows::addEvent(m_fixture->state(), "allday", "home", "Planning day",
        QDateTime(QDate(2025, 3, 6), QTime(0, 0)), QString(), true));
    // No title, no location, and its calendar removed while the dialog is open.
    QVERIFY(SeedRows::addEvent(m_fixture->state(), "orphan", "work", QString(),
        QDateTime(QDate(2025, 3, 7), QTime(8, 0))));
    // The title is empty, so the search can find this event by its description alone. The SELECT
    // gives output to compare, which shows that the statements ran.
    QVERIFY(m_fixture->sql("UPDATE events SET description = 'planning notes' WHERE id = "
                           "'orphan'; SELECT 1;")
        == "1");
    SearchDialog dialog(m_fixture->state(), nullptr);
    // Deleted after the dialog has read its calendars, so Work is still ticked there. The row is
    // expected to stay in the results, without a line for the calendar name.
    QVERIFY(m_fixture->sql("DELETE FROM calendars WHERE id = 'work'; SELECT 1;") == "1");
    // In lower case, while the titles begin with a capital: the match ignores case.
    search(dialog, "planning");
    QListWidget* results = dialog.findChild<QListWidget*>("results");
    QCOMPARE(results->count(), 4);
    QCOMPARE(results->item(0)->text(),
        QStringLiteral("Planning\nWed, Mar 5, 2025, 09:00 – 10:30  ·  Room 4\nHome"));
    QCOMPARE(results->item(1)->text(),
        QStringLiteral("Planning open end\nWed, Mar 5, 2025, 09:30\nHome"));
    QCOMPARE(
        results->item(2)->text(), QStringLiteral("Planning day\nThu, Mar 6, 2025 (all day)\nHome"));
    QCOMPARE(
        results->item(3)->text(), QStringLiteral("(Untitled)\nFri, Mar 7, 2025, 08:00 – 09:00"));
    // Rows are 64 px, taller where their lines need it: no line is cut.
    QCOMPARE(results->item(3)->sizeHint().height(), 64);
    // The first row has three lines, title, time with room, and calendar, so its height must be at
    // least three line spacings of the list's font.
    QVERIFY(results->item(0)->sizeHint().height() >= 3 * results->fontMetrics().lineSpacing());
    dialog.resize(820, 560);
    QVERIFY(saveScreenshots(m_fixture->state()->theme(), &dialog, "search-dialog"));
}

void TestSearchDialog::clickShowsCardActivationReports()
{
    QVERIFY(addEvent("a", "Dentist", kNow.addDays(1)));
    SearchDialog dialog(m_fixture->state(), nullptr);
    // The dialog must be on screen before the row's rectangle is read, so that the list is laid
    // out and the click lands on the row.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    search(dialog, "dentist");
    QListWidget* results = dialog.findChild<QListWidget*>("results");
    const QRect row = results->visualItemRect(results->item(0));
    // Item views take mouse events on their viewport, and the row's rectangle is in the viewport's
    // coordinates.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(m_cards.shownId, QStringLiteral("a"));
    QCOMPARE(m_cards.shownHost, &dialog);
    // The anchor is a strip one pixel wide at the row's right edge, as tall as the row and in
    // screen coordinates, so the card can be placed beside it.
    QCOMPARE(m_cards.shownAnchor,
        QRect(results->viewport()->mapToGlobal(row.topRight()), QSize(1, row.height())));
    QVERIFY(dialog.isVisible());

    // The spy is created after the single click, so the one signal counted comes from the double
    // click. It carries the event's id, and the dialog closes as accepted.
    QSignalSpy activated(&dialog, &SearchDialog::eventActivated);
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toString(), QStringLiteral("a"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Supplies main() with an application object, which the widgets need. The moc output follows
// because the test class is defined in this source file.
QTEST_MAIN(TestSearchDialog)
#include "tst_searchdialog.moc"
