// The PDF agenda, read back with Debian's own tools: pdfinfo for the
// document's title, creator, page size and count, pdftotext -layout for what
// the pages say (and that no day heading is left at a page's foot), and
// qpdf --check for the file's structure. The dialog exports what the views
// show and says so, or says that the file could not be written.

#include "model/FilterRule.h"
#include "storage/FilterRuleRepository.h"
#include "ui/common/DialogFixture.h"
#include "ui/common/ModalAnswers.h"
#include "ui/common/SeedRows.h"
#include "ui/window/AgendaPdf.h"
#include "ui/window/PdfExportDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A Wednesday. The dialog's default range and its proposed file name are both expected to start
// from this day.
const QDateTime kNow(QDate(2025, 3, 5), QTime(8, 0), Qt::UTC);

// Gives standard output alone. A program that does not start, or prints nothing, gives an empty
// string, which the comparisons on it then reject.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Picks one value from the "Field: value" lines of pdfinfo. The field goes into the pattern
// unescaped, so it must hold no special characters. The colon keeps "Pages" and "Page size" apart,
// and a missing field gives an empty string.
QString pdfinfo(const QString& path, const QString& field)
{
    const QRegularExpression line(
        QStringLiteral("^%1:\\s+(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(run(QStringLiteral("pdfinfo"), { path })).captured(1).trimmed();
}

// The text of each page, runs of blanks as one (the layout spaces words as
// it sees fit), empty lines dropped.
QList<QStringList> pages(const QString& path)
{
    QList<QStringList> out;
    // pdftotext ends a page with a form feed, so the text splits there, and the empty piece after
    // the last one is skipped.
    const QString text = run(QStringLiteral("pdftotext"), { "-layout", path, "-" });
    for (const QString& page : text.split(u'\f', Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines.append(line.simplified());
        }
        // A page without text is left out. The later comparison with pdfinfo's page count
        // therefore also fails if the renderer leaves a blank page.
        if (!lines.isEmpty())
            out.append(lines);
    }
    return out;
}

// An event in the "home" calendar. With zero minutes the end stays unset, which is how the test
// makes an entry that has a start time alone.
Event timed(const QString& id, const QString& title, const QDateTime& start, int minutes)
{
    Event event;
    event.id = event.uid = id;
    event.calendar_id = QStringLiteral("home");
    event.title = title;
    event.start_time = start;
    if (minutes > 0)
        event.end_time = start.addSecs(minutes * 60);
    return event;
}

// Anchored at both ends, so "Wednesday, Mar 5" matches, while the range line "March 5, 2025 →
// March 14, 2025 · 80 events" and the entry lines do not.
const QRegularExpression kHeading(QStringLiteral(
    "^(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), [A-Z][a-z]{2} \\d+$"));

} // namespace

// The fixture is new for each test, but the output folder lasts for the whole run. The tests
// therefore use different file names in it.
class TestPdfExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void documentAsOtherReadersSeeIt();
    void dialogExportsWhatTheViewsShow();
    void dialogRefusals();

private:
    // Looks the button up by its standard role, so the test can check its caption separately.
    QPushButton* saveButton(PdfExportDialog& dialog) const
    {
        return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
    }

    std::unique_ptr<DialogFixture> m_fixture;
    QTemporaryDir m_out;
};

void TestPdfExport::init()
{
    m_fixture = std::make_unique<DialogFixture>();
    QVERIFY(m_fixture->start(kNow));
    AppState* state = m_fixture->state();
    // Starts from no calendars, then adds the account before the two that refer to it. "other" is
    // added as not visible, and its event must stay out of the export.
    QVERIFY(SeedRows::clearCalendars(state));
    QVERIFY(SeedRows::addAccount(state, "acc", "Server"));
    QVERIFY(SeedRows::addCalendar(state, "home", "Home", "acc"));
    QVERIFY(SeedRows::addCalendar(state, "other", "Other", "acc", false));
}

void TestPdfExport::cleanup()
{
    // Ends the application state before the next init() builds another.
    m_fixture.reset();
}

