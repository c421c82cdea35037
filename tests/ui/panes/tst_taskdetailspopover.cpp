/*
 * Opens task cards in a window under a clock fixed at 10:00 on 8 March 2024, and checks their
 * text, styling and buttons and what a click does. Tests build a Task in memory, open it with
 * openCard() and find its parts through CardDriver by the start of a label or the text of a
 * button. Tests that only read the card skip the store; those that follow a click into the
 * database insert the task first. Teardown order matters, since cards and window use the state
 * that the fixture owns.
 */
#include "model/Clock.h"
#include "model/Task.h"
#include "storage/PreferencesRepository.h"
#include "storage/TaskRepository.h"
#include "ui/common/ModalAnswers.h"
#include "ui/editors/TaskFormDialog.h"
#include "ui/panes/CardFixture.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

const QDate kToday(2024, 3, 8); // a Friday
const QString kCal = QStringLiteral("home");

// Builds local times, because the words "Today" and "Tomorrow" on the card depend on the local
// date.
QDateTime at(QDate date, int hour, int minute = 0)
{
    return localTime(date, QTime(hour, minute));
}

} // namespace

class TestTaskDetailsPopover : public QObject
{
    Q_OBJECT

private:
    // Owns the AppState used by window and cards, so it is created before them in init() and
    // released after them in cleanup().
    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<FocusWindow> window;
    AppState* state() { return fixture->state.get(); }
    // Id and uid are the same text made from the title, so two tasks with one title would collide
    // in the store. The uid is what linked events and subtasks refer to.
    Task task(const QString& title)
    {
        Task t;
        t.id = t.uid = QStringLiteral("t-") + title;
        t.calendar_id = kCal;
        t.title = title;
        t.raw_icalendar = QStringLiteral("");
        return t;
    }
    // The window is the card's parent and owns it, so callers must not delete the card. Each call
    // makes a new one from the Task passed in, which need not be stored.
    TaskDetailsPopover* openCard(const Task& shown)
    {
        auto* card = new TaskDetailsPopover(state(), shown, window.get());
        card->showCentered();
        return card;
    }

private Q_SLOTS:
    void init()
    {
        // Set before the fixture starts, so that whatever reads the clock from then on sees the
        // same moment.
        Clock::setFixedNow(at(kToday, 10).toUTC());
        fixture = std::make_unique<ViewFixture>();
        QVERIFY(fixture->start());
        QVERIFY(fixture->addCalendar(kCal, QStringLiteral("#34a853")));
        window = std::make_unique<FocusWindow>();
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // The order counts: close the open card, destroy the window, then run pending
        // deleteLater() calls while the state still exists, and only then drop the fixture. The
        // clock is freed last so that the fixed time does not leak into another test.
        TaskDetailsPopover::dismissActive();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fixture.reset();
        Clock::setFixedNow(std::nullopt);
    }

    void dueRow_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<bool>("dateOnly");
        QTest::addColumn<bool>("use24Hour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("today, timed")
            << at(kToday, 17, 30) << false << false << "🕒  Today  ·  5:30 PM";
        // The preference is set to 24 hours, yet the expected text is the same 5:30 PM as in the
        // row above: the due row does not follow it.
        QTest::newRow("today, 24-hour preference")
            << at(kToday, 17, 30) << false << true << "🕒  Today  ·  5:30 PM";
        // Not flagged as date-only, but a time of exactly midnight is left off the text all the
        // same.
        QTest::newRow("tomorrow midnight")
            << at(kToday.addDays(1), 0) << false << false << "🕒  Tomorrow";
        QTest::newRow("yesterday")
            << at(kToday.addDays(-1), 9) << false << false << "🕒  Yesterday  ·  9:00 AM";
        // Five days after Friday 8 March is Wednesday 13 March. Beyond yesterday, today and
        // tomorrow the row spells out the full date.
        QTest::newRow("later date")
            << at(kToday.addDays(5), 0) << true << false << "🕒  Wednesday, March 13, 2024";
        // A date-only value stored as UTC midnight is still that date.
        QTest::newRow("date-only in UTC form") << QDateTime(kToday.addDays(5), QTime(0, 0), Qt::UTC)
                                               << true << false << "🕒  Wednesday, March 13, 2024";
    }
    void dueRow()
    {
        QFETCH(QDateTime, due);
        QFETCH(bool, dateOnly);
        QFETCH(bool, use24Hour);
        QFETCH(QString, expected);
        // Stored before the card is opened, so the card has the chance to read it while building
        // its text.
        if (use24Hour)
            state()->preferences()->set(QStringLiteral("ui/timeFormat"), QStringLiteral("24"));
        Task shown = task(QStringLiteral("Pay rent"));
        shown.due_date = due;
        shown.due_is_date_only = dateOnly;
        // Checks that the label exists before the next line calls text() on the one in a second
        // card.
        QVERIFY(CardDriver::labelStarting(openCard(shown), QStringLiteral("🕒")));
        QCOMPARE(CardDriver::labelStarting(openCard(shown), QStringLiteral("🕒"))->text(), expected);
    }

