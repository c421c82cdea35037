/*
 * Operates the template editor and the template manager through their widgets and checks what they
 * show, hand back and store. Editor tests mostly build the dialog directly, press OK and read
 * templateValue(); manager tests go on to the database, read back as text through stored(). Each
 * test function and data row runs between init() and cleanup() on its own DialogFixture, started
 * at kNow. A click that opens a modal dialog returns after that dialog has closed, so the handler
 * that answers it is registered with ModalAnswers before the click.
 */
#include "model/EventTemplate.h"
#include "model/RruleFormat.h"
#include "storage/CalendarRepository.h"
#include "storage/TemplateRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/common/SeedRows.h"
#include "ui/editors/ManageTemplatesDialog.h"
#include "ui/editors/RecurrenceEditDialog.h"
#include "ui/editors/TemplateEditorDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

using namespace FormDriver;

namespace {

const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
// Differs from kNow, so a creation time kept through an edit can be told from one set on saving.
const QDateTime kCreated(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);

// The texts of the reminder rows' choices, current first: "15 minute(s) before|...".
QStringList reminderChoices(QDialog* editor)
{
    // findChild() takes one group box, so the reminder rows have to sit in the first one it finds.
    // Hidden combo boxes are skipped, and isVisible() is false for a child as long as the editor
    // is not shown: on an unshown editor the result is empty.
    QStringList rows;
    for (QComboBox* choice : editor->findChild<QGroupBox*>()->findChildren<QComboBox*>()) {
        if (choice->isVisible())
            rows << choice->currentText();
    }
    return rows;
}

// Shows rows added to a shown dialog and deletes the rows taken out.
void settle()
{
    // The order matters to callers that look at widgets next: first the pending show and layout
    // events, then the deletions. processEvents() leaves deleteLater() requests queued, so
    // DeferredDelete is sent explicitly; a null receiver covers the events of all objects.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Leaves the remaining fields at EventTemplate's defaults, among them updated_at; a test sets the
// ones it is about. The id is filled, so the editor keeps it on OK, where an empty id gets
// replaced by a new one.
EventTemplate storedTemplate(const QString& id, const QString& name, const QString& title)
{
    EventTemplate tmpl;
    tmpl.id = id;
    tmpl.name = name;
    tmpl.title = title;
    tmpl.created_at = kCreated;
    return tmpl;
}

} // namespace

class TestEventTemplates : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // The columns go into the SELECT as SQL text, so callers can pass expressions such as count(*)
    // as well as names. Values come back joined by "|" and rows by a line break, sorted by name.
    // Rows with deleted_at set are included, which is how managerListsAndDeletes() sees a
    // deletion.
    QString stored(const QString& columns) const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT %1 FROM event_templates ORDER BY name;").arg(columns));
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void newTemplateFromTheManager();
    void editorChecks_data();
    void editorChecks();
    void durationIsAtLeastAQuarterHour_data();
    void durationIsAtLeastAQuarterHour();
    void calendarChoice_data();
    void calendarChoice();
    void reminderRows();
    void colourAndRecurrence();
    void editKeepsIdentity();
    void managerListsAndDeletes();
    void cancelStoresNothing();
    void failedWritesAreShown();
};

void TestEventTemplates::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
}

void TestEventTemplates::cleanup()
{
    // Drops the old fixture before init() makes the next one. Assigning over it in init() would
    // build the new one first and have both alive for a moment.
    m_fixture.reset();
}

