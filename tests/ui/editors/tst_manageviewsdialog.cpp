/*
 * Drives the calendar group dialog against a store holding the built-in group and three more,
 * checking the list, the calendar_views table and the active group kept by the application state.
 * Changes are written at once and the list follows on a later turn of the event loop, so table
 * checks are direct and row checks usually wait. Much of it concerns the built-in group, which
 * heads the list whatever its stored order and can't be deleted. Answers to modal boxes are
 * prepared before the click that opens them.
 */
#include "model/ViewDef.h"
#include "storage/ViewRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/editors/ManageViewsDialog.h"
#include "ui/editors/ViewFormDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace FormDriver;

namespace {

const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
// Id of the built-in group. addGroups() does not insert it; it is already there once the fixture
// has started.
const QString kAllCalendars = QStringLiteral("all-calendars");

// Reads the ids and not the texts, so comparisons of row order do not depend on how a group is
// named. A row without an id gives an empty string.
QStringList rowIds(QListWidget* list)
{
    QStringList ids;
    for (int i = 0; i < list->count(); ++i)
        ids << list->item(i)->data(Qt::UserRole).toString();
    return ids;
}

} // namespace

class TestManageViewsDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DialogFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // Rows come in stored order, which can differ from the order in the dialog because the
    // built-in group is moved to the top there. Softly deleted groups are included.
    QString stored(const QString& columns) const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT %1 FROM calendar_views ORDER BY sort_order, name;")
                .arg(columns));
    }
    // The built-in group and Work (orange), Travel (no colour), Home (green).
    bool addGroups();
    QListWidget* list(ManageViewsDialog& dialog) { return dialog.findChild<QListWidget*>(); }
    // Presses Delete on the row of `id`; the question, if any, gets `answer`.
    std::shared_ptr<ModalAnswers::Box> deleteRow(
        ManageViewsDialog& dialog, const QString& id, QMessageBox::StandardButton answer);

private Q_SLOTS:
    void init();
    void cleanup();
    void listsBuiltInGroupFirst();
    void builtInGroupStays();
    void dragStoresEveryOrder_data();
    void dragStoresEveryOrder();
    void deletingTheActiveGroupFallsBack_data();
    void deletingTheActiveGroupFallsBack();
    void emptyList();
    void editorChangesShowOnALaterTurn();
    void failedWritesAreShown();
};

bool TestManageViewsDialog::addGroups()
{
    int order = 0;
    for (const auto& [id, colour] : { std::pair { "work", "#f4511e" }, std::pair { "travel", "" },
             std::pair { "home", "#0b8043" } }) {
        ViewDef view;
        view.id = QString::fromLatin1(id);
        // The name is the id with a capital first letter: "work" becomes "Work", the name the
        // delete question is expected to quote.
        view.name = view.id.at(0).toUpper() + view.id.mid(1);
        view.color = QString::fromLatin1(colour);
        // Advances before it is assigned, so the groups get 10, 20 and 30 in the order listed.
        view.sort_order = order += 10;
        // A known starting state: any group the dialog writes to afterwards shows up as "pending".
        view.sync_status = QStringLiteral("synced");
        view.created_at = view.updated_at = kNow;
        if (!state()->views()->insert(view))
            return false;
    }
    return true;
}

std::shared_ptr<ModalAnswers::Box> TestManageViewsDialog::deleteRow(
    ManageViewsDialog& dialog, const QString& id, QMessageBox::StandardButton answer)
{
    // An id that is not listed gives -1, which leaves the list without a current row.
    list(dialog)->setCurrentRow(int(rowIds(list(dialog)).indexOf(id)));
    // Must precede the click, since a modal question holds up mouseClick() until it is answered.
    // The caller learns from the record's shown flag whether a box came up at all.
    auto box = ModalAnswers::answerBox(this, answer);
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Delete")), Qt::LeftButton);
    return box;
}

void TestManageViewsDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    // The groups go in after start(), because they are inserted through the state's repository.
    QVERIFY(addGroups());
}

void TestManageViewsDialog::cleanup()
{
    m_fixture.reset();
}

