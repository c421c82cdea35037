#include "theme/DesktopColorScheme.h"
#include "theme/PortalBus.h"

#include <QSignalSpy>
#include <QTest>

class TestDesktopColorScheme : public QObject
{
    Q_OBJECT

private:
    PortalBus m_bus;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_bus.start()); }

    void cleanup() { m_bus.stopPortal(); }

    void withoutPortalTheDesktopIsLight()
    {
        DesktopColorScheme scheme;
        QSignalSpy changed(&scheme, &DesktopColorScheme::changed);
        QVERIFY(!changed.wait(300));
        QVERIFY(!scheme.prefersDark());
    }

    void initialScheme_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<bool>("dark");
        QTest::newRow("no preference") << 0u << false;
        QTest::newRow("prefer dark") << 1u << true;
        QTest::newRow("prefer light") << 2u << false;
    }

    // A running portal's answer is there at the first look, before the event
    // loop ever ran, and is not announced again as a change when it arrives.
    void initialScheme()
    {
        QFETCH(uint, value);
        QFETCH(bool, dark);
        QVERIFY(m_bus.startPortal(value));
        DesktopColorScheme scheme;
        QSignalSpy changed(&scheme, &DesktopColorScheme::changed);
        QCOMPARE(scheme.prefersDark(), dark);
        QTest::qWait(100);
        QCOMPARE(changed.count(), 0);
    }

    // A portal the bus has to start is not waited for: the first look finds
    // the desktop light, and the started portal's answer follows as a change.
    void aPortalStartedOnDemandAnswersLater()
    {
        QVERIFY(m_bus.makePortalActivatable(1));
        DesktopColorScheme scheme;
        QSignalSpy changed(&scheme, &DesktopColorScheme::changed);
        QVERIFY(!scheme.prefersDark());
        QVERIFY(changed.wait(10000));
        QVERIFY(scheme.prefersDark());
    }

    void followsTheDesktop()
    {
        QVERIFY(m_bus.startPortal(0));
        DesktopColorScheme scheme;
        QSignalSpy changed(&scheme, &DesktopColorScheme::changed);

        QVERIFY(m_bus.setScheme(1));
        QVERIFY(changed.wait());
        QVERIFY(scheme.prefersDark());

        // From dark to "no preference" is a change to light; from there to light is none.
        QVERIFY(m_bus.setScheme(0));
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(!scheme.prefersDark());
        QVERIFY(m_bus.setScheme(2));
        QVERIFY(!changed.wait(300));
        QCOMPARE(changed.count(), 2);
    }

    // The portal may start after the program, or be restarted.
    void followsAPortalThatStartsLater()
    {
        DesktopColorScheme scheme;
        QSignalSpy changed(&scheme, &DesktopColorScheme::changed);
        QVERIFY(m_bus.startPortal(0));
        QVERIFY(m_bus.setScheme(1));
        QVERIFY(changed.wait());
        QVERIFY(scheme.prefersDark());
    }
};

QTEST_GUILESS_MAIN(TestDesktopColorScheme)
#include "tst_desktopcolorscheme.moc"
