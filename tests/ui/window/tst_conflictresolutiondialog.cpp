// The conflict dialog over the conflict store: the empty state, the list and
// its cards, texts shown literally, the lines an event leaves out, and the
// three choices as they land in the store.

#include "storage/EventRepository.h"
#include "sync/cloud/ConflictResolutionService.h"
#include "ui/common/DialogFixture.h"
#include "ui/window/ConflictResolutionDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// 11:00 in Berlin.
const QDateTime kNow(QDate(2025, 3, 3), QTime(10, 0), Qt::UTC);

// The id also serves as the uid and as the last part of the href, so rows made with different ids
// differ in all three. The calendar is the fixture's own default one.
Event conflictEvent(const QString& id, const QString& title)
{
    Event row;
    row.id = id;
    row.uid = id;
    row.calendar_id = QStringLiteral("orvessa-personal-default");
    row.title = title;
    // On 5 March 2025, a Wednesday, Berlin is one hour ahead of UTC, so 8:30 is shown as 9:30 AM;
    // 5400 seconds later gives the 11:00 AM of the "Until" line.
    row.start_time = QDateTime(QDate(2025, 3, 5), QTime(8, 30), Qt::UTC);
    row.end_time = row.start_time.addSecs(5400);
    // The local version carries "e1" and the server version in addConflict "e7", so the etag of a
    // row tells whether a choice has touched it.
    row.etag = QStringLiteral("e1");
    row.href = QStringLiteral("/calendars/orvessa-personal-default/events/") + id;
    row.raw_icalendar = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    row.sync_status = QStringLiteral("pending");
    return row;
}

} // namespace

class TestConflictResolutionDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyState();
    void cardsShowBothVersions();
    void choices_data();
    void choices();

private:
    // A stored local row and a conflict with a server version of it.
    Event addConflict(const QString& id, const QString& localTitle, const QString& serverTitle);
    // Asked of the current fixture at each call, because init() replaces the fixture and with it
    // the store.
    Sync::ConflictResolutionService* store() const { return m_fixture->state()->conflicts(); }
    static QString page(ConflictResolutionDialog& dialog)
    {
        // Index 0 is the page for the empty state; any other index counts as the details page.
        return dialog.findChild<QStackedWidget*>()->currentIndex() == 0 ? "empty" : "details";
    }

    // Made anew for each test function and for each data row of choices(), so no conflict carries
    // over to the next.
    std::unique_ptr<DialogFixture> m_fixture;
};

void TestConflictResolutionDialog::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
}

void TestConflictResolutionDialog::cleanup()
{
    m_fixture.reset();
}

// Stores the local row before it records the conflict, since a choice later rewrites that row. If
// the insert fails, nothing is recorded and an empty Event comes back; the callers here ignore the
// result and would notice by the list's count.
Event TestConflictResolutionDialog::addConflict(
    const QString& id, const QString& localTitle, const QString& serverTitle)
{
    const Event local = conflictEvent(id, localTitle);
    if (!m_fixture->state()->events()->insert(local))
        return {};
    // The server version keeps id, uid and times, so only title, etag and status can show which
    // side a choice took.
    Event server = local;
    server.title = serverTitle;
    server.etag = QStringLiteral("e7");
    server.sync_status = QStringLiteral("synced");
    // The local side is read back from the repository, so the conflict holds the row as stored and
    // not as built above.
    store()->recordConflict(*m_fixture->state()->events()->getById(id), server);
    return local;
}

void TestConflictResolutionDialog::emptyState()
{
    ConflictResolutionDialog dialog(m_fixture->state());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sync conflicts"));
    QCOMPARE(dialog.minimumSize(), QSize(720, 480));
    QCOMPARE(page(dialog), QStringLiteral("empty"));
    QCOMPARE(dialog.findChild<QListWidget*>("conflictList")->count(), 0);
    QCOMPARE(dialog.findChild<QLabel*>("emptyState")->text(),
        QStringLiteral("No conflicts. Run a sync to detect any."));
    dialog.resize(760, 500);
    QVERIFY(saveScreenshots(m_fixture->state()->theme(), &dialog, "conflicts-empty"));
}

