/*
 * Opens the detached agenda, tasks and reminders windows through DetachedWindows::raiseOrOpen and
 * checks their titles, sizes and lifetime. Each kind is tracked by a QPointer slot that must turn
 * null once its window has closed. Geometry and agenda mode travel through the preferences of the
 * AppState owned by the fixture, so every test starts with a new fixture and lets pending widget
 * deletions run before dropping it.
 */
#include "storage/PreferencesRepository.h"
#include "support/WidgetFixture.h"
#include "ui/panes/AgendaListWidget.h"
#include "ui/panes/DetachedAgendaWindow.h"
#include "ui/panes/DetachedRemindersWindow.h"
#include "ui/panes/DetachedTasksWindow.h"
#include "ui/panes/DetachedWindows.h"
#include "ui/panes/Sidebar.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TestDetachedWindows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WidgetFixture> fixture;
    AppState* state() { return fixture->state.get(); }

    template<typename Window>
    void checkGeometry(const QString& key, QSize initial, const QString& title)
    {
        // The slot must be empty here, so that raiseOrOpen builds a window instead of raising an
        // old one.
        QPointer<Window> slot;
        Window* window = DetachedWindows::raiseOrOpen(slot, state());
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->size(), initial);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(initial.width() + 120, 500);
        QVERIFY(window->close());
        // Waiting for the deletion means the geometry is read only after everything done on
        // closing or destruction has happened.
        QTRY_VERIFY(!slot);
        QVERIFY(!state()->preferences()->get(key, QString()).isEmpty());

        // The new window must take the stored size: an agenda first opened at 380x720 was resized
        // to 380 + 120 = 500 by 500.
        QCOMPARE(
            DetachedWindows::raiseOrOpen(slot, state())->size(), QSize(initial.width() + 120, 500));
        slot->close();
        QTRY_VERIFY(!slot);

        // Text that is no Base64, and Base64 of something that is no geometry.
        for (const char* garbage : { "%%% not base64 %%%", "aGVsbG8gd29ybGQ=" }) {
            state()->preferences()->set(key, QString::fromLatin1(garbage));
            // Lives on the stack, so it must not be closed: these windows delete themselves on
            // close.
            Window fresh(state());
            QCOMPARE(fresh.size(), initial);
        }
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<WidgetFixture>();
        QVERIFY(fixture->start());
    }
    void cleanup()
    {
        // Closed windows are deleted through posted events, which must run while the AppState they
        // were built with still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fixture.reset();
    }

    void oneWindowOfEachKind()
    {
        QPointer<DetachedTasksWindow> tasks;
        DetachedTasksWindow* first = DetachedWindows::raiseOrOpen(tasks, state());
        QCOMPARE(DetachedWindows::raiseOrOpen(tasks, state()), first);
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!first->parentWidget());
        first->close();
        QTRY_VERIFY(!tasks);
        QVERIFY(DetachedWindows::raiseOrOpen(tasks, state()));
        tasks->close();
    }

    void keepTheirPlace()
    {
        // A failed check returns from the helper alone, so the calls after it still run.
        checkGeometry<DetachedAgendaWindow>(QStringLiteral("ui/detachedAgendaWindow/geometry"),
            QSize(380, 720), QStringLiteral("Agenda — Orvessa Calendar"));
        checkGeometry<DetachedTasksWindow>(QStringLiteral("ui/detachedTasksWindow/geometry"),
            QSize(360, 720), QStringLiteral("Tasks — Orvessa Calendar"));
        checkGeometry<DetachedRemindersWindow>(
            QStringLiteral("ui/detachedRemindersWindow/geometry"), QSize(360, 720),
            QStringLiteral("Reminders — Orvessa Calendar"));
    }

    void agendaModesArePerHost()
    {
        // Stored before the window is built, because nothing later tells its agenda to use the
        // list mode.
        state()->preferences()->set(
            QStringLiteral("ui/detachedAgendaMode"), QStringLiteral("list"));
        Sidebar sidebar(state());
        DetachedAgendaWindow window(state());
        QVERIFY(sidebar.agenda()->showsEmptyDays());
        QVERIFY(!window.agenda()->showsEmptyDays());
        // Ends with empty days shown again, so the sidebar's key must read "agenda" while the
        // window's key stays "list".
        sidebar.agenda()->setShowEmptyDays(false);
        sidebar.agenda()->setShowEmptyDays(true);
        QCOMPARE(state()->preferences()->get(QStringLiteral("ui/sidebarAgendaMode"), QString()),
            QStringLiteral("agenda"));
        QCOMPARE(state()->preferences()->get(QStringLiteral("ui/detachedAgendaMode"), QString()),
            QStringLiteral("list"));
        QVERIFY(!window.agenda()->showsEmptyDays());
    }
};

QTEST_MAIN(TestDetachedWindows)
#include "tst_detachedwindows.moc"
