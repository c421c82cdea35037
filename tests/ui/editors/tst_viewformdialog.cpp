/*
 * Drives the calendar group form as a user would and then checks the row it left in
 * calendar_views. QtTest runs init() before every test function and data row, so the tests start
 * from a new fixture with two accounts and three calendars. A test opens the dialog on the
 * fixture's AppState, types, ticks or picks a colour, presses OK and compares what stored() reads
 * back with text. Message boxes and colour pickers block the call that opens them, so their
 * answers are registered with ModalAnswers before the click. The last test goes through
 * UiDialogProvider instead of building the dialog itself.
 */
#include "model/ViewDef.h"
#include "storage/ViewRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/common/SeedRows.h"
#include "ui/editors/ViewFormDialog.h"
#include "ui/window/UiDialogProvider.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace FormDriver;

namespace {

// The account's id. The form's rows show its name instead, as in "Work / Team".
const QString kAccount = QStringLiteral("work-account");
const QDateTime kNow(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);

void tick(QDialog* dialog, const QString& text)
{
    auto* list = child<QListWidget>(dialog, QStringLiteral("calendars"));
    // The text must be a whole row label such as "Home / Family": value(0) is null when nothing
    // matches exactly, and the call goes straight through it.
    list->findItems(text, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
}

// Builds a group that looks long since synced, with status "synced" and times in 2023. A save
// through the form then shows up as "pending", while an unchanged created_at proves that the old
// row was updated.
ViewDef group(const QString& id, const QString& name, int order, const QString& colour = {})
{
    ViewDef view;
    view.id = id;
    view.name = name;
    view.color = colour;
    view.sort_order = order;
    view.sync_status = QStringLiteral("synced");
    view.created_at = view.updated_at = QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
    return view;
}

} // namespace

class TestViewFormDialog : public QObject
{
    Q_OBJECT

private:
    // Owns the AppState that state() hands out, so pointers and repositories taken from it are
    // good only until cleanup().
    std::unique_ptr<DialogFixture> m_fixture;
    AppState* state() const { return m_fixture->state(); }
    // `columns` goes into the SELECT as it stands, so it may hold SQL expressions as well as
    // names. Several values come back joined by "|", for example "All Calendars|#00897b|[]|1".
    QString stored(const QString& id, const QString& columns) const
    {
        return m_fixture->sql(
            QStringLiteral("SELECT %1 FROM calendar_views WHERE id = '%2';").arg(columns, id));
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void createsAGroup_data();
    void createsAGroup();
    void newGroupSortsAfterTheLast();
    void accentButton_data();
    void accentButton();
    void colourPicker_data();
    void colourPicker();
    void editRewritesCalendarsInListOrder();
    void builtInGroupKeepsNameAndMembers();
    void refusals_data();
    void refusals();
    void providerReturnsTheSavedGroup();
};

// A QVERIFY that fails here ends init() early, and QtTest then skips the test function.
void TestViewFormDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    // Leaves only the calendars added below, because createsAGroup() compares the complete list of
    // rows.
    QVERIFY(SeedRows::clearCalendars(state()));
    QVERIFY(SeedRows::addAccount(state(), kAccount, QStringLiteral("Work")));
    QVERIFY(SeedRows::addCalendar(state(), "team", QStringLiteral("Team"), kAccount));
    // Added after "Team" and in lower case, yet expected before it: neither insertion order nor a
    // case-sensitive compare gives that, since "T" (84) sorts before "a" (97).
    QVERIFY(SeedRows::addCalendar(
        state(), "archive", QStringLiteral("archive"), kAccount, false, QStringLiteral("#9c27b0")));
    // Added second but listed first, so the accounts don't simply appear in the order they were
    // stored.
    QVERIFY(SeedRows::addAccount(state(), QStringLiteral("home-account"), QStringLiteral("Home")));
    QVERIFY(SeedRows::addCalendar(state(), "family", QStringLiteral("Family"),
        QStringLiteral("home-account"), true, QStringLiteral("#f4511e")));
}

void TestViewFormDialog::cleanup()
{
    m_fixture.reset();
}

void TestViewFormDialog::createsAGroup_data()
{
    // The ticks come in the order Team, Family, archive, while the saved ids read family, archive,
    // team: the list's order decides, not the order of ticking.
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("row");
    // Ticking nothing stores "[]", which the test's query turns into an empty field. The row
    // therefore reads: name, no colour, no ids, not built in, pending, created_at set, sort_order
    // positive.
    QTest::newRow("nothing ticked: every visible calendar")
        << QStringList() << "Trip|||0|pending|1|1";
    // Hidden calendars are offered like any other, in account order.
    QTest::newRow("ticked in list order")
        << QStringList({ "Work / Team", "Home / Family", "Work / archive" })
        << R"(Trip||["family","archive","team"]|0|pending|1|1)";
}

void TestViewFormDialog::createsAGroup()
{
    QFETCH(QStringList, ticks);
    QFETCH(QString, row);
    ViewFormDialog dialog(state(), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Calendar Group"));
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("accent"))->text(),
        QStringLiteral("(no accent)"));
    auto* list = child<QListWidget>(&dialog, QStringLiteral("calendars"));
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    QCOMPARE(rows, QStringList({ "Home / Family", "Work / archive", "Work / Team" }));
    for (const QString& text : ticks)
        tick(&dialog, text);
    // The spaces around the name must be gone in the store, where plain "Trip" is expected.
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("name")), QStringLiteral("  Trip "));
    // One data row is enough for the pictures; the second would save under the same name.
    if (ticks.isEmpty())
        QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("viewform-new")));
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString id = dialog.resultViewId();
    // The length of a UUID written without braces: 32 hex digits and 4 hyphens.
    QCOMPARE(id.size(), 36);
    // Values that differ from run to run are reduced to 0 or 1 by comparing them inside SQL.
    // coalesce() makes a NULL colour and an empty one read the same.
    QCOMPARE(stored(id,
                 QStringLiteral("name, coalesce(color, ''), replace(calendar_ids, '[]', ''), "
                                "is_default, sync_status, created_at IS NOT NULL, sort_order > 0")),
        row);
}

