/*
 * Fills in the filter form the way a user would, presses OK and compares the row it writes to
 * filter_rules as one line of text, with the conditions compared as exact JSON. The form opens in
 * two ways: empty, where fill() or seedFromEvent() supplies the content, and on a rule, where the
 * point is what survives an edit. init() seeds two visible calendars and a hidden one before each
 * run, and the expected calendar rows build on that set. Message boxes and modal forms are
 * answered by handlers registered before the action that opens them.
 */
#include "model/FilterRule.h"
#include "storage/CalendarRepository.h"
#include "storage/EventRepository.h"
#include "storage/FilterRuleRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/common/SeedRows.h"
#include "ui/editors/FilterFormDialog.h"
#include "ui/window/UiDialogProvider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

using namespace FormDriver;

namespace {

// The ids differ from the names on screen: the calendar "work" is shown as "Team" under the
// account named "Work", so its row in the form reads "Work / Team" while the stored rule holds
// "work".
const QString kAccount = QStringLiteral("work-account");
const QString kWork = QStringLiteral("work");
const QString kHome = QStringLiteral("home");
const QString kHiddenCal = QStringLiteral("archive");
const QString kGoneCal = QStringLiteral("old-team");
// Friday 17 May 2024, 12:00 in Berlin.
const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);

// Returns the first exact match or null. fill() relies on a match, so its texts have to follow the
// calendar rows that init() leads to.
QListWidgetItem* row(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Near the left edge, where a check box has its indicator.
void click(QAbstractButton* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Produces a rule that already has an id and dates from before kNow. The default "[]" for the
// calendars means every calendar, and type is one of the FilterType strings as stored.
FilterRule storedRule(const QString& id, const QString& name, const char* type,
    const QString& conditions, const QString& calendars = QStringLiteral("[]"))
{
    FilterRule rule;
    rule.id = id;
    rule.name = name;
    rule.type = QString::fromLatin1(type);
    rule.conditions = conditions;
    rule.calendar_ids = calendars;
    rule.created_at = rule.updated_at = QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
    return rule;
}

} // namespace

// Each row of a _data slot runs the test of the same name again, with init() and cleanup() around
// it. The expected texts can therefore name the complete contents of filter_rules.
class TestFilterFormDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // Returns one line per rule with the columns joined by "|". Event columns that may be NULL are
    // wrapped in coalesce() by the callers, so a missing event reads as an empty field.
    QString stored(const QString& columns) const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT %1 FROM filter_rules ORDER BY name;").arg(columns));
    }
    // Makes the form of `kind` as a user would, on a dialog in new mode.
    void fill(FilterFormDialog& dialog, const QString& kind);

private Q_SLOTS:
    void init();
    void cleanup();
    void opensEmptyOnThePatternPage();
    void storesConditionsOfEachType_data();
    void storesConditionsOfEachType();
    void refusesIncompleteForms_data();
    void refusesIncompleteForms();
    void suppressionOnlyWithDim_data();
    void suppressionOnlyWithDim();
    void seedsFromAnEvent_data();
    void seedsFromAnEvent();
    void editKeepsIdentityAndUnshownPatterns();
    void editKeepsHiddenAndRemovedCalendars();
    void editReadsStoredTimes();
    void editOfSpecificRule();
    void failedStoreKeepsTheForm();
    void providerOpensTheForms();
};

void TestFilterFormDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    QVERIFY(SeedRows::clearCalendars(state()));
    QVERIFY(SeedRows::addAccount(state(), kAccount, QStringLiteral("Work")));
    // An account without a name adds no prefix to its calendars: "Home" stands alone where the
    // other reads "Work / Team".
    QVERIFY(SeedRows::addAccount(state(), QStringLiteral("unnamed"), QStringLiteral("")));
    QVERIFY(SeedRows::addCalendar(state(), kWork, QStringLiteral("Team"), kAccount));
    QVERIFY(
        SeedRows::addCalendar(state(), kHome, QStringLiteral("Home"), QStringLiteral("unnamed")));
    QVERIFY(SeedRows::addCalendar(
        state(), kHiddenCal, QStringLiteral("Archive"), kAccount, /*visible=*/false));
}