// Both versions side by side; what the events say is shown as written, and
// a line the event has no value for is left out.
void TestConflictResolutionDialog::cardsShowBothVersions()
{
    Event local = conflictEvent(QStringLiteral("a"), QStringLiteral("Budget <draft> & notes"));
    local.location = QStringLiteral("Room <b>4</b>");
    local.description = QStringLiteral("Bring the Q1 & Q2 figures");
    QVERIFY(m_fixture->state()->events()->insert(local));
    Event server = local;
    server.title = QStringLiteral("Budget review");
    // Three values are taken away, one for each line the server card has to leave out: "Where",
    // "Notes" and "Until".
    server.location.clear();
    server.description.clear();
    server.end_time.reset();
    store()->recordConflict(local, server);
    // A null title has to appear as "(Untitled)", in the list here and in the heading once the row
    // is selected.
    addConflict(QStringLiteral("b"), QString(), QStringLiteral("Named there"));

    ConflictResolutionDialog dialog(m_fixture->state());
    auto* list = dialog.findChild<QListWidget*>("conflictList");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Budget <draft> & notes"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("(Untitled)"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(page(dialog), QStringLiteral("details"));
    // The first conflict is selected without a click, so the heading and both cards are filled as
    // soon as the dialog is built.
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(),
        QStringLiteral("Conflict: Budget <draft> & notes"));
    const QString mine = dialog.findChild<QLabel*>("localCard")->text();
    // The labels are the dialog's own markup, while the event's values are escaped inside it; the
    // list and the heading above show the same title unescaped.
    QCOMPARE(mine,
        QStringLiteral("<b>Your version (local)</b><br/><b>Title:</b> Budget &lt;draft&gt; &amp; "
                       "notes<br/><b>When:</b> Wed Mar 5, 9:30 AM<br/><b>Until:</b> Wed Mar 5, "
                       "11:00 AM<br/><b>Where:</b> Room &lt;b&gt;4&lt;/b&gt;<br/><b>Notes:</b> "
                       "Bring the Q1 &amp; Q2 figures"));
    QCOMPARE(dialog.findChild<QLabel*>("serverCard")->text(),
        QStringLiteral("<b>Server version</b><br/><b>Title:</b> Budget review<br/><b>When:</b> "
                       "Wed Mar 5, 9:30 AM"));
    dialog.resize(820, 520);
    QVERIFY(saveScreenshots(m_fixture->state()->theme(), &dialog, "conflicts"));

    list->setCurrentRow(1);
    QCOMPARE(dialog.findChild<QLabel*>("heading")->text(), QStringLiteral("Conflict: (Untitled)"));
}

void TestConflictResolutionDialog::choices_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title"); // of the row after the choice
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("etag");
    // The title and the pending status stay local, but the etag moves from "e1" to "e7", the
    // server version the choice was made against.
    QTest::newRow("Keep local") << "keepLocal"
                                << "Mine"
                                << "pending"
                                << "e7";
    QTest::newRow("Use server version") << "keepServer"
                                        << "Theirs"
                                        << "synced"
                                        << "e7";
    // The row stays exactly as it was, "e1" included; only the conflict goes away.
    QTest::newRow("Decide later") << "skip"
                                  << "Mine"
                                  << "pending"
                                  << "e1";
}

// A choice goes to the store, which rewrites the row as chosen; the list
// shows what is left, and the empty state after the last one.
void TestConflictResolutionDialog::choices()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, state);
    QFETCH(QString, etag);
    // Two conflicts are needed to see both steps: the list with one left, then the empty page.
    addConflict(QStringLiteral("first"), QStringLiteral("Mine"), QStringLiteral("Theirs"));
    addConflict(QStringLiteral("second"), QStringLiteral("Other"), QStringLiteral("Other there"));
    ConflictResolutionDialog dialog(m_fixture->state());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The data column holds the button's object name. The click applies to the selected conflict,
    // which is "first" without any selecting here.
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    const Event row = *m_fixture->state()->events()->getById(QStringLiteral("first"));
    QCOMPARE(row.title, title);
    QCOMPARE(row.sync_status, state);
    QCOMPARE(row.etag, etag);
    auto* list = dialog.findChild<QListWidget*>("conflictList");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Other"));
    QCOMPARE(page(dialog), QStringLiteral("details"));

    // Nothing is selected by hand in between, so the dialog itself must have moved on to the
    // remaining conflict.
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QCOMPARE(page(dialog), QStringLiteral("empty"));
    // This holds for "Decide later" too: skipping takes the conflict out of the store, not just
    // out of the list.
    QVERIFY(store()->conflicts().isEmpty());
}

QTEST_MAIN(TestConflictResolutionDialog)
#include "tst_conflictresolutiondialog.moc"