    void overdueAndCompleted()
    {
        Task shown = task(QStringLiteral("Report"));
        // Due on 5 March, three days before the fixed date, so the due row must carry the danger
        // colour in its style sheet.
        shown.due_date = at(kToday.addDays(-3), 0);
        shown.priority = 5;
        TaskDetailsPopover* open = openCard(shown);
        QLabel* due = CardDriver::labelStarting(open, QStringLiteral("🕒"));
        QVERIFY(due->styleSheet().contains(Theme::danger().name()));
        QLabel* priority
            = CardDriver::labelStarting(open, QStringLiteral("<span style=\"color:#f59e0b;\">"));
        QVERIFY(priority);
        QVERIFY(priority->text().endsWith(QLatin1String("Medium priority")));
        QVERIFY(CardDriver::button(open, QStringLiteral("Mark complete")));

        // Changes the copy in memory only and opens a new card from it. Once completed, the same
        // past date loses its red, the priority line goes, the title is struck out and the button
        // offers the reverse action.
        shown.status = QString::fromLatin1(TaskStatus::Completed);
        TaskDetailsPopover* done = openCard(shown);
        QVERIFY(!CardDriver::labelStarting(done, QStringLiteral("🕒"))
                     ->styleSheet()
                     .contains(Theme::danger().name()));
        QVERIFY(CardDriver::labelStarting(done, QStringLiteral("Report"))->font().strikeOut());
        QVERIFY(
            !CardDriver::labelStarting(done, QStringLiteral("<span style=\"color:#f59e0b;\">")));
        QVERIFY(CardDriver::button(done, QStringLiteral("Mark incomplete")));
    }

    void categoriesAndNotesAreText()
    {
        Task shown = task(QStringLiteral("<b>Bold</b>"));
        // Four categories give two chips: the empty one and the one of two spaces are dropped. The
        // chips are drawn as rich text, so "<i>Home</i>" must arrive escaped, while title and
        // notes avoid markup by being plain-text labels.
        shown.categories = { QString(), QStringLiteral("  "), QStringLiteral("Work"),
            QStringLiteral("<i>Home</i>") };
        shown.description = QStringLiteral("<img src=file:///etc/passwd>");
        TaskDetailsPopover* card = openCard(shown);
        QCOMPARE(CardDriver::labelStarting(card, QStringLiteral("<b>Bold"))->textFormat(),
            Qt::PlainText);
        QLabel* chips
            = CardDriver::labelStarting(card, QStringLiteral("<span style=\"background:"));
        QVERIFY(chips);
        QCOMPARE(chips->text().count(QLatin1String("<span")), 2);
        QVERIFY(chips->text().contains(QLatin1String("&lt;i&gt;Home&lt;/i&gt;")));
        QCOMPARE(
            CardDriver::labelStarting(card, QStringLiteral("<img"))->textFormat(), Qt::PlainText);
    }

