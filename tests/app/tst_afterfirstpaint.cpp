#include "app/AfterFirstPaint.h"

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
};

void TestAfterFirstPaint::runsOnceAfterTheFirstPaint()
{
    QStringList log;
    LoggingWindow window(log);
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

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_afterfirstpaint.moc"