void TestViewFormDialog::newGroupSortsAfterTheLast()
{
    // After a reorder the built-in group sits at 20, and three groups exist.
    QVERIFY(state()->views()->insert(group("a", "Alpha", 10)));
    QVERIFY(state()->views()->insert(group("b", "Beta", 30)));
    // Renumbers in steps of ten in the order given: Alpha 10, the built-in group 20, Beta 30.
    QVERIFY(state()->views()->reorder({ "a", "all-calendars", "b" }));
    ViewFormDialog dialog(state(), nullptr);
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("name")), QStringLiteral("New"));
    pressOk(&dialog);
    // Ten above Beta's 30, the highest number in use.
    QCOMPARE(stored(dialog.resultViewId(), QStringLiteral("sort_order")), QStringLiteral("40"));
    QStringList order;
    for (const ViewDef& view : state()->views()->getAll())
        order << view.name;
    // The built-in group comes first although its 20 is above Alpha's 10, so getAll() doesn't sort
    // by sort_order alone.
    QCOMPARE(order, QStringList({ "All Calendars", "Alpha", "Beta", "New" }));
}

void TestViewFormDialog::accentButton_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styleSheet");
    // With no usable colour the button keeps the default look, hence the empty style sheet.
    QTest::newRow("none") << QString() << "(no accent)" << QString();
    QTest::newRow("unreadable") << "bluish"
                                << "(no accent)" << QString();
    // The label shows the colour in upper case and the style sheet in lower case. Black or white
    // text is chosen by how light the background is.
    QTest::newRow("pale gets black text")
        << "#ffffff"
        << "#FFFFFF"
        << "QPushButton { background: #ffffff; color: #000; border: 1px solid #888; padding: 6px "
           "12px; border-radius: 4px; }";
    QTest::newRow("dark gets white text")
        << "#1A237E"
        << "#1A237E"
        << "QPushButton { background: #1a237e; color: #fff; border: 1px solid #888; padding: 6px "
           "12px; border-radius: 4px; }";
}