void TestEventTemplates::newTemplateFromTheManager()
{
    ManageTemplatesDialog manager(state(), nullptr);
    manager.show();
    QCOMPARE(manager.windowTitle(), QStringLiteral("Event Templates"));
    QString title;
    QString hours;
    QStringList reminders;
    QString recurrence;
    // Runs while the click on Add is still in progress. What it reads goes into the locals above,
    // to be compared once the click has returned; a failing check in here would leave the lambda,
    // not the test.
    ModalAnswers::onNext<TemplateEditorDialog>(this, [&](TemplateEditorDialog* editor) {
        title = editor->windowTitle();
        // QSpinBox::text() includes the suffix, so the two boxes give "1h" and "0m", joined to "1h
        // 0m": the default of 60 minutes.
        hours = child<QSpinBox>(editor, QStringLiteral("hours"))->text() + QLatin1Char(' ')
            + child<QSpinBox>(editor, QStringLiteral("minutes"))->text();
        reminders = reminderChoices(editor);
        recurrence = child<QPushButton>(editor, QStringLiteral("recurrence"))->text();
        QVERIFY(!pushButton(editor, QStringLiteral("Use calendar color"))->isVisible());
        QCOMPARE(child<QToolButton>(editor, QStringLiteral("swatch"))->toolTip(),
            QStringLiteral("Inherits the calendar's color. Click to override."));
        QVERIFY(saveScreenshots(state()->theme(), editor, QStringLiteral("templateeditor")));
        QTest::keyClicks(
            child<QLineEdit>(editor, QStringLiteral("name")), QStringLiteral(" Standup "));
        QTest::keyClicks(
            child<QLineEdit>(editor, QStringLiteral("title")), QStringLiteral("Daily standup"));
        QTest::keyClicks(
            child<QLineEdit>(editor, QStringLiteral("location")), QStringLiteral(" Room 4 "));
        pressOk(editor);
    });
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Add…")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("New Template"));
    QCOMPARE(hours, QStringLiteral("1h 0m"));
    QCOMPARE(reminders, QStringList({ "15 minute(s) before" }));
    QCOMPARE(recurrence, QStringLiteral("Does not repeat"));
    // 60 is the untouched 1h 0m and [15] the untouched reminder row. The calendar id is wrapped in
    // coalesce() so that NULL and an empty text both read as nothing; of the new id just the
    // length is compared.
    QCOMPARE(stored(QStringLiteral("name, title, location, duration_minutes, reminders, "
                                   "coalesce(calendar_id, ''), sync_status, length(id)")),
        QStringLiteral("Standup|Daily standup|Room 4|60|[15]||pending|36"));
    QTRY_COMPARE(manager.findChild<QListWidget*>()->count(), 1);
    QCOMPARE(manager.findChild<QListWidget*>()->item(0)->text(),
        QStringLiteral("Standup: Daily standup"));
}

void TestEventTemplates::editorChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("boxTitle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused");
    QTest::newRow("blank name, checked first")
        << "  " << QString() << "Missing name"
        << "Give this template a name so you can pick it later."
        << "name";
    // The name is filled to get past the first check, and three blanks show that a title made of
    // blanks counts as missing.
    QTest::newRow("blank title") << "Doctor"
                                 << "   "
                                 << "Missing event title"
                                 << "Set the event title. That's what events created from this "
                                    "template will be called."
                                 << "title";
}

void TestEventTemplates::editorChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, boxTitle);
    QFETCH(QString, text);
    QFETCH(QString, focused);
    TemplateEditorDialog editor(state(), EventTemplate(), nullptr);
    editor.show();
    QTest::keyClicks(child<QLineEdit>(&editor, QStringLiteral("name")), name);
    QTest::keyClicks(child<QLineEdit>(&editor, QStringLiteral("title")), title);
    const auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
    pressOk(&editor);
    QVERIFY(box->shown);
    QCOMPARE(box->title, boxTitle);
    QCOMPARE(box->text, text);
    QCOMPARE(box->icon, QMessageBox::Warning);
    QVERIFY(editor.isVisible());
    // focusWidget() reports the child that was given focus inside the editor, even if the window
    // is not the active one.
    QCOMPARE(editor.focusWidget(), child<QWidget>(&editor, focused));
    // A refused OK leaves the template without an id; an accepted one assigns it, as
    // editKeepsIdentity() shows.
    QVERIFY(editor.templateValue().id.isEmpty());
}