void TestFilterFormDialog::cleanup()
{
    m_fixture.reset();
}

void TestFilterFormDialog::opensEmptyOnThePatternPage()
{
    FilterFormDialog dialog(state(), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Filter"));
    QVERIFY(child<QToolButton>(&dialog, QStringLiteral("type-pattern"))->isChecked());
    // Finding the text is not enough: its label must also be visible, which tells the page on show
    // from the others.
    bool described = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        described = described
            || (label->text() == QStringLiteral("Filter events matching text patterns")
                && label->isVisible());
    QVERIFY(described);
    QVERIFY(child<QLineEdit>(&dialog, QStringLiteral("phrases"))->isVisible());
    QVERIFY(checkBox(&dialog, QStringLiteral("Enabled"))->isChecked());
    QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("action"))->currentText(),
        QStringLiteral("Hide completely"));
    // Reminders can be suppressed just for dimmed events, so the box is hidden while the action is
    // to hide.
    QVERIFY(
        !checkBox(&dialog, QStringLiteral("Suppress reminders for matched events"))->isVisible());
    QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(),
        QStringLiteral("Create filter"));

    // The visible calendars, account name first; the hidden one is not offered.
    auto* calendars = child<QListWidget>(&dialog, QStringLiteral("calendars"));
    QCOMPARE(calendars->count(), 2);
    QCOMPARE(calendars->item(0)->text(), QStringLiteral("Home"));
    QCOMPARE(calendars->item(1)->text(), QStringLiteral("Work / Team"));
    for (int i = 0; i < calendars->count(); ++i)
        QCOMPARE(calendars->item(i)->checkState(), Qt::Unchecked);
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("filterform-new")));
}

void TestFilterFormDialog::fill(FilterFormDialog& dialog, const QString& kind)
{
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("name")), QStringLiteral("Rule"));
    if (kind == QLatin1String("pattern")) {
        // Split at the commas this gives " standup ", " ", "lunch", "  1:1 " and an empty end.
        // Trimmed and without the blank parts, "standup", "lunch" and "1:1" are stored; the colon
        // does not separate.
        QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("phrases")),
            QStringLiteral(" standup , ,lunch,  1:1 ,"));
        click(checkBox(&dialog, QStringLiteral("Case sensitive")));
        row(child<QListWidget>(&dialog, QStringLiteral("calendars")), QStringLiteral("Work / Team"))
            ->setCheckState(Qt::Checked);
    } else if (kind.startsWith(QLatin1String("time"))) {
        click(child<QToolButton>(&dialog, QStringLiteral("type-time")));
        // "time-empty" gets as far as here: it selects the type and leaves the page as it opens.
        if (kind == QLatin1String("time")) {
            click(checkBox(&dialog, QStringLiteral("Exact start time")));
            child<QTimeEdit>(&dialog, QStringLiteral("exactTime"))->setTime(QTime(21, 5));
            click(checkBox(&dialog, QStringLiteral("Time range")));
            child<QTimeEdit>(&dialog, QStringLiteral("rangeStart"))->setTime(QTime(9, 0));
            child<QTimeEdit>(&dialog, QStringLiteral("rangeEnd"))->setTime(QTime(17, 30));
            // Wednesday is clicked before Monday, yet the stored list follows the week and not the
            // clicks.
            click(child<QToolButton>(&dialog, QStringLiteral("day-wed")));
            click(child<QToolButton>(&dialog, QStringLiteral("day-mon")));
            click(checkBox(&dialog, QStringLiteral("Recurring events only")));
        }
    } else if (kind == QLatin1String("all_day")) {
        click(child<QToolButton>(&dialog, QStringLiteral("type-all_day")));
        click(checkBox(&dialog, QStringLiteral("Only recurring all-day events")));
    } else if (kind == QLatin1String("specific")) {
        // Ticked before seeding: a specific rule still applies to its own event only.
        row(child<QListWidget>(&dialog, QStringLiteral("calendars")), QStringLiteral("Home"))
            ->setCheckState(Qt::Checked);
        Event event;
        event.uid = QStringLiteral("series-uid");
        event.calendar_id = kWork;
        event.title = QStringLiteral("Weekly sync");
        dialog.seedFromEvent(event);
        // Seeding can put the event's title into the name, so the name the caller compares with is
        // entered again.
        child<QLineEdit>(&dialog, QStringLiteral("name"))->setText(QStringLiteral("Rule"));
    }
}