void TestManageViewsDialog::listsBuiltInGroupFirst()
{
    // Stores the built-in group last, so that its place at the top of the list can't come from the
    // stored order.
    QVERIFY(state()->views()->reorder({ "work", "travel", "home", kAllCalendars }));
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Calendar Groups"));
    QListWidget* rows = list(dialog);
    QCOMPARE(rowIds(rows), QStringList({ kAllCalendars, "work", "travel", "home" }));
    QCOMPARE(rows->item(0)->text(), QStringLiteral("All Calendars"));
    // The built-in row can't be picked up, while ordinary groups can.
    QVERIFY(!(rows->item(0)->flags() & Qt::ItemIsDragEnabled));
    QVERIFY(rows->item(1)->flags() & Qt::ItemIsDragEnabled);
    QVERIFY(!rows->item(1)->icon().isNull());
    // Travel has an empty colour and so gets no icon, unlike Work above it.
    QVERIFY(rows->item(2)->icon().isNull());
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("manageviews")));
}

void TestManageViewsDialog::builtInGroupStays()
{
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    // Expects a notice with an Ok button here in place of the usual Yes or No question.
    const auto box = deleteRow(dialog, kAllCalendars, QMessageBox::Ok);
    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Built-in group"));
    QCOMPARE(box->text,
        QStringLiteral(
            "\"All Calendars\" is the fallback group. It can be renamed but not deleted."));
    QCOMPARE(box->icon, QMessageBox::Information);
    // The built-in group and the three from addGroups(). The query would count a softly deleted
    // group as well, so this shows that no row was removed outright.
    QCOMPARE(stored(QStringLiteral("count(*)")), QStringLiteral("4"));
}

void TestManageViewsDialog::dragStoresEveryOrder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("orders");
    QTest::addColumn<QStringList>("rebuilt");
    // "orders" is the table right after the drop, "rebuilt" the row order once the list has been
    // filled again. The second case is where the two differ.
    QTest::newRow("last of four to second")
        << 3 << 1 << "all-calendars|10|pending\nhome|20|pending\nwork|30|pending\ntravel|40|pending"
        << QStringList({ kAllCalendars, "home", "work", "travel" });
    // Stored above it, but the default group still heads the list.
    QTest::newRow("above the built-in group")
        << 2 << 0 << "travel|10|pending\nall-calendars|20|pending\nwork|30|pending\nhome|40|pending"
        << QStringList({ kAllCalendars, "travel", "work", "home" });
}

void TestManageViewsDialog::dragStoresEveryOrder()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, orders);
    QFETCH(QStringList, rebuilt);
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    // A drop reaches the dialog as a row move in the list's model, so the move is made there
    // directly. The target is the row to insert before; for these upward moves it is also the
    // final position.
    QVERIFY(list(dialog)->model()->moveRow(QModelIndex(), from, QModelIndex(), to));
    QCOMPARE(stored(QStringLiteral("id, sort_order, sync_status")), orders);
    QTRY_COMPARE(rowIds(list(dialog)), rebuilt);
}

void TestManageViewsDialog::deletingTheActiveGroupFallsBack_data()
{
    // "activeAfter" is the group expected to be active once the box is closed, and "workRow" the
    // deletion time and sync status of Work, the group deleted in every case.
    QTest::addColumn<QString>("active");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("activeAfter");
    QTest::addColumn<QString>("workRow");
    // Only deleting the active group makes the built-in one active. With Home active, or after a
    // No, the choice must stay as it was.
    QTest::newRow("active group") << "work" << int(QMessageBox::Yes) << kAllCalendars
                                  << "2024-05-17T10:00:00Z|pending";
    QTest::newRow("another group") << "home" << int(QMessageBox::Yes) << "home"
                                   << "2024-05-17T10:00:00Z|pending";
    QTest::newRow("answered no") << "work" << int(QMessageBox::No) << "work"
                                 << "|synced";
}

void TestManageViewsDialog::deletingTheActiveGroupFallsBack()
{
    QFETCH(QString, active);
    QFETCH(int, answer);
    QFETCH(QString, activeAfter);
    QFETCH(QString, workRow);
    // Set before the dialog opens, so that the deletion meets an existing choice.
    state()->setActiveViewId(active);
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    const auto box = deleteRow(dialog, "work", QMessageBox::StandardButton(answer));
    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Delete group?"));
    QCOMPARE(box->text, QStringLiteral("Delete \"Work\"? You can recreate it later."));
    QCOMPARE(state()->activeViewId(), activeAfter);
    // Asks for Work alone, since the other groups do not matter here. Deletion leaves the row in
    // place with deleted_at filled in.
    QCOMPARE(m_fixture->sql(
                 QStringLiteral("SELECT coalesce(deleted_at, ''), sync_status FROM calendar_views "
                                "WHERE id = 'work';")),
        workRow);
}