// stored is the duration the editor opens with, hours and minutes are what gets entered, and saved
// is the result in minutes. -1 for both means that the boxes keep what the stored duration gave
// them. For instance 1565 is 26 h 5 min; the hours box stops at 24, which leaves 24 * 60 + 5 =
// 1445.
void TestEventTemplates::durationIsAtLeastAQuarterHour_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("saved");
    QTest::newRow("zero") << 60 << false << 0 << 0 << 15;
    QTest::newRow("ten minutes") << 60 << false << 0 << 10 << 15;
    QTest::newRow("two and a half hours") << 60 << false << 2 << 30 << 150;
    QTest::newRow("all-day keeps its duration") << 60 << true << 3 << 0 << 180;
    // More than the hours box holds: shown as 24 h, saved back as such.
    QTest::newRow("over a day") << 1565 << false << -1 << -1 << 1445;
    QTest::newRow("negative") << -30 << false << -1 << -1 << 15;
}

void TestEventTemplates::durationIsAtLeastAQuarterHour()
{
    QFETCH(int, stored);
    QFETCH(bool, allDay);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, saved);
    EventTemplate tmpl
        = storedTemplate(QStringLiteral("t"), QStringLiteral("T"), QStringLiteral("T"));
    tmpl.duration_minutes = stored;
    tmpl.is_all_day = allDay;
    TemplateEditorDialog editor(state(), tmpl, nullptr);
    if (hours >= 0) {
        child<QSpinBox>(&editor, QStringLiteral("hours"))->setValue(hours);
        child<QSpinBox>(&editor, QStringLiteral("minutes"))->setValue(minutes);
    }
    pressOk(&editor);
    // Too short a duration is raised to 15 minutes without a message, so the editor accepts at the
    // first OK.
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(editor.templateValue().duration_minutes, saved);
    QCOMPARE(editor.templateValue().is_all_day, allDay);
}

// An empty saved value means that OK drops the stored calendar: one that cannot be chosen falls
// back to the default entry and its id is not carried along. No calendar is seeded for "gone".
void TestEventTemplates::calendarChoice_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    QTest::newRow("writable") << "team"
                              << "Team"
                              << "team";
    QTest::newRow("read-only") << "feed"
                               << "(use default)" << QString();
    QTest::newRow("gone") << "gone"
                          << "(use default)" << QString();
}

void TestEventTemplates::calendarChoice()
{
    QFETCH(QString, calendar);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    // Removes the calendars that are already there, so the count of choices below is exact. The
    // account comes before the two calendars that name it.
    QVERIFY(SeedRows::clearCalendars(state()));
    QVERIFY(SeedRows::addAccount(state(), QStringLiteral("acc"), QStringLiteral("Work")));
    QVERIFY(SeedRows::addCalendar(state(), "team", QStringLiteral("Team"), QStringLiteral("acc")));
    QVERIFY(SeedRows::addCalendar(state(), "feed", QStringLiteral("Feed"), QStringLiteral("acc")));
    Calendar feed = *state()->calendars()->getById(QStringLiteral("feed"));
    feed.is_read_only = true;
    QVERIFY(state()->calendars()->update(feed));

    EventTemplate tmpl
        = storedTemplate(QStringLiteral("t"), QStringLiteral("T"), QStringLiteral("T"));
    tmpl.calendar_id = calendar;
    TemplateEditorDialog editor(state(), tmpl, nullptr);
    auto* choice = child<QComboBox>(&editor, QStringLiteral("calendar"));
    // These are "(use default)" and "Team"; the read-only "Feed" is not offered, whichever
    // calendar the template names.
    QCOMPARE(choice->count(), 2);
    QCOMPARE(choice->currentText(), shown);
    pressOk(&editor);
    QCOMPARE(editor.templateValue().calendar_id, saved);
}