void TestPdfExport::documentAsOtherReadersSeeIt()
{
    // Ten days of eight entries each: several pages, breaks inside days.
    QList<Event> events;
    // Each day has one all-day entry and seven meetings, so ten days give 8 × 10 = 80, the count
    // expected from the renderer and in the subtitle.
    for (int day = 0; day < 10; ++day) {
        const QDate date = QDate(2025, 3, 5).addDays(day);
        Event allDay = timed(QStringLiteral("a%1").arg(day), QStringLiteral("Holiday %1").arg(day),
            QDateTime(date, QTime(0, 0)), 0);
        allDay.is_all_day = true;
        // The end of an all-day event is exclusive: the midnight after its one day.
        allDay.end_time = allDay.start_time.addDays(1);
        events.append(allDay);
        // Meetings start on the hour from 9:00 to 15:00. Number 0 runs from 9:00 to 9:45 in Room
        // 0. Number 3, at 12:00, has neither end nor room, which gives the line "12:00 PM Meeting
        // 0.3". Even numbers get a room, so both forms of the second line occur.
        for (int n = 0; n < 7; ++n) {
            Event event = timed(QStringLiteral("e%1-%2").arg(day).arg(n),
                QStringLiteral("Meeting %1.%2").arg(day).arg(n), QDateTime(date, QTime(9 + n, 0)),
                n == 3 ? 0 : 45);
            if (n % 2 == 0)
                event.location = QStringLiteral("Room %1").arg(n);
            events.append(event);
        }
    }
    const QString path = m_out.filePath("agenda.pdf");
    // Declared outside the block so that the count outlives the writer.
    std::optional<int> painted;
    {
        // The block destroys the writer, and with it its hold on the file, before other programs
        // read the result.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(QStringLiteral("Team agenda"));
        writer.setCreator(QStringLiteral("Orvessa Calendar"));
        painted = AgendaPdf::renderAgenda(writer, "Team agenda", QDate(2025, 3, 5),
            QDate(2025, 3, 14), events, { { "home", "#ff0000" } }, { { "home", "Home" } });
    }
    QCOMPARE(painted, std::optional<int>(80));

    QCOMPARE(pdfinfo(path, "Title"), QStringLiteral("Team agenda"));
    QCOMPARE(pdfinfo(path, "Creator"), QStringLiteral("Orvessa Calendar"));
    QCOMPARE(pdfinfo(path, "Page size"), QStringLiteral("595 x 842 pts (A4)"));
    const QList<QStringList> text = pages(path);
    // At least three pages are needed for the checks on page breaks to mean something, and the
    // direct indexing below relies on there being a first one.
    QVERIFY(text.size() >= 3);
    QCOMPARE(pdfinfo(path, "Pages"), QString::number(text.size()));
    int exitCode = -1;
    // qpdf exits with 0 when it finds neither errors nor warnings, so a mere warning fails the
    // test too.
    run(QStringLiteral("qpdf"), { "--check", path }, &exitCode);
    QCOMPARE(exitCode, 0);

    // The top of the first page in order: title, range with count, day heading, then two lines per
    // entry. The all-day entry comes before the timed ones. The second line is the calendar name,
    // followed by the room where there is one.
    QCOMPARE(text[0][0], QStringLiteral("Team agenda"));
    QCOMPARE(text[0][1], QStringLiteral("March 5, 2025 → March 14, 2025 · 80 events"));
    QCOMPARE(text[0][2], QStringLiteral("Wednesday, Mar 5"));
    QCOMPARE(text[0][3], QStringLiteral("All-day Holiday 0"));
    QCOMPARE(text[0][4], QStringLiteral("Home"));
    QCOMPARE(text[0][5], QStringLiteral("9:00 AM – 9:45 AM Meeting 0.0"));
    QCOMPARE(text[0][6], QStringLiteral("Home · Room 0"));
    // Joins the pages, because the page on which the noon meeting lands depends on fonts and
    // layout.
    const QStringList all = [&text] {
        QStringList lines;
        for (const QStringList& page : text)
            lines += page;
        return lines;
    }();
    QVERIFY(all.contains(QStringLiteral("12:00 PM Meeting 0.3")));
    int headings = 0;
    // Page 0 begins with the document title, so the check on the first line starts at page 1.
    // There a "Home" line would mean an entry was split between its two lines, and a "Holiday"
    // line that a heading was left behind.
    for (qsizetype p = 0; p < text.size(); ++p) {
        headings += int(std::count_if(text[p].cbegin(), text[p].cend(),
            [](const QString& line) { return kHeading.match(line).hasMatch(); }));
        // No heading is left at the foot of a page, apart from its entry.
        QVERIFY2(!kHeading.match(text[p].last()).hasMatch(), qPrintable(text[p].last()));
        // A page that does not start a day starts with an entry of the day before.
        if (p > 0 && !kHeading.match(text[p].first()).hasMatch())
            QVERIFY2(
                text[p].first().contains(QStringLiteral("Meeting")), qPrintable(text[p].first()));
    }
    // Each day once, also where it runs over a page break.
    QCOMPARE(headings, 10);
}

