/*
 * Drives the filter management dialog through its real widgets and checks each action against the
 * filter_rules table. A test seeds rules through the repository, opens the dialog on the fixture's
 * state, ticks, drags or clicks, then reads the table back with plain SQL. The table is expected
 * to change at once, while the list is rebuilt only when the event loop turns, so stored values
 * are compared directly and rebuilt rows mostly with the QTRY macros. Modal boxes block the click
 * that opens them, so their answers are set up beforehand.
 */
#include "model/FilterRule.h"
#include "storage/FilterRuleRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/editors/FilterFormDialog.h"
#include "ui/editors/ManageFiltersDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace FormDriver;

namespace {

// The fixture is started with this time, so a deletion is expected to be stored as exactly
// 2024-05-17T10:00:00Z.
const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);

// Flattens each row into its text plus a tick mark, so that order, wording and check state are
// compared in one go. Anything other than Qt::Checked reads as " [ ]".
QStringList rowTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        texts << item->text()
                + (item->checkState() == Qt::Checked ? QStringLiteral(" [x]")
                                                     : QStringLiteral(" [ ]"));
    }
    return texts;
}

} // namespace

class TestManageFiltersDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // The column list is pasted into the SQL as it stands, so expressions such as count(*) or
    // coalesce() work too. The result has "|" between columns and a newline between rows. There is
    // no filter on deleted_at: softly deleted rules are included.
    QString stored(const QString& columns) const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT %1 FROM filter_rules ORDER BY priority, name;").arg(columns));
    }
    bool addRule(const QString& name, const char* type, const char* action, int priority,
        bool enabled = true);
    QListWidget* list(ManageFiltersDialog& dialog) { return dialog.findChild<QListWidget*>(); }

private Q_SLOTS:
    void init();
    void cleanup();
    void listsRulesInPriorityOrder();
    void emptyListOffersOnlyAdd();
    void tickingStoresTheFlag();
    void dragStoresEveryPriority();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void survivesChangesWhileOpen();
    void failedWritesAreShown_data();
    void failedWritesAreShown();
};

// The id is built from the name, so names must differ within a test; "Birthdays" is found again as
// "id-Birthdays". Type and action are plain strings so that a test can store values the FilterType
// and FilterAction constants do not provide.
bool TestManageFiltersDialog::addRule(
    const QString& name, const char* type, const char* action, int priority, bool enabled)
{
    FilterRule rule;
    rule.id = QStringLiteral("id-") + name;
    rule.name = name;
    rule.type = QString::fromLatin1(type);
    rule.action = QString::fromLatin1(action);
    rule.priority = priority;
    rule.enabled = enabled;
    // Starting as "synced" lets a test recognise a write by the dialog, which turns the row to
    // "pending".
    rule.sync_status = QStringLiteral("synced");
    rule.conditions = QStringLiteral(R"({"runtimeType":"allDay","recurringOnly":false})");
    rule.created_at = rule.updated_at = kNow;
    return state()->filterRules()->insert(rule);
}

void TestManageFiltersDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    // A failed start ends the test here, before any test body uses state().
    QVERIFY(m_fixture->start(kNow));
}

void TestManageFiltersDialog::cleanup()
{
    m_fixture.reset();
}