void TestEventTemplates::reminderRows()
{
    EventTemplate tmpl
        = storedTemplate(QStringLiteral("t"), QStringLiteral("T"), QStringLiteral("T"));
    tmpl.reminders = { 45, 1440 };
    TemplateEditorDialog editor(state(), tmpl, nullptr);
    editor.show();
    QCOMPARE(reminderChoices(&editor), QStringList({ "45 minute(s) before", "1 day(s) before" }));
    auto* first = editor.findChild<QGroupBox*>()->findChildren<QComboBox*>().first();
    QStringList choices;
    for (int i = 0; i < first->count(); ++i)
        choices << first->itemText(i);
    // The eight regular choices follow in ascending order. The stored 45 minutes is put in front
    // as an extra choice, so opening the editor does not change an unusual value.
    QCOMPARE(choices,
        QStringList({ "45 minute(s) before", "At time of event", "5 minute(s) before",
            "10 minute(s) before", "15 minute(s) before", "30 minute(s) before", "1 hour before",
            "2 hour(s) before", "1 day(s) before" }));
    // The items carry their minutes as data, so the choice is found by value and not by position:
    // 120 is "2 hour(s) before".
    first->setCurrentIndex(first->findData(120));
    QCOMPARE(editor.templateValue().reminders, QList<int>({ 120, 1440 }));

    // Removing both shows "No reminders"; adding brings a quarter-hour row.
    for (int i = 0; i < 2; ++i) {
        // Looked up anew in each round, because the button clicked in the round before is gone
        // with its row. There is no break, so the last visible match is taken.
        QToolButton* remove = nullptr;
        for (QToolButton* button : editor.findChildren<QToolButton*>()) {
            if (button->text() == QStringLiteral("×") && button->isVisible())
                remove = button;
        }
        QVERIFY(remove);
        QCOMPARE(remove->toolTip(), QStringLiteral("Remove reminder"));
        QTest::mouseClick(remove, Qt::LeftButton);
        settle();
    }
    QVERIFY(editor.templateValue().reminders.isEmpty());
    QLabel* none = withText<QLabel>(&editor, QStringLiteral("No reminders"));
    QVERIFY(none && none->isVisible());
    QTest::mouseClick(pushButton(&editor, QStringLiteral("+ Add reminder")), Qt::LeftButton);
    settle();
    QCOMPARE(editor.templateValue().reminders, QList<int>({ 15 }));
    QCOMPARE(reminderChoices(&editor), QStringList({ "15 minute(s) before" }));
}

void TestEventTemplates::colourAndRecurrence()
{
    TemplateEditorDialog editor(state(), EventTemplate(), nullptr);
    editor.show();
    auto* swatch = child<QToolButton>(&editor, QStringLiteral("swatch"));
    // Cancelled pickers change nothing.
    ModalAnswers::onNext<QColorDialog>(this, [](QColorDialog* picker) {
        // The picker needs a colour to start with although the template has none; this one must
        // not end up in the template when the picker is cancelled, as checked after the click.
        QCOMPARE(picker->currentColor().name(), QStringLiteral("#4285f4"));
        QCOMPARE(picker->windowTitle(), QStringLiteral("Template color"));
        picker->reject();
    });
    QTest::mouseClick(swatch, Qt::LeftButton);
    QVERIFY(editor.templateValue().color.isEmpty());
    ModalAnswers::onNext<RecurrenceEditDialog>(
        this, [](RecurrenceEditDialog* rule) { rule->reject(); });
    QTest::mouseClick(child<QPushButton>(&editor, QStringLiteral("recurrence")), Qt::LeftButton);
    QVERIFY(editor.templateValue().recurrence_rule.isEmpty());

    ModalAnswers::onNext<QColorDialog>(this, [](QColorDialog* picker) {
        picker->setCurrentColor(QColor(QStringLiteral("#0B8043")));
        picker->accept();
    });
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(editor.templateValue().color, QStringLiteral("#0b8043"));
    QCOMPARE(swatch->toolTip(), QStringLiteral("#0b8043, click to change."));
    QVERIFY(swatch->styleSheet().startsWith(QStringLiteral("QToolButton { background: #0b8043;")));
    QPushButton* useCalendar = pushButton(&editor, QStringLiteral("Use calendar color"));
    QVERIFY(useCalendar->isVisible());

    QString chosen;
    ModalAnswers::onNext<RecurrenceEditDialog>(this, [&chosen](RecurrenceEditDialog* rule) {
        // Read before accept(), while the dialog surely exists. The rule the dialog opens with is
        // accepted untouched and begins with "FREQ=", without a property name in front.
        chosen = rule->rrule();
        rule->accept();
    });
    QTest::mouseClick(child<QPushButton>(&editor, QStringLiteral("recurrence")), Qt::LeftButton);
    QVERIFY(chosen.startsWith(QStringLiteral("FREQ=")));
    QCOMPARE(editor.templateValue().recurrence_rule, chosen);
    QCOMPARE(child<QPushButton>(&editor, QStringLiteral("recurrence"))->text(),
        RruleFormat::humanReadable(chosen));

    QTest::mouseClick(useCalendar, Qt::LeftButton);
    QVERIFY(editor.templateValue().color.isEmpty());
    QVERIFY(!useCalendar->isVisible());
}