void TestPdfExport::dialogExportsWhatTheViewsShow()
{
    AppState* state = m_fixture->state();
    // Five weekly dates: February 26, March 5, 12, 19 and 26. The range set below, March 5 to 12,
    // takes in the second and the third, so the series has to be expanded and not judged by its
    // first start.
    QVERIFY(SeedRows::addEvent(state, "weekly", "home", "Weekly sync",
        QDateTime(QDate(2025, 2, 26), QTime(10, 0)), "FREQ=WEEKLY;COUNT=5"));
    QVERIFY(SeedRows::addEvent(
        state, "dentist", "home", "Dentist", QDateTime(QDate(2025, 3, 6), QTime(15, 0))));
    QVERIFY(SeedRows::addEvent(
        state, "secret", "home", "Secret", QDateTime(QDate(2025, 3, 7), QTime(8, 0))));
    QVERIFY(SeedRows::addEvent(
        state, "elsewhere", "other", "Hidden calendar", QDateTime(QDate(2025, 3, 7), QTime(8, 0))));
    // Midnight at the start of March 13 is the first moment after the range, so this event catches
    // an end bound that is one step too wide.
    QVERIFY(SeedRows::addEvent(
        state, "late", "home", "After the range", QDateTime(QDate(2025, 3, 13), QTime(0, 0))));
    // Hides events whose title is exactly "Secret". The event lies in a visible calendar and
    // inside the range, so this rule is the one thing that keeps it out.
    FilterRule rule;
    rule.id = "hide-secret";
    rule.name = "No secrets";
    rule.type = QLatin1String(FilterType::Pattern);
    rule.action = "hide";
    rule.enabled = true;
    rule.conditions = "{\"runtimeType\":\"pattern\",\"titleExact\":[\"Secret\"]}";
    rule.created_at = rule.updated_at = kNow;
    QVERIFY(state->filterRules()->insert(rule));

    PdfExportDialog dialog(state, nullptr);
    // The first edit holds the start and the second the end. The default runs 30 days on from
    // today: March 5 to April 4.
    auto edits = dialog.findChildren<QDateEdit*>();
    QCOMPARE(edits[0]->date(), QDate(2025, 3, 5));
    QCOMPARE(edits[1]->date(), QDate(2025, 4, 4));
    QCOMPARE(dialog.findChild<QLineEdit*>()->text(), QStringLiteral("Orvessa Calendar — Agenda"));
    QCOMPARE(saveButton(dialog)->text(), QStringLiteral("Save PDF…"));
    QVERIFY(saveScreenshots(state->theme(), &dialog, "pdf-export-dialog"));
    edits[1]->setDate(QDate(2025, 3, 12));

    const QString path = m_out.filePath("export.pdf");
    QString proposed;
    // Both answers are set up before the click, since the click opens modal windows that run their
    // own event loop. The proposed name is read before the test selects its own path over it.
    // accept() is protected in QFileDialog, so it is called by name.
    ModalAnswers::onNext<QFileDialog>(&dialog, [&](QFileDialog* files) {
        proposed = files->selectedFiles().value(0);
        files->selectFile(path);
        QMetaObject::invokeMethod(files, "accept");
    });
    auto box = ModalAnswers::answerBox(&dialog, QMessageBox::Ok);
    dialog.show();
    saveButton(dialog)->click();
    QTRY_VERIFY(box->shown);
    // The date in the proposed name is the start of the range.
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Orvessa-Agenda-2025-03-05.pdf"));
    QCOMPARE(box->title, QStringLiteral("Exported"));
    // Two weekly occurrences (the series began before the range) and the dentist.
    QCOMPARE(box->text, QStringLiteral("Wrote 3 event(s) to %1.").arg(path));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // value(0) gives an empty list if nothing was written, so the comparison fails without a
    // crash. The first two lines, title and range, are skipped. March 7 to 11 hold no entries to
    // show and get no heading.
    const QStringList lines = pages(path).value(0);
    QCOMPARE(lines.mid(2),
        (QStringList { "Wednesday, Mar 5", "10:00 AM – 11:00 AM Weekly sync", "Home",
            "Thursday, Mar 6", "3:00 PM – 4:00 PM Dentist", "Home", "Wednesday, Mar 12",
            "10:00 AM – 11:00 AM Weekly sync", "Home" }));
}

void TestPdfExport::dialogRefusals()
{
    PdfExportDialog dialog(m_fixture->state(), nullptr);
    dialog.show();
    auto edits = dialog.findChildren<QDateEdit*>();
    // One day before the start, the smallest invalid range. No answer for a file dialog is set up,
    // because the refusal has to come before a path is asked for.
    edits[1]->setDate(edits[0]->date().addDays(-1));
    auto box = ModalAnswers::answerBox(&dialog, QMessageBox::Ok);
    saveButton(dialog)->click();
    QTRY_VERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Range invalid"));
    QCOMPARE(box->text, QStringLiteral("The end date is before the start date."));
    // A refusal leaves the dialog open, which lets the second half go on with the same one.
    QVERIFY(dialog.isVisible());

    // A place that cannot be written: said so, and the dialog stays for another.
    edits[1]->setDate(edits[0]->date());
    const QString path = m_out.filePath("no-such-folder/agenda.pdf");
    // The parent folder does not exist, so the file cannot be created. The range is now a single
    // day, start and end equal, and must be accepted for the test to get as far as this dialog.
    ModalAnswers::onNext<QFileDialog>(&dialog, [&](QFileDialog* files) {
        files->selectFile(path);
        QMetaObject::invokeMethod(files, "accept");
    });
    // A new answer is needed for the second box: the first one already counts as shown, and the
    // wait below would end at once.
    box = ModalAnswers::answerBox(&dialog, QMessageBox::Ok);
    saveButton(dialog)->click();
    QTRY_VERIFY(box->shown);
    QVERIFY2(box->text.startsWith(QStringLiteral("Could not write "))
            && box->text.endsWith(QStringLiteral("no-such-folder/agenda.pdf.")),
        qPrintable(box->text));
    QVERIFY(dialog.isVisible());
    // A failed export must leave no file behind.
    QVERIFY(!QFileInfo::exists(path));
}

// Supplies main() with an application object. The moc output is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"