void TestManageFiltersDialog::listsRulesInPriorityOrder()
{
    QVERIFY(addRule(QStringLiteral("Standups"), FilterType::Pattern, FilterAction::Hide, 20));
    QVERIFY(addRule(QStringLiteral("Birthdays"), FilterType::AllDay, FilterAction::Dim, 10, false));
    // The unknown type and action must appear as stored, since there is no label for them. The
    // "%2" in the name must also survive: filling a text template by chained arg() calls would
    // replace it with a later value.
    QVERIFY(addRule(QStringLiteral("100%2 odd"), "future", "blur", 30));
    // Shares priority 30 with the rule above, so the name decides: "100%2 odd" sorts before
    // "Late".
    QVERIFY(addRule(QStringLiteral("Late"), FilterType::Time, FilterAction::Hide, 30));
    QVERIFY(addRule(QStringLiteral("Gym"), FilterType::Specific, FilterAction::Dim, 40));

    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Filters"));
    QCOMPARE(rowTexts(list(dialog)),
        QStringList({ "Birthdays   ·   All-day → Dim [ ]", "Standups   ·   Pattern → Hide [x]",
            "100%2 odd   ·   future → blur [x]", "Late   ·   Time → Hide [x]",
            "Gym   ·   Specific → Dim [x]" }));
    // Each row carries its rule's id in UserRole; the visible text is not a key.
    QCOMPARE(list(dialog)->item(0)->data(Qt::UserRole).toString(), QStringLiteral("id-Birthdays"));
    // With rules but no current row, Edit and Delete are offered and do nothing.
    list(dialog)->setCurrentRow(-1);
    QVERIFY(pushButton(&dialog, QStringLiteral("Edit…"))->isEnabled());
    QVERIFY(pushButton(&dialog, QStringLiteral("Delete"))->isEnabled());
    // No answer is prepared for a box or an editor here, because neither click is expected to open
    // one.
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Delete")), Qt::LeftButton);
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Edit…")), Qt::LeftButton);
    QCOMPARE(stored(QStringLiteral("count(*)")), QStringLiteral("5"));
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("managefilters")));
}

void TestManageFiltersDialog::emptyListOffersOnlyAdd()
{
    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    QListWidget* rows = list(dialog);
    QCOMPARE(rows->count(), 1);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("(no filters yet)"));
    // Without flags the placeholder can't be selected, ticked, edited or dragged like a rule.
    QCOMPARE(rows->item(0)->flags(), Qt::NoItemFlags);
    QVERIFY(rows->item(0)->data(Qt::UserRole).toString().isEmpty());
    QVERIFY(!pushButton(&dialog, QStringLiteral("Edit…"))->isEnabled());
    QVERIFY(!pushButton(&dialog, QStringLiteral("Delete"))->isEnabled());
    QVERIFY(pushButton(&dialog, QStringLiteral("Add filter…"))->isEnabled());
    const QRect placeholder = rows->visualItemRect(rows->item(0));
    // Mouse events for items go to the viewport, because visualItemRect() gives viewport
    // coordinates. A double-click is also the way to open the editor, so the placeholder must not
    // lead there.
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, placeholder.center());
    QVERIFY(!ModalAnswers::visible<FilterFormDialog>());
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("managefilters-empty")));
}

void TestManageFiltersDialog::tickingStoresTheFlag()
{
    // Stored as disabled, so that ticking the box is a real change from 0 to 1.
    QVERIFY(addRule(QStringLiteral("Birthdays"), FilterType::AllDay, FilterAction::Dim, 10, false));
    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    QSignalSpy changed(state()->filterRules(), &FilterRuleRepository::filterRulesChanged);
    QListWidgetItem* row = list(dialog)->item(0);
    // A rebuilt row may take the freed row's address: a mark tells them apart.
    constexpr int kMark = Qt::UserRole + 1000;
    // Setting the mark is itself an item change. The spy is already listening, so the single
    // signal counted below also shows that the mark alone stored nothing.
    row->setData(kMark, true);
    row->setCheckState(Qt::Checked);
    // Read without letting the event loop run, so the write has to happen within setCheckState().
    QCOMPARE(stored(QStringLiteral("enabled, sync_status")), QStringLiteral("1|pending"));
    QCOMPARE(changed.size(), 1);
    // The list is rebuilt on a later turn, not inside the check-box handler.
    QVERIFY(list(dialog)->item(0)->data(kMark).toBool());
    // Waits until row 0 is a new item, which lacks the mark. The old row pointer may dangle from
    // here on, so the row is fetched from the list again.
    QTRY_VERIFY(!list(dialog)->item(0)->data(kMark).toBool());
    QCOMPARE(list(dialog)->item(0)->checkState(), Qt::Checked);

    // A change that leaves the box as stored writes nothing.
    m_fixture->sql(QStringLiteral("UPDATE filter_rules SET sync_status = 'synced';"));
    // Changing the text raises the same itemChanged signal as a tick. The handler must compare the
    // box with the stored flag, or this would turn the row back to "pending".
    list(dialog)->item(0)->setText(QStringLiteral("renamed on screen"));
    QCOMPARE(stored(QStringLiteral("sync_status")), QStringLiteral("synced"));
    QCOMPARE(changed.size(), 1);
}