void TestViewFormDialog::accentButton()
{
    QFETCH(QString, colour);
    QFETCH(QString, text);
    QFETCH(QString, styleSheet);
    QVERIFY(state()->views()->insert(group("g", "Group", 10, colour)));
    // Reads the group back from the store, so the form gets the colour as it was stored, even text
    // such as "bluish".
    ViewFormDialog dialog(state(), *state()->views()->getById("g"), nullptr);
    auto* accent = child<QPushButton>(&dialog, QStringLiteral("accent"));
    QCOMPARE(accent->text(), text);
    QCOMPARE(accent->styleSheet(), styleSheet);
    // Saved without picking, the stored text stays as it was.
    pressOk(&dialog);
    QCOMPARE(stored("g", QStringLiteral("coalesce(color, '')")), colour);
}

void TestViewFormDialog::colourPicker_data()
{
    // opensAt is lower case because QColor::name() writes it so. A picked colour is saved in that
    // form too, while a cancelled pick leaves the stored "#F4511E" in its own case.
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("opensAt");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no accent opens at the default") << QString() << true << "#4285f4"
                                                    << "#00897b";
    QTest::newRow("opens at the group's colour") << "#F4511E" << true << "#f4511e"
                                                 << "#00897b";
    QTest::newRow("cancel keeps it") << "#F4511E" << false << "#f4511e"
                                     << "#F4511E";
}

void TestViewFormDialog::colourPicker()
{
    QFETCH(QString, colour);
    QFETCH(bool, pick);
    QFETCH(QString, opensAt);
    QFETCH(QString, saved);
    QVERIFY(state()->views()->insert(group("g", "Group", 10, colour)));
    ViewFormDialog dialog(state(), *state()->views()->getById("g"), nullptr);
    dialog.show();
    // Filled inside the picker's callback and compared after the click: a failing QCOMPARE in the
    // lambda would only leave the lambda, not the test.
    QString seen;
    QString title;
    // Must come before the click, which doesn't return until the picker has closed.
    ModalAnswers::onNext<QColorDialog>(this, [&](QColorDialog* picker) {
        seen = picker->currentColor().name();
        title = picker->windowTitle();
        if (pick) {
            picker->setCurrentColor(QColor(QStringLiteral("#00897B")));
            picker->accept();
        } else {
            picker->reject();
        }
    });
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("accent")), Qt::LeftButton);
    QCOMPARE(seen, opensAt);
    QCOMPARE(title, QStringLiteral("Pick a group accent color"));
    pressOk(&dialog);
    QCOMPARE(stored("g", QStringLiteral("color")), saved);
}

void TestViewFormDialog::editRewritesCalendarsInListOrder()
{
    ViewDef view = group("g", "Group", 10, QStringLiteral("#f4511e"));
    // "gone" matches none of the seeded calendars, and "team" stands before "family", the reverse
    // of the list's order.
    view.calendar_ids = QStringLiteral(R"(["team","gone","family"])");
    QVERIFY(state()->views()->insert(view));
    ViewFormDialog dialog(state(), view, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Calendar Group"));
    QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(),
        QStringLiteral("Save"));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("name"))->text(), QStringLiteral("Group"));
    QVERIFY(saveScreenshots(state()->theme(), &dialog, QStringLiteral("viewform-edit")));
    pressOk(&dialog);
    // The same id shows that the save updated the row. Its sort_order and created_at must survive
    // too, while sync_status turns from "synced" to "pending".
    QCOMPARE(dialog.resultViewId(), QStringLiteral("g"));
    // A calendar that no longer exists can't be ticked, so it goes.
    QCOMPARE(stored("g", QStringLiteral("calendar_ids, sort_order, created_at, sync_status")),
        QStringLiteral(R"(["family","team"]|10|2023-01-02T03:04:05Z|pending)"));
}