    void linkedEvents_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("heading");
        QTest::newRow("one") << 1 << "Linked event:";
        QTest::newRow("two") << 2 << "Linked events:";
    }
    void linkedEvents()
    {
        QFETCH(int, count);
        QFETCH(QString, heading);
        Task shown = task(QStringLiteral("Slides"));
        // The task is stored and each event points to it through related_to_uid; that link is how
        // the card finds them.
        QVERIFY(state()->tasks()->insert(shown));
        for (int i = 0; i < count; ++i) {
            // Event i falls i + 1 days after today, from 9 to 10, so talk-0 on 9 March is the
            // earliest. The angle brackets in the titles must appear escaped, once for each event.
            Event event = ViewFixture::event(QStringLiteral("talk-%1").arg(i), kCal,
                at(kToday.addDays(i + 1), 9), at(kToday.addDays(i + 1), 10));
            event.title = QStringLiteral("Talk <%1>").arg(i);
            event.related_to_uid = shown.uid;
            QVERIFY(fixture->add(event));
        }
        // QPointer turns null when the card is deleted, which is how the last check sees that it
        // has closed.
        QPointer<TaskDetailsPopover> card = openCard(shown);
        QLabel* row
            = CardDriver::labelStarting(card, QStringLiteral("<a href=\"open-event:talk-0\""));
        QVERIFY(row);
        QVERIFY(row->text().contains(heading));
        QCOMPARE(row->text().count(QLatin1String("Talk &lt;")), count);
        // Presses 5 pixels in from the right edge of the label. With one event or two, the window
        // must be asked to focus talk-0, once.
        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(row->width() - 5, row->height() / 2));
        QCOMPARE(window->focusedEvents, QStringList { QStringLiteral("talk-0") });
        QTRY_VERIFY(!card);
    }

    void actions()
    {
        // The empty title is deliberate: the delete question further down has to fall back on the
        // word "Task".
        Task shown = task(QString());
        QVERIFY(state()->tasks()->insert(shown));
        CardDriver::button(openCard(shown), QStringLiteral("Mark complete"))->click();
        QVERIFY(state()->tasks()->getById(shown.id)->isCompleted());

        auto box = ModalAnswers::answerBox(this, QMessageBox::Yes);
        // Opened from the old copy, which still says the task is open; the checks read the stored
        // row. Both polls allow for the question and the deletion coming after click() has
        // returned.
        CardDriver::button(openCard(shown), QStringLiteral("Delete"))->click();
        QTRY_VERIFY(box->shown);
        QCOMPARE(box->text, QStringLiteral("Delete \"Task\"? This cannot be undone."));
        // The row stays readable after deletion, marked by deleted_at.
        QTRY_VERIFY(state()->tasks()->getById(shown.id)->deleted_at);
    }

    void addsASubtaskInTheTasksCalendar()
    {
        // A second calendar beside the one from init(), so that a subtask filed in the wrong one
        // would be noticed.
        QVERIFY(fixture->addCalendar(QStringLiteral("work"), QStringLiteral("#4285f4")));
        // Changes one field on a copy of the stored calendar and writes that back, so its other
        // values stay as they were.
        QVERIFY(state()->calendars()->update([this] {
            Calendar work = *state()->calendars()->getById(QStringLiteral("work"));
            work.allow_tasks_override = true;
            return work;
        }()));
        Task parent = task(QStringLiteral("Move"));
        parent.calendar_id = QStringLiteral("work");
        QVERIFY(state()->tasks()->insert(parent));
        bool opened = false;
        // Fills in nothing but the title and presses OK, so the calendar and the parent of the
        // saved task must come from what the card gave the form.
        ModalAnswers::onNext<TaskFormDialog>(this, [&opened](TaskFormDialog* form) {
            opened = true;
            form->findChild<QLineEdit*>(QStringLiteral("title"))->setText(QStringLiteral("Pack"));
            form->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        CardDriver::button(openCard(parent), QStringLiteral("Add Subtask"))->click();
        QTRY_VERIFY(opened);
        QCoreApplication::processEvents();
        // Searching only the parent's calendar makes the lookup itself a check: a subtask saved
        // elsewhere would not be found. The list must outlive the iterator taken from it.
        const QList<Task> tasks = state()->tasks()->getByCalendar(QStringLiteral("work"));
        const auto sub = std::find_if(tasks.begin(), tasks.end(),
            [](const Task& t) { return t.title == QLatin1String("Pack"); });
        QVERIFY(sub != tasks.end());
        QCOMPARE(sub->parent_task_uid, parent.uid);
    }

    void readOnlyCalendarOffersNoActions()
    {
        QVERIFY(
            fixture->addCalendar(QStringLiteral("shared"), QStringLiteral("#ea4335"), true, true));
        Task shown = task(QStringLiteral("Theirs"));
        shown.calendar_id = QStringLiteral("shared");
        // An empty list means that no button at all is visible, not merely that some are disabled.
        QCOMPARE(CardDriver::visibleButtons(openCard(shown)), QStringList());
    }

    void screenshots()
    {
        Task shown = task(QStringLiteral("Prepare quarterly report"));
        shown.start_date = at(kToday.addDays(-1), 9);
        shown.start_is_date_only = false;
        // Due at 17:30 with the clock at 10:00, so the card is pictured with a task that is due
        // today and not yet overdue.
        shown.due_date = at(kToday, 17, 30);
        shown.due_is_date_only = false;
        shown.priority = 2;
        shown.categories = { QStringLiteral("Work"), QStringLiteral("Finance") };
        shown.description = QStringLiteral("Numbers from the sales sheet, then the summary.");
        QVERIFY(state()->tasks()->insert(shown));
        Event event
            = ViewFixture::event(QStringLiteral("Review"), kCal, at(kToday, 15), at(kToday, 16));
        event.related_to_uid = shown.uid;
        QVERIFY(fixture->add(event));
        openCard(shown);
        // Captures the whole window, with the card centred in it, rather than the card alone.
        QVERIFY(saveScreenshots(state()->theme(), window.get(), QStringLiteral("task-card")));
    }
};

QTEST_MAIN(TestTaskDetailsPopover)
#include "tst_taskdetailspopover.moc"