void TestEventTemplates::editKeepsIdentity()
{
    EventTemplate tmpl = storedTemplate(
        QStringLiteral("t-1"), QStringLiteral("Doctor"), QStringLiteral("Doctor visit"));
    tmpl.sort_order = 7;
    TemplateEditorDialog editor(state(), tmpl, nullptr);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Template"));
    child<QPlainTextEdit>(&editor, QStringLiteral("description"))
        ->setPlainText(QStringLiteral("  Bring card \n"));
    pressOk(&editor);
    const EventTemplate saved = editor.templateValue();
    QCOMPARE(saved.id, QStringLiteral("t-1"));
    QCOMPARE(saved.created_at, kCreated);
    // An edit renews updated_at from the fixture's clock, while id and created_at stay those of
    // the stored template.
    QCOMPARE(saved.updated_at, kNow);
    QCOMPARE(saved.sort_order, 7);
    QCOMPARE(saved.description, QStringLiteral("Bring card"));

    // A new one gets both only on OK.
    TemplateEditorDialog fresh(state(), EventTemplate(), nullptr);
    child<QLineEdit>(&fresh, QStringLiteral("name"))->setText(QStringLiteral("N"));
    child<QLineEdit>(&fresh, QStringLiteral("title"))->setText(QStringLiteral("T"));
    QVERIFY(fresh.templateValue().id.isEmpty());
    pressOk(&fresh);
    QCOMPARE(fresh.templateValue().id.size(), 36);
    QCOMPARE(fresh.templateValue().created_at, kNow);
}

void TestEventTemplates::managerListsAndDeletes()
{
    EventTemplate coloured
        = storedTemplate(QStringLiteral("a"), QStringLiteral("Gym"), QStringLiteral("Workout"));
    coloured.color = QStringLiteral("#0b8043");
    QVERIFY(state()->templates()->insert(coloured));
    // The name contains "%1" and must appear literally in the list and in the question box. Texts
    // built with one arg() call after the other would put the next argument in its place.
    QVERIFY(state()->templates()->insert(
        storedTemplate(QStringLiteral("b"), QStringLiteral("Blank %1"), QStringLiteral(""))));
    ManageTemplatesDialog manager(state(), nullptr);
    manager.show();
    auto* list = manager.findChild<QListWidget*>();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Blank %1: (no title)"));
    QVERIFY(list->item(0)->icon().isNull());
    QCOMPARE(list->item(1)->text(), QStringLiteral("Gym: Workout"));
    QVERIFY(!list->item(1)->icon().isNull());
    QVERIFY(saveScreenshots(state()->theme(), &manager, QStringLiteral("managetemplates")));

    // Without a current row, Edit and Delete do nothing.
    list->setCurrentRow(-1);
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Edit…")), Qt::LeftButton);
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Delete")), Qt::LeftButton);
    QVERIFY(!ModalAnswers::visible<QDialog>(&manager));

    list->setCurrentRow(0);
    auto box = ModalAnswers::answerBox(this, QMessageBox::No);
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Delete")), Qt::LeftButton);
    QCOMPARE(box->title, QStringLiteral("Delete template?"));
    QCOMPARE(box->text,
        QStringLiteral(
            "Delete the template \"Blank %1\"? Events already created from it are unaffected."));
    QCOMPARE(stored(QStringLiteral("count(*)")), QStringLiteral("2"));
    box = ModalAnswers::answerBox(this, QMessageBox::Yes);
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Delete")), Qt::LeftButton);
    // Deleting keeps the row and sets deleted_at, with sync_status pending. "b" comes first
    // because stored() sorts by name; "a" is unaffected.
    QCOMPARE(stored(QStringLiteral("id, deleted_at IS NOT NULL, sync_status")),
        QStringLiteral("b|1|pending\na|0|pending"));
    QTRY_COMPARE(list->count(), 1);
}

