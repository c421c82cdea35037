/*
 * Collects a title and a date range, then writes the agenda for those days to an A4 PDF. The
 * constructor only builds the form; onAccept does the work: it checks the range, asks for a path,
 * gathers the events and the calendar lookups, renders them and reports the outcome. accept() runs
 * only after a complete write, so an invalid range, a cancelled file chooser or a failed write
 * returns the user to the form with its fields unchanged.
 */
#include "ui/window/PdfExportDialog.h"

#include "app/AppState.h"
#include "model/Calendar.h"
#include "model/Clock.h"
#include "model/ShownText.h"
#include "storage/CalendarRepository.h"
#include "theme/Theme.h"
#include "ui/common/PlainMessage.h"
#include "ui/window/AgendaPdf.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 440;
constexpr int kDefaultDays = 30;
constexpr int kNoteMinPt = 8;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QDateEdit* dateEdit(AppState* state, QDate date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(kDateFormat);
    Theme::applyCalendarLocale(edit, state->firstDayOfWeek());
    return edit;
}

} // namespace

PdfExportDialog::PdfExportDialog(AppState* appState, QWidget* parent)
    : QDialog(parent), m_appState(appState)
{
    setWindowTitle(tr("Export Agenda PDF"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    m_titleEdit = new QLineEdit(tr("Orvessa Calendar — Agenda"), this);
    const QDate today = Clock::today();
    m_fromEdit = dateEdit(appState, today, this);
    // The form opens on today and the day 30 days later, for example 1 March to 31 March.
    m_toEdit = dateEdit(appState, today.addDays(kDefaultDays), this);
    form->addRow(tr("&Title:"), m_titleEdit);
    form->addRow(tr("&From:"), m_fromEdit);
    form->addRow(tr("T&o:"), m_toEdit);
    layout->addLayout(form);
    layout->addSpacing(6);

    auto* note = new QLabel(tr("Events use the active View's calendars, filtered through your "
                               "current filter rules — the PDF mirrors what's on screen."),
        this);
    note->setWordWrap(true);
    QFont noteFont = note->font();
    // One point smaller than the label's font, but never under 8: 10 pt gives 9 and 8 pt stays 8.
    // A font sized in pixels reports -1 here and also ends up at 8.
    noteFont.setPointSize(std::max(kNoteMinPt, noteFont.pointSize() - 1));
    note->setFont(noteFont);
    layout->addWidget(note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(tr("Save PDF…"));
    // Save goes to onAccept, not straight to accept(), so the form can stay open when the export
    // does not go through.
    connect(buttons, &QDialogButtonBox::accepted, this, &PdfExportDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    resize(kWidth, sizeHint().height());
}

void PdfExportDialog::onAccept()
{
    const QDate from = m_fromEdit->date();
    const QDate to = m_toEdit->date();
    // Equal dates pass, so a single day can be exported.
    if (to < from) {
        QMessageBox::warning(this, tr("Range invalid"),
            tr("The end date is before the start date."), QMessageBox::Ok);
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Agenda PDF"),
        QStringLiteral("Orvessa-Agenda-%1.pdf").arg(from.toString(Qt::ISODate)),
        tr("PDF Documents (*.pdf)"));
    if (path.isEmpty())
        return;

    const QList<Event> events = AgendaPdf::agendaEvents(m_appState, from, to);
    QHash<QString, QString> colours;
    QHash<QString, QString> names;
    for (const Calendar& calendar : m_appState->calendars()->getAll()) {
        colours.insert(calendar.id, calendar.color);
        names.insert(calendar.id, calendar.name);
    }
    // Written aside and put in place whole, so a failed write leaves any
    // earlier file of that name as it was.
    QSaveFile file(path);
    // Empty means that no file was written, whether opening, rendering or committing failed. Zero
    // is a valid count and takes the success path.
    std::optional<int> written;
    if (file.open(QIODevice::WriteOnly)) {
        // The writer lives only inside this block, so it is gone before commit() closes the file
        // it writes to.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setTitle(m_titleEdit->text());
        writer.setCreator(QStringLiteral("Orvessa Calendar"));
        written = AgendaPdf::renderAgenda(
            writer, m_titleEdit->text(), from, to, events, colours, names);
    }
    // commit() is tried only after a successful render. Otherwise QSaveFile drops its temporary
    // file when it goes out of scope.
    if (written && !file.commit())
        written.reset();
    if (!written) {
        // The dialog stays open, so another place can be chosen.
        PlainMessage::show(
            this, QMessageBox::Warning, tr("Export failed"), tr("Could not write %1.").arg(path));
        return;
    }
    PlainMessage::show(this, QMessageBox::Information, tr("Exported"),
        tr("Wrote %n event(s) to %1.", nullptr, *written).arg(path));
    accept();
}