// The expected conditions list their keys alphabetically, because QJsonObject writes them in that
// order, and without blanks, the compact form. The order in which the form fills them in does not
// matter.
void TestFilterFormDialog::storesConditionsOfEachType_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("row"); // type|conditions|calendar_ids|event_uid|event_calendar_id

    QTest::newRow("pattern: trimmed phrases in order")
        << "pattern"
        << R"(pattern|{"caseSensitive":true,"descriptionContains":[],"locationContains":[],"runtimeType":"pattern","titleContains":["standup","lunch","1:1"],"titleExact":[]}|["work"]||)";
    QTest::newRow("time: 9:05 PM, a range, Monday before Wednesday")
        << "time"
        << R"(time|{"daysOfWeek":["mon","wed"],"recurringOnly":true,"runtimeType":"time","timeExact":"21:05","timeRange":{"end":"17:30","start":"09:00"}}|[]||)";
    // Times that are not ticked have no key at all, while the day list and the recurring flag are
    // written with their empty values.
    QTest::newRow("time: nothing ticked is stored as entered")
        << "time-empty"
        << R"(time|{"daysOfWeek":[],"recurringOnly":false,"runtimeType":"time"}|[]||)";
    // One type has two spellings in the stored row: "all_day" in the type column and "allDay"
    // inside the JSON.
    QTest::newRow("all-day: runtime type allDay")
        << "all_day"
        << R"(all_day|{"recurringOnly":true,"runtimeType":"allDay"}|[]||)";
    // fill() ticks "Home" for this kind, and the list is still stored as []: the rule is bound to
    // its event by uid and calendar instead.
    QTest::newRow("specific: every calendar, the seeded event")
        << "specific"
        << R"(specific|{"runtimeType":"specific"}|[]|series-uid|work)";
}

void TestFilterFormDialog::storesConditionsOfEachType()
{
    QFETCH(QString, kind);
    // This local hides the function row() for the rest of the test.
    QFETCH(QString, row);
    FilterFormDialog dialog(state(), nullptr);
    dialog.show();
    fill(dialog, kind);
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored(QStringLiteral("type, conditions, calendar_ids, coalesce(event_uid, ''), "
                                   "coalesce(event_calendar_id, '')")),
        row);
    // What a new rule gets without being asked: enabled, hide, priority 100, reminders not
    // suppressed. The id is new, so just its length is compared.
    QCOMPARE(stored(QStringLiteral("name, enabled, action, priority, suppress_reminders, "
                                   "sync_status, length(id), created_at IS NOT NULL")),
        QStringLiteral("Rule|1|hide|100|0|pending|36|1"));
}

void TestFilterFormDialog::refusesIncompleteForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("phrases");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused");

    // The name is checked first, then the type's own condition.
    QTest::newRow("blank name") << "   "
                                << "pattern" << QString() << "Name required"
                                << "Please enter a name for the filter."
                                << "name";
    QTest::newRow("only commas and blanks") << "Standups"
                                            << "pattern"
                                            << " , ,, "
                                            << "No patterns"
                                            << "Add at least one phrase to \"Title contains\"."
                                            << "phrases";
    QTest::newRow("specific without an event")
        << "One event"
        << "specific" << QString() << "No event selected"
        << "Specific-event filters need to be created from an event's right-click menu — "
           "that's how the rule learns which event to match."
        << QString();
}

