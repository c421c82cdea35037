/*
 * Holds work back until a window has painted and checks when it runs. A test window writes "paint"
 * and the work writes its own word into one shared string list, so the order of the entries is the
 * order of events. AfterFirstPaint is tried on windows that are shown, never shown or deleted
 * early; FirstFrameQueue is held, filled and released by hand.
 */
#include "app/AfterFirstPaint.h"
#include "app/FirstFrameQueue.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// A window that notes each of its paints in a shared log.
class LoggingWindow : public QWidget
{
public:
    explicit LoggingWindow(QStringList& log) : m_log(log) { resize(200, 100); }

protected:
    void paintEvent(QPaintEvent*) override { m_log.append(QStringLiteral("paint")); }

private:
    QStringList& m_log;
};

} // namespace

class TestAfterFirstPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheFirstPaint();
    void unpaintedWindowGetsItAfterAWhile();
    void closedWindowTakesTheWorkAlong();
    void queueRunsAtOnceWhenNotHeld();
    void keptWorkRunsInOrderWithARepaintBetween();
};

void TestAfterFirstPaint::runsOnceAfterTheFirstPaint()
{
    QStringList log;
    LoggingWindow window(log);
    // The hook deletes itself when done; the QPointer then turns null, which the last check waits
    // for.
    QPointer<AfterFirstPaint> hook = new AfterFirstPaint(&window, [&log] { log.append("work"); });
    window.show();
    QCOMPARE(log, QStringList()); // nothing before the event loop runs
    QTRY_VERIFY(log.contains("work"));
    QCOMPARE(log.first(), QStringLiteral("paint"));

    window.repaint();
    QTest::qWait(50);
    QCOMPARE(log.count("work"), 1);
    QTRY_VERIFY(!hook); // gone once done
}

void TestAfterFirstPaint::unpaintedWindowGetsItAfterAWhile()
{
    QStringList log;
    LoggingWindow window(log); // never shown, so never painted
    new AfterFirstPaint(&window, [&log] { log.append("work"); });
    QTest::qWait(200);
    QCOMPARE(log, QStringList());
    // The fallback for an unpainted window has not come at 200 ms but must come within a further 5
    // s.
    QTRY_COMPARE_WITH_TIMEOUT(log, QStringList({ "work" }), 5000);
}

void TestAfterFirstPaint::closedWindowTakesTheWorkAlong()
{
    QStringList log;
    auto* window = new LoggingWindow(log);
    new AfterFirstPaint(window, [&log] { log.append("work"); });
    delete window;
    QTest::qWait(1500);
    QCOMPARE(log, QStringList());
}

void TestAfterFirstPaint::queueRunsAtOnceWhenNotHeld()
{
    QStringList log;
    QObject context;
    FirstFrameQueue::add(&context, [&log] { log.append("work"); });
    QCOMPARE(log, QStringList({ "work" }));
    FirstFrameQueue::release(); // not held: nothing happens
    QVERIFY(!FirstFrameQueue::isHeld());
}

void TestAfterFirstPaint::keptWorkRunsInOrderWithARepaintBetween()
{
    QStringList log;
    LoggingWindow window(log);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(log.contains("paint"));
    log.clear();

    FirstFrameQueue::hold();
    auto* gone = new QObject;
    FirstFrameQueue::add(&window, [&] {
        log.append("first");
        window.update();
    });
    FirstFrameQueue::add(gone, [&log] { log.append("of a gone context"); });
    FirstFrameQueue::add(&window, [&log] { log.append("second"); });
    // Its entry sits between two live ones, so the release has to skip it and still reach
    // "second".
    delete gone;
    QTest::qWait(50);
    QCOMPARE(log, QStringList());

    FirstFrameQueue::release();
    QCOMPARE(log, QStringList({ "first" })); // the first piece runs with the release
    // Work given now, while the rest still waits, runs at once.
    FirstFrameQueue::add(&window, [&log] { log.append("later"); });
    // "later" is logged inside add(). The update() asked for by "first" then paints, and "second"
    // waits for that paint.
    QTRY_COMPARE(log, QStringList({ "first", "later", "paint", "second" }));
}

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_afterfirstpaint.moc"