void TestManageFiltersDialog::dragStoresEveryPriority()
{
    // Adding the character code gives priorities 165 to 169. None of them matches the 10 to 50
    // expected after the drop, so every row has to be renumbered for the test to pass.
    for (const char* name : { "A", "B", "C", "D", "E" })
        QVERIFY(addRule(
            QString::fromLatin1(name), FilterType::AllDay, FilterAction::Hide, 100 + name[0]));
    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    // A drop moves the row through the model, as here: the third to the top.
    QVERIFY(list(dialog)->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    // Priorities are dealt out from the new row order in steps of ten: C moves from third to first
    // and gets 10, then A, B, D and E get 20 to 50.
    QCOMPARE(stored(QStringLiteral("name, priority, sync_status")),
        QStringLiteral("C|10|pending\nA|20|pending\nB|30|pending\nD|40|pending\nE|50|pending"));
    QTRY_COMPARE(list(dialog)->item(0)->text(), QStringLiteral("C   ·   All-day → Hide"));
}

void TestManageFiltersDialog::deleteAsksFirst_data()
{
    // The answer travels as an int because the data table needs a registered metatype; the test
    // casts it back to a StandardButton.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no") << int(QMessageBox::No) << "|synced";
    // Escape is one of the flag values in the StandardButton enum, not a button of its own.
    // Dismissing the question must count as a refusal.
    QTest::newRow("escape") << int(QMessageBox::Escape) << "|synced";
    QTest::newRow("yes") << int(QMessageBox::Yes) << "2024-05-17T10:00:00Z|pending";
}

void TestManageFiltersDialog::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    // The placeholders in the name check that the question is built without filling them in: the
    // text below has to contain "%2 and %1" unchanged.
    QVERIFY(addRule(QStringLiteral("Hide %2 and %1"), FilterType::Pattern, FilterAction::Hide, 10));
    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    list(dialog)->setCurrentRow(0);
    // Has to come before the click, which does not return until the modal question is closed. The
    // returned record is filled in later and read after the click.
    const auto box = ModalAnswers::answerBox(this, QMessageBox::StandardButton(answer));
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Delete")), Qt::LeftButton);
    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Delete filter?"));
    QCOMPARE(box->text, QStringLiteral("Delete \"Hide %2 and %1\"? You can recreate it later."));
    // The fetched local variable hides the method of the same name, hence this->. An undeleted
    // rule gives an empty first column, so "|synced" means untouched.
    QCOMPARE(this->stored(QStringLiteral("coalesce(deleted_at, ''), sync_status")), stored);
    if (answer == QMessageBox::Yes)
        QTRY_COMPARE(list(dialog)->item(0)->text(), QStringLiteral("(no filters yet)"));
}