void TestFilterFormDialog::refusesIncompleteForms()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, phrases);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, focused);

    FilterFormDialog dialog(state(), nullptr);
    dialog.show();
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("name")), name);
    click(child<QToolButton>(&dialog, QStringLiteral("type-") + type));
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("phrases")), phrases);
    const auto shown = ModalAnswers::answerBox(this, QMessageBox::Ok);
    pressOk(&dialog);
    QVERIFY(shown->shown);
    QCOMPARE(shown->title, title);
    QCOMPARE(shown->text, text);
    QCOMPARE(shown->icon, QMessageBox::Warning);
    QVERIFY(dialog.isVisible());
    // The specific row names no field: what is missing there is an event, which cannot be entered
    // in the form.
    if (!focused.isEmpty())
        QCOMPARE(dialog.focusWidget(), child<QWidget>(&dialog, focused));
    QCOMPARE(stored(QStringLiteral("count(*)")), QStringLiteral("0"));
}

void TestFilterFormDialog::suppressionOnlyWithDim_data()
{
    QTest::addColumn<bool>("backToHide");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dim suppresses") << false << "dim|1";
    QTest::newRow("hide drops the ticked box") << true << "hide|0";
}

void TestFilterFormDialog::suppressionOnlyWithDim()
{
    QFETCH(bool, backToHide);
    QFETCH(QString, expected);
    FilterFormDialog dialog(state(), nullptr);
    dialog.show();
    fill(dialog, QStringLiteral("all_day"));
    auto* action = child<QComboBox>(&dialog, QStringLiteral("action"));
    QCheckBox* suppress
        = checkBox(&dialog, QStringLiteral("Suppress reminders for matched events"));
    // Index 1 is dim and index 0 is hide. Dim has to come first, because the box is hidden and
    // cannot be clicked until then.
    action->setCurrentIndex(1);
    QVERIFY(suppress->isVisible());
    click(suppress);
    // Back on hide, the box is out of sight but still ticked. Saving nevertheless writes 0, so the
    // stored value depends on the action as well as on the tick.
    if (backToHide) {
        action->setCurrentIndex(0);
        QVERIFY(!suppress->isVisible());
        QVERIFY(suppress->isChecked());
    }
    pressOk(&dialog);
    QCOMPARE(stored(QStringLiteral("action, suppress_reminders")), expected);
}

void TestFilterFormDialog::seedsFromAnEvent_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("specific");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");

    QTest::newRow("titled") << "u1"
                            << "Gym" << true << "Gym"
                            << "Gym";
    QTest::newRow("untitled") << "u2" << QString() << true << "(Untitled event)" << QString();
    // A rule finds its event by uid, so an event without one is ignored as a whole: the type stays
    // as it was, the hint stays in the label and not even the title "Gym" becomes the name.
    QTest::newRow("no uid changes nothing")
        << QString() << "Gym" << false
        << "(Right-click an event and choose \"Create Filter from Event\" to create a "
           "specific-event filter.)"
        << QString();
}

void TestFilterFormDialog::seedsFromAnEvent()
{
    QFETCH(QString, uid);
    QFETCH(QString, title);
    QFETCH(bool, specific);
    QFETCH(QString, label);
    QFETCH(QString, name);

    Event event;
    event.uid = uid;
    event.calendar_id = kWork;
    event.title = title;
    FilterFormDialog dialog(state(), nullptr);
    dialog.seedFromEvent(event);
    dialog.show();
    QCOMPARE(child<QToolButton>(&dialog, QStringLiteral("type-specific"))->isChecked(), specific);
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("eventLabel"))->text(), label);
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("name"))->text(), name);
    // A specific rule applies to one event, so there is no choice of calendars. isVisible() can
    // tell the two cases apart here because the dialog was shown before.
    QCOMPARE(child<QListWidget>(&dialog, QStringLiteral("calendars"))->isVisible(), !specific);
    if (QTest::currentDataTag() == QLatin1String("titled"))
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("filterform-specific")));
}

