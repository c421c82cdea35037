#include "app/AppState.h"
#include "app/SampleData.h"
#include "model/Account.h"
#include "model/Clock.h"
#include "model/Event.h"
#include "storage/AccountRepository.h"
#include "storage/Database.h"
#include "storage/EventRepository.h"
#include "support/MemorySecretStore.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestSampleData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Clock::setFixedNow(QDateTime(QDate(2024, 5, 14), QTime(23, 59, 30), Qt::LocalTime).toUTC());
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("CALENDAR_DATA_DIR", m_dir->path().toUtf8());
        m_secrets = std::make_unique<MemorySecretStore>();
        m_state = std::make_unique<AppState>();
        QVERIFY(m_state->initialize());
    }
    void cleanup()
    {
        m_state.reset();
        m_secrets.reset();
        m_dir.reset();
        Clock::setFixedNow(std::nullopt);
    }

    void loadFillsWhatIsMissing()
    {
        QCOMPARE(SampleData::load(m_state.get()), 30);
        QCOMPARE(SampleData::load(m_state.get()), 0);
        QVERIFY(m_state->accounts()->getById("sample-account")->exclude_from_sync);

        // Offsets come from one reading of today, so the flight spans three days.
        const Event flight = *m_state->events()->getById("sample-event-d2-redeye");
        QCOMPARE(flight.start_time.toLocalTime(), QDateTime(QDate(2024, 5, 16), QTime(21, 30)));
        QCOMPARE(flight.end_time->toLocalTime(), QDateTime(QDate(2024, 5, 18), QTime(6, 15)));
        QVERIFY(flight.raw_icalendar.contains("LOCATION:SFO → NRT\r\n"));
        QVERIFY(flight.raw_icalendar.contains("DTSTART:20240516T193000Z\r\n"));

        QVERIFY(exec("DELETE FROM events WHERE id = 'sample-event-today-run'"));
        QCOMPARE(SampleData::load(m_state.get()), 1);
    }

    void clearRemovesOnlySampleRows()
    {
        QCOMPARE(SampleData::clear(m_state.get()), 0);
        SampleData::load(m_state.get());
        QSignalSpy events(m_state->events(), &EventRepository::eventsChanged);
        QCOMPARE(
            SampleData::clear(m_state.get()), 31); // 18 events, 8 tasks, 4 calendars, the account
        QVERIFY(events.wait());
        QVERIFY(!m_state->accounts()->getById("sample-account"));
        QCOMPARE(count("SELECT count(*) FROM calendars"), 1); // the on-device calendar stays
    }

private:
    bool exec(const QString& sql)
    {
        QSqlQuery query(m_state->database()->db());
        return query.exec(sql);
    }
    int count(const QString& sql)
    {
        QSqlQuery query(m_state->database()->db());
        return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MemorySecretStore> m_secrets;
    std::unique_ptr<AppState> m_state;
};

QTEST_MAIN(TestSampleData)
#include "tst_sampledata.moc"
