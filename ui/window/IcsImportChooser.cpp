/*
 * Asks in one modal dialog how an iCalendar file is to be imported: the prompt gives the event
 * count and file name, the combo box offers the calendars, and after acceptance the caller reads
 * the chosen id straight from that box.
 */
#include "ui/window/IcsImportChooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 480;
constexpr int kMargin = 16;
constexpr int kSpacing = 12;

} // namespace

IcsImportChooser::IcsImportChooser(const QList<CalendarChoice::Entry>& calendars,
    const QString& preferredId, int eventCount, const QString& fileName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Import events"));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    // Both values go in through one arg call, so a percent sign with a digit in the file name is
    // not taken for a place marker.
    auto* prompt = new QLabel(eventCount == 1
            ? tr("Import 1 event from \"%1\" into:").arg(fileName)
            : tr("Import %1 events from \"%2\" into:").arg(QString::number(eventCount), fileName),
        this);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    m_calendars = new QComboBox(this);
    CalendarChoice::fill(m_calendars, calendars, preferredId);
    prompt->setBuddy(m_calendars);
    layout->addWidget(m_calendars);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Import"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString IcsImportChooser::chosenCalendarId() const
{
    // The id is the current item's data, which the filling has to provide; with no current item
    // the result is an empty string.
    return m_calendars->currentData().toString();
}