void TestFilterFormDialog::editKeepsIdentityAndUnshownPatterns()
{
    // Holds a number among the phrases, which the form shows as "7", and the lists titleExact and
    // descriptionContains, which have no field in the form and have to be carried over on saving.
    FilterRule rule = storedRule(QStringLiteral("rule-1"), QStringLiteral("Noise"),
        FilterType::Pattern,
        QStringLiteral(
            R"({"runtimeType":"pattern","titleContains":["standup",7],"titleExact":["Retro"],"descriptionContains":["zoom"],"locationContains":[],"caseSensitive":true})"));
    // Neither value is what a new rule gets: 30 instead of 100 has to survive the edit, and
    // "synced" has to turn into "pending" on saving.
    rule.priority = 30;
    rule.sync_status = QStringLiteral("synced");
    QVERIFY(state()->filterRules()->insert(rule));

    {
        FilterFormDialog dialog(state(), rule, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Filter"));
        auto* phrases = child<QLineEdit>(&dialog, QStringLiteral("phrases"));
        QCOMPARE(phrases->text(), QStringLiteral("standup, 7"));
        QVERIFY(checkBox(&dialog, QStringLiteral("Case sensitive"))->isChecked());
        phrases->clear();
        QTest::keyClicks(phrases, QStringLiteral("sync"));
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(stored(QStringLiteral("id, priority, created_at, sync_status, conditions")),
        QStringLiteral(
            R"(rule-1|30|2023-01-02T03:04:05Z|pending|{"caseSensitive":true,"descriptionContains":["zoom"],"locationContains":[],"runtimeType":"pattern","titleContains":["sync"],"titleExact":["Retro"]})"));

    // Lists the form does not show still count as patterns: no "No patterns".
    FilterRule onlyDescription = *state()->filterRules()->getById(rule.id);
    // The title phrases and several other keys are missing. The description list alone makes the
    // rule complete, where a new form with an empty phrase field is refused.
    onlyDescription.conditions
        = QStringLiteral(R"({"runtimeType":"pattern","descriptionContains":["zoom"]})");
    FilterFormDialog dialog(state(), onlyDescription, nullptr);
    dialog.show();
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestFilterFormDialog::editKeepsHiddenAndRemovedCalendars()
{
    // Added and then deleted, so its row still gives a name for "Old team (removed)". The id
    // "purged" in the rule below has no row at all and shows up as "Removed calendar".
    QVERIFY(SeedRows::addCalendar(state(), kGoneCal, QStringLiteral("Old team"), kAccount));
    QVERIFY(state()->calendars()->softDelete(kGoneCal));
    const FilterRule rule = storedRule(QStringLiteral("rule-2"), QStringLiteral("Quiet"),
        FilterType::AllDay, QStringLiteral(R"({"runtimeType":"allDay","recurringOnly":false})"),
        QStringLiteral(R"(["purged","archive","work","old-team"])"));
    QVERIFY(state()->filterRules()->insert(rule));

    FilterFormDialog dialog(state(), rule, nullptr);
    dialog.show();
    auto* calendars = child<QListWidget>(&dialog, QStringLiteral("calendars"));
    QStringList rows;
    for (int i = 0; i < calendars->count(); ++i) {
        rows << QStringLiteral("%1=%2").arg(calendars->item(i)->text(),
            calendars->item(i)->checkState() == Qt::Checked ? QStringLiteral("on")
                                                            : QStringLiteral("off"));
    }
    // The calendars on offer come first, ticked or not. Ids from the rule that are not among them
    // follow in the rule's order, each with a tick: purged, archive, old-team.
    QCOMPARE(rows,
        QStringList({ "Home=off", "Work / Team=on", "Removed calendar=on",
            "Work / Archive (hidden)=on", "Old team (removed)=on" }));
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("filterform-edit")));

    // Saving untouched keeps every id; unticking them all applies to every calendar.
    pressOk(&dialog);
    // The ids are written in the order of the rows, so "work" moves to the front; the set is the
    // same as before.
    QCOMPARE(stored(QStringLiteral("calendar_ids")),
        QStringLiteral(R"(["work","purged","archive","old-team"])"));
    FilterFormDialog again(state(), *state()->filterRules()->getById(rule.id), nullptr);
    again.show();
    auto* list = child<QListWidget>(&again, QStringLiteral("calendars"));
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    pressOk(&again);
    QCOMPARE(stored(QStringLiteral("calendar_ids")), QStringLiteral("[]"));
}

void TestFilterFormDialog::editReadsStoredTimes()
{
    // "25:00" is not a valid time. Of the days, "sun" and "fri" are taken, "Tue" is not because
    // the keys are compared with their case, and "xyz" matches no day.
    FilterRule rule = storedRule(QStringLiteral("rule-3"), QStringLiteral("Evenings"),
        FilterType::Time,
        QStringLiteral(
            R"({"runtimeType":"time","timeExact":"18:45","timeRange":{"start":"08:00","end":"25:00"},"daysOfWeek":["sun","fri","Tue","xyz"],"recurringOnly":true})"));
    // All three differ from what a new form shows, so the checks at the end cannot pass on
    // defaults.
    rule.action = QString::fromLatin1(FilterAction::Dim);
    rule.suppress_reminders = true;
    rule.enabled = false;
    FilterFormDialog dialog(state(), rule, nullptr);
    dialog.show();
    QVERIFY(checkBox(&dialog, QStringLiteral("Exact start time"))->isChecked());
    QCOMPARE(child<QTimeEdit>(&dialog, QStringLiteral("exactTime"))->time(), QTime(18, 45));
    QVERIFY(child<QTimeEdit>(&dialog, QStringLiteral("exactTime"))->isEnabled());
    // An unreadable end leaves the whole range off.
    QVERIFY(!checkBox(&dialog, QStringLiteral("Time range"))->isChecked());
    for (const char* name : { "rangeStart", "rangeEnd" }) {
        auto* field = child<QTimeEdit>(&dialog, QString::fromLatin1(name));
        QVERIFY(!field->isEnabled());
        // The readable start of 08:00 is dropped together with the end; both fields fall to
        // midnight and stay disabled.
        QCOMPARE(field->time(), QTime(0, 0));
    }
    QStringList days;
    // Asks the buttons in week order, Monday first, so the result is "fri", "sun" although the
    // rule lists Sunday first.
    for (const char* key : { "mon", "tue", "wed", "thu", "fri", "sat", "sun" }) {
        if (child<QToolButton>(&dialog, QStringLiteral("day-") + QLatin1String(key))->isChecked())
            days << QString::fromLatin1(key);
    }
    QCOMPARE(days, QStringList({ "fri", "sun" }));
    QVERIFY(checkBox(&dialog, QStringLiteral("Recurring events only"))->isChecked());
    QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("action"))->currentIndex(), 1);
    QVERIFY(
        checkBox(&dialog, QStringLiteral("Suppress reminders for matched events"))->isChecked());
    QVERIFY(!checkBox(&dialog, QStringLiteral("Enabled"))->isChecked());
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("filterform-time")));
}

