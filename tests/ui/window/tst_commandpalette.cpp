// The command palette as the user drives it: the first-word filter and the
// order of its rows, the event rows from two characters on, and what Enter
// runs, in the order the rules give.

#include "model/ViewDef.h"
#include "storage/ViewRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/SeedRows.h"
#include "ui/window/CommandPalette.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2025, 3, 3), QTime(8, 0), Qt::UTC);

} // namespace

class TestCommandPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void filterByFirstWord_data();
    void filterByFirstWord();
    void enterRuns_data();
    void enterRuns();
    void eventRows();
    void keys();

private:
    QStringList rowIds() const;
    void type(const QString& text)
    {
        m_input->clear();
        QTest::keyClicks(m_input, text);
    }

    std::unique_ptr<DialogFixture> m_fixture;
    std::unique_ptr<CommandPalette> m_palette;
    QLineEdit* m_input = nullptr;
    QListWidget* m_results = nullptr;
};

void TestCommandPalette::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    AppState* state = m_fixture->state();
    state->setViewMode("week");
    state->setCurrentDate(QDate(2025, 3, 3));
    m_palette = std::make_unique<CommandPalette>(state, nullptr, nullptr);
    m_input = m_palette->findChild<QLineEdit*>();
    m_results = m_palette->findChild<QListWidget*>();
    m_palette->showOverlayed();
    QVERIFY(QTest::qWaitForWindowExposed(m_palette.get()));
}

void TestCommandPalette::cleanup()
{
    m_palette.reset();
    m_fixture.reset();
}

QStringList TestCommandPalette::rowIds() const
{
    QStringList ids;
    for (int i = 0; i < m_results->count(); ++i)
        ids.append(m_results->item(i)->data(Qt::UserRole).toString());
    return ids;
}

void TestCommandPalette::filterByFirstWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("empty") << QString()
                           << QStringList { "today", "goto", "view", "new", "resync", "notifytest",
                                  "day", "week", "days", "grid", "month", "year", "3day", "5day",
                                  "10day", "14day" };
    QTest::newRow("day") << "day"
                         << QStringList { "today", "day", "days", "3day", "5day", "10day",
                                "14day" };
    QTest::newRow("mon") << "mon" << QStringList { "month" };
    // Only the first word filters; case does not matter.
    QTest::newRow("a command and its argument") << "GOTO 2025-03-01" << QStringList { "goto" };
    QTest::newRow("no command") << "x" << QStringList();
}

void TestCommandPalette::filterByFirstWord()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ids);
    type(text);
    QCOMPARE(rowIds(), ids);
    if (!ids.isEmpty())
        QCOMPARE(m_results->currentRow(), 0);
    if (text.isEmpty()) {
        QCOMPARE(
            m_results->item(0)->text(), QStringLiteral("today   —   Snap the calendar to today"));
        QVERIFY(saveScreenshots(m_fixture->state()->theme(), m_palette.get(), "command-palette"));
    }
}

void TestCommandPalette::enterRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hides");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<QString>("view");

    const QDate start(2025, 3, 3);
    // The typed word names "day" exactly: it runs, not the current row "today".
    QTest::newRow("day") << "day" << true << "day" << start << 7 << "all-calendars";
    // No command is named "mon": the current row runs.
    QTest::newRow("mon") << "mon" << true << "month" << start << 7 << "all-calendars";
    QTest::newRow("14day") << "14day" << true << "days" << start << 14 << "all-calendars";
    QTest::newRow("goto a valid date")
        << "goto 2025-03-01" << true << "day" << QDate(2025, 3, 1) << 7 << "all-calendars";
    QTest::newRow("goto no date") << "goto 2025-02-30" << false << "week" << start << 7
                                  << "all-calendars";
    QTest::newRow("view a mode") << "view Month" << true << "month" << start << 7
                                 << "all-calendars";
    // "days" is no mode of "view": a group whose name holds it is looked for.
    QTest::newRow("view days") << "view days" << true << "week" << start << 7 << "weekdays";
    // The first group by name that holds the word: "Homework" before "Work stuff".
    QTest::newRow("view a group") << "view WORK" << true << "week" << start << 7 << "homework";
    QTest::newRow("view nothing") << "view nothing" << false << "week" << start << 7
                                  << "all-calendars";
    QTest::newRow("empty input") << QString() << false << "week" << start << 7 << "all-calendars";
    QTest::newRow("new without text")
        << "new  " << false << "week" << start << 7 << "all-calendars";
}

