#include "platform/orvoaccount/Client.h"
#include "support/LogCapture.h"
#include "sync/cloud/ConfigSyncService.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Orvessa::ConfigSyncService;

namespace {

const QString kRunning = QStringLiteral("[ConfigSync] syncNow → running");

int countLines(const LogCapture& log, const QString& text)
{
    int count = 0;
    for (const QString& line : log.messages())
        count += line.contains(text) ? 1 : 0;
    return count;
}

QTimer* timerOf(ConfigSyncService& service, bool singleShot)
{
    const auto timers = service.findChildren<QTimer*>();
    for (QTimer* timer : timers) {
        if (timer->isSingleShot() == singleShot)
            return timer;
    }
    return nullptr;
}

} // namespace

class TestConfigSyncService : public QObject
{
    Q_OBJECT

private:
    // No sign-in service is set: nothing here reaches a network.
    OrvoAccount::Client m_client { OrvoAccount::ClientConfig() };

private Q_SLOTS:
    void constructedIdleWithTimersStopped();
    void secondSyncNowWhileRunningIsRefused();
    void withoutApiClientNothingRuns();
    void burstOfMutationsGivesOneCycle();
    void stopAutoSyncStopsTheDebounceToo();
};

void TestConfigSyncService::constructedIdleWithTimersStopped()
{
    ConfigSyncService service(nullptr, m_client.api(), nullptr);
    QVERIFY(!service.isSyncing());
    QTimer* autoSync = timerOf(service, false);
    QTimer* debounce = timerOf(service, true);
    QVERIFY(autoSync && debounce);
    QCOMPARE(autoSync->interval(), 300000);
    QCOMPARE(debounce->interval(), 2000);
    QVERIFY(!autoSync->isActive() && !debounce->isActive());
}

void TestConfigSyncService::secondSyncNowWhileRunningIsRefused()
{
    LogCapture log;
    ConfigSyncService service(nullptr, m_client.api(), nullptr);
    QSignalSpy states(&service, &ConfigSyncService::stateChanged);
    service.syncNow();
    service.syncNow();
    QVERIFY(service.isSyncing());
    QCOMPARE(countLines(log, kRunning), 1);
    QCOMPARE(countLines(log, QStringLiteral("[ConfigSync] syncNow skipped — already syncing")), 1);

    // Nothing can be pushed yet: the cycle ends as failed, never as up to date.
    QVERIFY(states.wait(1000));
    QCOMPARE(states.count(), 2);
    QCOMPARE(
        states.at(0).at(0).value<ConfigSyncService::State>(), ConfigSyncService::State::Syncing);
    QCOMPARE(
        states.at(1).at(0).value<ConfigSyncService::State>(), ConfigSyncService::State::Failed);
    QVERIFY(!service.isSyncing());
}

void TestConfigSyncService::withoutApiClientNothingRuns()
{
    LogCapture log;
    ConfigSyncService service(nullptr, nullptr, nullptr);
    QSignalSpy states(&service, &ConfigSyncService::stateChanged);
    service.syncNow();
    QCOMPARE(countLines(log, QStringLiteral("[ConfigSync] syncNow skipped — no api client")), 1);
    QCOMPARE(states.count(), 0);
}

void TestConfigSyncService::burstOfMutationsGivesOneCycle()
{
    LogCapture log;
    ConfigSyncService service(nullptr, m_client.api(), nullptr);
    for (int n = 0; n < 5; ++n) {
        service.syncOnMutation();
        QTest::qWait(300);
    }
    QCOMPARE(countLines(log, kRunning), 0);
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log, kRunning), 1, 3000);
    QTest::qWait(500);
    QCOMPARE(countLines(log, kRunning), 1);
}

void TestConfigSyncService::stopAutoSyncStopsTheDebounceToo()
{
    ConfigSyncService service(nullptr, m_client.api(), nullptr);
    QTimer* autoSync = timerOf(service, false);
    QTimer* debounce = timerOf(service, true);
    service.startAutoSync();
    QVERIFY(autoSync->isActive());

    service.syncOnMutation();
    QVERIFY(debounce->isActive());
    service.stopAutoSync();
    QVERIFY(!autoSync->isActive() && !debounce->isActive());
    service.syncOnMutation();
    QVERIFY(debounce->isActive());
}

QTEST_GUILESS_MAIN(TestConfigSyncService)
#include "tst_configsyncservice.moc"