void TestFilterFormDialog::editOfSpecificRule()
{
    FilterRule rule = storedRule(QStringLiteral("rule-4"), QStringLiteral("That one"),
        FilterType::Specific, QStringLiteral(R"({"runtimeType":"specific"})"));
    // No event with this uid is stored. The label says so, and saving keeps the reference to it
    // all the same.
    rule.event_uid = QStringLiteral("purged-uid");
    rule.event_calendar_id = kWork;
    QVERIFY(state()->filterRules()->insert(rule));

    {
        FilterFormDialog dialog(state(), rule, nullptr);
        dialog.show();
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("eventLabel"))->text(),
            QStringLiteral("(Event no longer exists)"));
        pressOk(&dialog);
        QCOMPARE(stored(QStringLiteral("event_uid, event_calendar_id")),
            QStringLiteral("purged-uid|work"));
    }
    // Another type drops the event.
    FilterFormDialog dialog(state(), rule, nullptr);
    dialog.show();
    // The form was opened on the same rule, still holding its event. Leaving the specific type
    // clears both event columns on saving.
    click(child<QToolButton>(&dialog, QStringLiteral("type-all_day")));
    pressOk(&dialog);
    QCOMPARE(
        stored(QStringLiteral("type, coalesce(event_uid, ''), coalesce(event_calendar_id, '')")),
        QStringLiteral("all_day||"));
}