void TestEventTemplates::cancelStoresNothing()
{
    QVERIFY(state()->templates()->insert(
        storedTemplate(QStringLiteral("a"), QStringLiteral("Gym"), QStringLiteral("Workout"))));
    const QString before = stored(QStringLiteral("name, title, updated_at"));
    ManageTemplatesDialog manager(state(), nullptr);
    manager.show();
    auto* list = manager.findChild<QListWidget*>();
    ModalAnswers::onNext<TemplateEditorDialog>(this, [](TemplateEditorDialog* editor) {
        child<QLineEdit>(editor, QStringLiteral("title"))->setText(QStringLiteral("Changed"));
        editor->reject();
    });
    // The item's rectangle is in viewport coordinates, and the viewport is the widget that
    // receives the mouse, so both clicks go there and not to the list itself.
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ModalAnswers::onNext<TemplateEditorDialog>(
        this, [](TemplateEditorDialog* editor) { editor->reject(); });
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Add…")), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("name, title, updated_at")), before);

    // Edit, saved: the row follows.
    ModalAnswers::onNext<TemplateEditorDialog>(this, [](TemplateEditorDialog* editor) {
        child<QLineEdit>(editor, QStringLiteral("title"))->setText(QStringLiteral("Run"));
        pressOk(editor);
    });
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Edit…")), Qt::LeftButton);
    // item(0) is evaluated again at each try, so the check also holds when the list has been
    // rebuilt with new items.
    QTRY_COMPARE(list->item(0)->text(), QStringLiteral("Gym: Run"));
}

void TestEventTemplates::failedWritesAreShown()
{
    QVERIFY(state()->templates()->insert(
        storedTemplate(QStringLiteral("a"), QStringLiteral("Gym"), QStringLiteral("Workout"))));
    // Set after the insert. Refusing UPDATE is enough to make a deletion fail, because deleting a
    // template updates its row instead of removing it.
    QVERIFY(m_fixture->refuse(QStringLiteral("UPDATE"), QStringLiteral("event_templates")));
    ManageTemplatesDialog manager(state(), nullptr);
    manager.show();
    manager.findChild<QListWidget*>()->setCurrentRow(0);
    std::shared_ptr<ModalAnswers::Box> failure;
    // The question and the failure message are both message boxes, so they are answered in turn:
    // Yes is clicked first and the handler for the next box is registered after that. Registered
    // earlier, it could meet the question instead.
    ModalAnswers::onNext<QMessageBox>(this, [this, &failure](QMessageBox* question) {
        question->button(QMessageBox::Yes)->click();
        failure = ModalAnswers::answerBox(this, QMessageBox::Ok);
    });
    QTest::mouseClick(pushButton(&manager, QStringLiteral("Delete")), Qt::LeftButton);
    QTRY_VERIFY(failure && failure->shown);
    QCOMPARE(failure->text, QStringLiteral("Could not save the change."));
    QCOMPARE(manager.findChild<QListWidget*>()->count(), 1);
}

QTEST_MAIN(TestEventTemplates)
#include "tst_eventtemplates.moc"