void TestManageFiltersDialog::survivesChangesWhileOpen()
{
    QVERIFY(addRule(QStringLiteral("Birthdays"), FilterType::AllDay, FilterAction::Dim, 10));
    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    QListWidget* rows = list(dialog);

    // A double-click opens the editor; its save rebuilds the list behind it.
    ModalAnswers::onNext<FilterFormDialog>(this, [](FilterFormDialog* editor) {
        auto* name = editor->findChild<QLineEdit*>(QStringLiteral("name"));
        name->setText(QStringLiteral("All-day things"));
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    const QRect first = rows->visualItemRect(rows->item(0));
    // A plain click first makes the row current, as it would be for a user, before the
    // double-click opens the editor.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, first.center());
    QTRY_COMPARE(rows->item(0)->text(), QStringLiteral("All-day things   ·   All-day → Dim"));

    // So does any other writer, once the event loop turns.
    FilterRule rule = *state()->filterRules()->getById(QStringLiteral("id-Birthdays"));
    rule.name = QStringLiteral("Renamed elsewhere");
    QVERIFY(state()->filterRules()->update(rule));
    // Two changes follow each other without a turn of the event loop. The list must still show the
    // old text afterwards and then go straight to the placeholder, even though its rule is gone by
    // the time it is rebuilt.
    QVERIFY(state()->filterRules()->softDelete(rule.id));
    QCOMPARE(rows->item(0)->text(), QStringLiteral("All-day things   ·   All-day → Dim"));
    QTRY_COMPARE(rows->item(0)->text(), QStringLiteral("(no filters yet)"));
}

void TestManageFiltersDialog::failedWritesAreShown_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("enable") << "enable";
    QTest::newRow("reorder") << "reorder";
    QTest::newRow("delete") << "delete";
}

void TestManageFiltersDialog::failedWritesAreShown()
{
    QFETCH(QString, write);
    QVERIFY(addRule(QStringLiteral("First"), FilterType::AllDay, FilterAction::Hide, 10));
    QVERIFY(addRule(QStringLiteral("Second"), FilterType::AllDay, FilterAction::Hide, 20));
    // Refusing UPDATE covers all three cases, deletion included, since that only sets deleted_at
    // on the row. The rules are inserted beforehand and the dialog can still read them.
    QVERIFY(m_fixture->refuse(QStringLiteral("UPDATE"), QStringLiteral("filter_rules")));
    ManageFiltersDialog dialog(state(), nullptr);
    dialog.show();
    QListWidget* rows = list(dialog);
    const QStringList before = rowTexts(rows);

    // Stays null in the delete case until the question has been answered, which is why the wait
    // below tests the pointer first.
    std::shared_ptr<ModalAnswers::Box> box;
    if (write == QLatin1String("enable")) {
        box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        rows->item(1)->setCheckState(Qt::Unchecked);
    } else if (write == QLatin1String("reorder")) {
        box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        QVERIFY(rows->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
    } else {
        rows->setCurrentRow(1);
        // Deleting brings up two boxes in turn. The answer for the error box is set up only after
        // Yes has been clicked, so that it meets the second box and not the question still on
        // screen. The lambda writes to the local variable by reference, which works because the
        // test is still running when it is called.
        ModalAnswers::onNext<QMessageBox>(this, [this, &box](QMessageBox* question) {
            question->button(QMessageBox::Yes)->click();
            box = ModalAnswers::answerBox(this, QMessageBox::Ok);
        });
        QTest::mouseClick(pushButton(&dialog, QStringLiteral("Delete")), Qt::LeftButton);
    }
    // The error box may appear on a later turn of the event loop, after the action itself has
    // returned.
    QTRY_VERIFY(box && box->shown);
    QCOMPARE(box->title, QStringLiteral("Database Error"));
    QCOMPARE(box->text, QStringLiteral("Could not save the change."));
    // The list shows what is stored, not what the user did.
    QCOMPARE(rowTexts(rows), before);
    // Both rules keep their priority, flag and empty deletion time. For the reorder this also
    // means that no part of the new numbering was kept.
    QCOMPARE(stored(QStringLiteral("name, priority, enabled, coalesce(deleted_at, '')")),
        QStringLiteral("First|10|1|\nSecond|20|1|"));
}

QTEST_MAIN(TestManageFiltersDialog)
#include "tst_managefiltersdialog.moc"