void TestFilterFormDialog::failedStoreKeepsTheForm()
{
    QVERIFY(m_fixture->refuse(QStringLiteral("INSERT"), QStringLiteral("filter_rules")));
    FilterFormDialog dialog(state(), nullptr);
    dialog.show();
    fill(dialog, QStringLiteral("pattern"));
    const auto shown = ModalAnswers::answerBox(this, QMessageBox::Ok);
    // Has to come before pressOk(), which causes the warning. It also checks that the warning
    // appears: a message announced here and not received fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FilterRuleRepository::insert failed"));
    pressOk(&dialog);
    QVERIFY(shown->shown);
    QCOMPARE(shown->title, QStringLiteral("Database Error"));
    QCOMPARE(shown->text, QStringLiteral("Could not save the filter."));
    QCOMPARE(shown->icon, QMessageBox::Critical);
    QVERIFY(dialog.isVisible());
    // The phrases are still as typed, blanks and empty parts included, so trying again loses
    // nothing.
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("phrases"))->text(),
        QStringLiteral(" standup , ,lunch,  1:1 ,"));
}

void TestFilterFormDialog::providerOpensTheForms()
{
    UiDialogProvider provider;
    Event event;
    event.uid = QStringLiteral("gym-uid");
    event.calendar_id = kWork;
    event.title = QStringLiteral("Gym");
    ModalAnswers::onNext<FilterFormDialog>(this, [](FilterFormDialog* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Add Filter"));
        pressOk(form);
    });
    // The provider runs the form modally and returns whether it was accepted, so the handler above
    // has done its work by the time the row is compared.
    QVERIFY(provider.newFilterFromEvent(state(), event, nullptr));
    QCOMPARE(
        stored(QStringLiteral("name, type, event_uid")), QStringLiteral("Gym|specific|gym-uid"));

    ModalAnswers::onNext<FilterFormDialog>(this, [](FilterFormDialog* form) { form->reject(); });
    // Cancelling returns false. The rule passed in is the one stored by the first step, so the
    // steps depend on their order; first() needs that row.
    QVERIFY(!provider.editFilter(state(), state()->filterRules()->getAll().first(), nullptr));
    ModalAnswers::onNext<FilterFormDialog>(this, [](FilterFormDialog* form) {
        child<QLineEdit>(form, QStringLiteral("name"))->setText(QStringLiteral("Gym time"));
        pressOk(form);
    });
    QVERIFY(provider.editFilter(state(), state()->filterRules()->getAll().first(), nullptr));
    // A single line also shows that the edit changed the rule and did not add another.
    QCOMPARE(stored(QStringLiteral("name")), QStringLiteral("Gym time"));
}

QTEST_MAIN(TestFilterFormDialog)
#include "tst_filterformdialog.moc"