void TestCommandPalette::enterRuns()
{
    QFETCH(QString, text);
    QFETCH(bool, hides);
    QFETCH(QString, mode);
    QFETCH(QDate, date);
    QFETCH(int, horizon);
    QFETCH(QString, view);
    AppState* state = m_fixture->state();
    for (const auto& [id, name] : { std::pair { "work", "Work stuff" },
             std::pair { "homework", "Homework" }, std::pair { "weekdays", "Weekdays" } }) {
        ViewDef group;
        group.id = id;
        group.name = name;
        group.calendar_ids = "[]";
        group.created_at = group.updated_at = kNow;
        QVERIFY(state->views()->insert(group));
    }
    state->setActiveViewId("all-calendars");

    type(text);
    QTest::keyClick(m_input, Qt::Key_Return);
    QCOMPARE(m_palette->isVisible(), !hides);
    QCOMPARE(state->viewMode(), mode);
    QCOMPARE(state->currentDate(), date);
    QCOMPARE(state->weekHorizon(), horizon);
    QCOMPARE(state->activeViewId(), view);
    if (!hides)
        QCOMPARE(m_input->text(), text);
}

void TestCommandPalette::eventRows()
{
    AppState* state = m_fixture->state();
    const QString calendar = QStringLiteral("orvessa-personal-default");
    for (int n = 0; n < 20; ++n) {
        QVERIFY(SeedRows::addEvent(state, QStringLiteral("lunch-%1").arg(n), calendar,
            QStringLiteral("Lunch %1").arg(n), kNow.addDays(n + 2)));
    }
    QVERIFY(SeedRows::addEvent(state, "allday", calendar, "Lunch outing",
        QDateTime(QDate(2025, 3, 4), QTime(0, 0)), QString(), true));

    type("l");
    QCOMPARE(m_results->count(), 0);
    type("lu");
    QCOMPARE(m_results->count(), 15);
    // By start: the all-day outing first, then the timed lunches.
    QCOMPARE(m_results->item(0)->text(),
        QStringLiteral("Event: Lunch outing   —   Tue Mar 4 · all-day"));
    QCOMPARE(
        m_results->item(1)->text(), QStringLiteral("Event: Lunch 0   —   Wed Mar 5 · 9:00 AM"));

    // "%" and "_" are read as typed, not as wildcards.
    QVERIFY(SeedRows::addEvent(state, "sale", calendar, "50% off_sale", kNow.addDays(30)));
    QVERIFY(SeedRows::addEvent(state, "lookalike", calendar, "50x offXsale", kNow.addDays(31)));
    type("0% off_");
    QCOMPARE(rowIds(), QStringList { "sale" });

    // "new" lists its command and the events matching the whole line; Enter stores the entry.
    type("new lunch at noon");
    QCOMPARE(rowIds().first(), QStringLiteral("new"));
    QTest::keyClick(m_input, Qt::Key_Return);
    QVERIFY(!m_palette->isVisible());
    QCOMPARE(m_fixture->sql("SELECT COUNT(*) FROM events WHERE title LIKE 'lunch';"),
        QStringLiteral("1"));

    // An event row opens that day in the day view with the event selected,
    // whatever the input names.
    m_palette->showOverlayed();
    type("lunch 3");
    const int row = rowIds().indexOf("lunch-3");
    QVERIFY(row >= 0);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(m_input, Qt::Key_Down);
    QCOMPARE(m_results->currentRow(), row);
    QTest::keyClick(m_input, Qt::Key_Return);
    QVERIFY(!m_palette->isVisible());
    QCOMPARE(state->viewMode(), QStringLiteral("day"));
    QCOMPARE(state->currentDate(), QDate(2025, 3, 8));
    QCOMPARE(state->selectedEventId(), QStringLiteral("lunch-3"));
}

void TestCommandPalette::keys()
{
    type("da");
    QCOMPARE(m_results->currentRow(), 0);
    QTest::keyClick(m_input, Qt::Key_Down);
    QTest::keyClick(m_input, Qt::Key_Down);
    QCOMPARE(m_results->currentRow(), 2);
    QTest::keyClick(m_input, Qt::Key_Up);
    QCOMPARE(m_results->currentRow(), 1);
    QCOMPARE(m_input->text(), QStringLiteral("da"));
    // A double click on a command row with an empty input does nothing.
    m_input->clear();
    const QRect first = m_results->visualItemRect(m_results->item(0));
    QTest::mouseDClick(m_results->viewport(), Qt::LeftButton, {}, first.center());
    QVERIFY(m_palette->isVisible());
    QTest::keyClick(m_input, Qt::Key_Escape);
    QVERIFY(!m_palette->isVisible());
    // Opening again starts from an empty input with "today" current.
    m_input->setText("month");
    m_palette->showOverlayed();
    QCOMPARE(m_input->text(), QString());
    QCOMPARE(m_results->count(), 16);
    QCOMPARE(m_results->currentRow(), 0);
}

QTEST_MAIN(TestCommandPalette)
#include "tst_commandpalette.moc"