// For the built-in group only the accent colour can be changed, and saving it must leave the name,
// the empty id list and is_default alone.
void TestViewFormDialog::builtInGroupKeepsNameAndMembers()
{
    const ViewDef builtIn = *state()->views()->getById(QStringLiteral("all-calendars"));
    ViewFormDialog dialog(state(), builtIn, nullptr);
    dialog.show();
    auto* name = child<QLineEdit>(&dialog, QStringLiteral("name"));
    auto* list = child<QListWidget>(&dialog, QStringLiteral("calendars"));
    QVERIFY(name->isReadOnly());
    QVERIFY(!list->isEnabled());
    QVERIFY(list->toolTip().startsWith(QStringLiteral("“All Calendars” always covers")));
    ModalAnswers::onNext<QColorDialog>(this, [](QColorDialog* picker) {
        picker->setCurrentColor(QColor(QStringLiteral("#00897b")));
        picker->accept();
    });
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("accent")), Qt::LeftButton);
    pressOk(&dialog);
    QCOMPARE(stored("all-calendars", QStringLiteral("name, color, calendar_ids, is_default")),
        QStringLiteral("All Calendars|#00897b|[]|1"));
}

void TestViewFormDialog::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank name") << "   "
                                << "Name required"
                                << "Please enter a name for the group.";
    // The name is valid here, so the form gets as far as the INSERT, which the fixture refuses.
    QTest::newRow("store refuses") << "Trip"
                                   << "Database Error"
                                   << "Could not save the group.";
}

void TestViewFormDialog::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Set for both data rows. With a blank name the box must still say "Name required", which
    // shows that the form checks the name before it writes.
    QVERIFY(m_fixture->refuse(QStringLiteral("INSERT"), QStringLiteral("calendar_views")));
    ViewFormDialog dialog(state(), nullptr);
    dialog.show();
    QTest::keyClicks(child<QLineEdit>(&dialog, QStringLiteral("name")), name);
    const auto box = ModalAnswers::answerBox(this, QMessageBox::Ok);
    pressOk(&dialog);
    QVERIFY(box->shown);
    QCOMPARE(box->title, title);
    QCOMPARE(box->text, text);
    // After a refusal the form stays open with the text as typed, blanks included, so the user can
    // correct it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("name"))->text(), name);
    dialog.reject();
    QVERIFY(dialog.resultViewId().isEmpty());
    // The one row left is the built-in group.
    QCOMPARE(m_fixture->sql(QStringLiteral("SELECT count(*) FROM calendar_views;")),
        QStringLiteral("1"));
}

void TestViewFormDialog::providerReturnsTheSavedGroup()
{
    UiDialogProvider provider;
    // The provider creates the form itself, so the test can reach it only through this callback,
    // registered anew before each provider call.
    ModalAnswers::onNext<ViewFormDialog>(this, [](ViewFormDialog* form) {
        form->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Work"));
        pressOk(form);
    });
    const QString id = provider.newCalendarGroup(state(), nullptr);
    QCOMPARE(stored(id, QStringLiteral("name")), QStringLiteral("Work"));

    ModalAnswers::onNext<ViewFormDialog>(this, [](ViewFormDialog* form) { form->reject(); });
    // A cancelled form yields an empty id, as resultViewId() does after reject().
    QVERIFY(provider.newCalendarGroup(state(), nullptr).isEmpty());

    ModalAnswers::onNext<ViewFormDialog>(this, [](ViewFormDialog* form) {
        form->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Office"));
        pressOk(form);
    });
    QVERIFY(provider.editCalendarGroup(state(), *state()->views()->getById(id), nullptr));
    QCOMPARE(stored(id, QStringLiteral("name")), QStringLiteral("Office"));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below.
QTEST_MAIN(TestViewFormDialog)
#include "tst_viewformdialog.moc"
