#include "storage/EventRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/window/IcsImportChooser.h"
#include "ui/window/MainWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC);

QString calendarText(const QString& events)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Hand written//EN\r\n")
        + events + QStringLiteral("END:VCALENDAR\r\n");
}

QString vevent(const QString& uid, const QString& start, const QString& extra = {})
{
    return QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:%1\r\n"
                          "%2\r\nDURATION:PT1H\r\n%3END:VEVENT\r\n")
        .arg(uid, start, extra);
}

QString alarms(int count, bool identical)
{
    QString text;
    for (int n = 0; n < count; ++n) {
        text += QStringLiteral("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Bell\r\n"
                               "TRIGGER:-PT%1M\r\nEND:VALARM\r\n")
                    .arg(identical ? 10 : n + 1);
    }
    return text;
}

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

// Hostile files through the import the program runs for a dropped file, a
// file chooser or "--ics": each ends with a clear message or a correct
// import, and the events already stored stay as they were.
class TestImportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostileFiles_data();
    void hostileFiles();

private:
    QTemporaryDir m_files;
};

void TestImportFiles::hostileFiles_data()
{
    QTest::addColumn<QString>("kind"); // how the file is made
    QTest::addColumn<QString>("text"); // its content, for the written ones
    QTest::addColumn<QString>("boxTitle"); // empty: the chooser opens and the events import
    QTest::addColumn<int>("imported");
    // The start of the first event as an instant, when it is checked.
    QTest::addColumn<QDateTime>("start");
    // The most alarm rows the import may store: alike alarms count once, and
    // a component keeps 100 at most.
    QTest::addColumn<int>("alarmRows");

    const QDateTime none;
    QTest::newRow("an alarm bomb on a daily series")
        << "file"
        << calendarText(vevent("bomb", "DTSTART:20250303T100000Z",
               QStringLiteral("RRULE:FREQ=DAILY\r\n") + alarms(2000, false)))
        << QString() << 1 << QDateTime(QDate(2025, 3, 3), QTime(10, 0), Qt::UTC) << 100;
    QTest::newRow("10,000 alarms")
        << "file" << calendarText(vevent("many", "DTSTART:20250303T100000Z", alarms(10000, true)))
        << QString() << 1 << none << 1;
    // Neither names a zone: both are read as local time, and nothing is opened.
    QTest::newRow("a path as TZID")
        << "file"
        << calendarText(vevent("path", "DTSTART;TZID=../../../../etc/passwd:20250310T090000"))
        << QString() << 1 << QDateTime(QDate(2025, 3, 10), QTime(9, 0), Qt::LocalTime) << 0;
    QTest::newRow("a FIFO as TZID")
        << "file" << calendarText(vevent("fifo", "DTSTART;TZID=FIFOPATH:20250310T090000"))
        << QString() << 1 << QDateTime(QDate(2025, 3, 10), QTime(9, 0), Qt::LocalTime) << 0;
    // 02:30 does not exist in Berlin that night: the offset before the gap holds.
    QTest::newRow("a start in a clock change's gap")
        << "file" << calendarText(vevent("gap", "DTSTART;TZID=Europe/Berlin:20250330T023000"))
        << QString() << 1 << QDateTime(QDate(2025, 3, 30), QTime(1, 30), Qt::UTC) << 0;
    QTest::newRow("a link to /dev/zero")
        << "link to /dev/zero" << QString() << "Not a file" << 0 << none << 0;
    QTest::newRow("a FIFO") << "fifo" << QString() << "Not a file" << 0 << none << 0;
    QTest::newRow("a 150 MB file") << "150 MB" << QString() << "File too large" << 0 << none << 0;
    QTest::newRow("a missing file")
        << "missing" << QString() << "Couldn't open file" << 0 << none << 0;
}

void TestImportFiles::hostileFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, boxTitle);
    QFETCH(int, imported);
    QFETCH(QDateTime, start);
    QFETCH(int, alarmRows);

    const QString path = m_files.filePath(
        QString::fromLatin1(QTest::currentDataTag()).replace(u'/', u'-') + ".ics");
    const QString fifo = m_files.filePath(QStringLiteral("zone-fifo"));
    if (!QFileInfo::exists(fifo))
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    if (kind == "file") {
        // The FIFO is named by the way up from the zone folder.
        QVERIFY(writeFile(path, text.replace("FIFOPATH", "../../../.." + fifo)));
    } else if (kind == "link to /dev/zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == "150 MB") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(calendarText(vevent("big", "DTSTART:20250303T100000Z")).toUtf8()) > 0);
        QVERIFY(file.resize(150 * 1024 * 1024));
    }

    DialogFixture fixture;
    QVERIFY(fixture.start(kNow));
    QVERIFY(fixture.sql("INSERT INTO events (id, calendar_id, uid, title, start_time, end_time, "
                        "raw_icalendar) VALUES ('kept', 'orvessa-personal-default', 'kept', "
                        "'Kept', '2025-03-04T08:00:00Z', '2025-03-04T09:00:00Z', 'x'); SELECT 1;")
        == "1");
    const QString kept = fixture.sql("SELECT * FROM events WHERE id = 'kept';");
    MainWindow window(fixture.state());

    std::shared_ptr<ModalAnswers::Box> box;
    bool chooserShown = false;
    if (boxTitle.isEmpty()) {
        ModalAnswers::onNext<IcsImportChooser>(&window, [&chooserShown](IcsImportChooser* chooser) {
            chooserShown = true;
            chooser->accept();
        });
    } else {
        box = ModalAnswers::answerBox(&window, QMessageBox::Ok);
    }
    window.importIcsFromCommand(path);

    if (boxTitle.isEmpty()) {
        QVERIFY(chooserShown);
    } else {
        QVERIFY(box->shown);
        QCOMPARE(box->title, boxTitle);
        QCOMPARE(box->icon, QMessageBox::Warning);
        QVERIFY2(box->text.contains(QFileInfo(path).fileName()), qPrintable(box->text));
    }
    QCOMPARE(fixture.sql("SELECT COUNT(*) FROM events WHERE id != 'kept';").toInt(), imported);
    if (start.isValid()) {
        const QString stored = fixture.sql("SELECT start_time FROM events WHERE id != 'kept';");
        QCOMPARE(QDateTime::fromString(stored, Qt::ISODate).toUTC(), start.toUTC());
    }
    QVERIFY(fixture.sql("SELECT COUNT(*) FROM reminders;").toInt() <= alarmRows);
    QCOMPARE(fixture.sql("SELECT * FROM events WHERE id = 'kept';"), kept);
    QCOMPARE(fixture.sql("PRAGMA integrity_check;"), QStringLiteral("ok"));
}

QTEST_MAIN(TestImportFiles)
#include "tst_importfiles.moc"