void TestManageViewsDialog::emptyList()
{
    // Plain SQL is used because the dialog refuses to delete the built-in group, so the list could
    // not be emptied through it.
    m_fixture->sql(QStringLiteral("DELETE FROM calendar_views;"));
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    QListWidget* rows = list(dialog);
    QCOMPARE(rows->count(), 1);
    QCOMPARE(rows->item(0)->text(), QStringLiteral("(no groups yet)"));
    QCOMPARE(rows->item(0)->flags(), Qt::NoItemFlags);
    QVERIFY(!pushButton(&dialog, QStringLiteral("Edit…"))->isEnabled());
    QVERIFY(!pushButton(&dialog, QStringLiteral("Delete"))->isEnabled());
    QVERIFY(pushButton(&dialog, QStringLiteral("Add group…"))->isEnabled());
}

void TestManageViewsDialog::editorChangesShowOnALaterTurn()
{
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    QListWidget* rows = list(dialog);
    ModalAnswers::onNext<ViewFormDialog>(this, [](ViewFormDialog* editor) {
        editor->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Office"));
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Row 1 is Work, the first group below the built-in one.
    const QRect work = rows->visualItemRect(rows->item(1));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, work.center());
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, work.center());
    QTRY_COMPARE(rows->item(1)->text(), QStringLiteral("Office"));

    // A group added here is listed but does not become the active one.
    ModalAnswers::onNext<ViewFormDialog>(this, [](ViewFormDialog* editor) {
        editor->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Trips"));
        editor->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Add group…")), Qt::LeftButton);
    // Four groups were listed before. The new one makes five and is expected last, at row 4.
    QTRY_COMPARE(rows->count(), 5);
    QCOMPARE(rows->item(4)->text(), QStringLiteral("Trips"));
    QCOMPARE(state()->activeViewId(), kAllCalendars);
}

void TestManageViewsDialog::failedWritesAreShown()
{
    // Comes after the inserts made in init(). Only UPDATE is refused, so the dialog can still load
    // its rows.
    QVERIFY(m_fixture->refuse(QStringLiteral("UPDATE"), QStringLiteral("calendar_views")));
    ManageViewsDialog dialog(state(), nullptr);
    dialog.show();
    QListWidget* rows = list(dialog);
    const QStringList before = rowIds(rows);

    auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
    // Moves Home from the last row to just below the built-in group; the failed write has to bring
    // it back.
    QVERIFY(rows->model()->moveRow(QModelIndex(), 3, QModelIndex(), 1));
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->text, QStringLiteral("Could not save the change."));
    QCOMPARE(rowIds(rows), before);

    state()->setActiveViewId(QStringLiteral("work"));
    std::shared_ptr<ModalAnswers::Box> failure;
    // Two boxes follow each other, as the question leads to the error notice. The second answer is
    // prepared after Yes is clicked, so it is meant for the notice and not for the question.
    ModalAnswers::onNext<QMessageBox>(this, [this, &failure](QMessageBox* question) {
        question->button(QMessageBox::Yes)->click();
        failure = ModalAnswers::answerBox(this, QMessageBox::Ok);
    });
    // Row 1 is Work again only because the failed move above has been undone in the list, as just
    // checked.
    list(dialog)->setCurrentRow(1);
    QTest::mouseClick(pushButton(&dialog, QStringLiteral("Delete")), Qt::LeftButton);
    QTRY_VERIFY(failure && failure->shown);
    QCOMPARE(failure->text, QStringLiteral("Could not save the change."));
    QCOMPARE(rowIds(rows), before);
    // The group is still there, so it stays the active one.
    QCOMPARE(state()->activeViewId(), QStringLiteral("work"));
}

QTEST_MAIN(TestManageViewsDialog)
#include "tst_manageviewsdialog.moc"
