/*
 * Asks for the target of an import: the prompt names the file and its event count, and a combo box
 * lists the calendars in the order given. Each item carries its calendar's id as hidden data
 * behind the label, so equal labels still lead to different calendars. The caller runs the dialog
 * and reads chosenCalendarId() once it was accepted.
 */
#include "ui/ImportEventsDialog.h"

#include "theme/Theme.h"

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

ImportEventsDialog::ImportEventsDialog(const QList<std::pair<Calendar, QString>>& calendars,
    const QString& preselectedId, int eventCount, const QString& fileName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Import events"));
    setMinimumWidth(kMinimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);

    auto* prompt = new QLabel(eventCount == 1
            ? tr("Import 1 event from \"%1\" into:").arg(fileName)
            : tr("Import %n events from \"%1\" into:", nullptr, eventCount).arg(fileName),
        this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    m_calendars = new QComboBox(this);
    for (const auto& [calendar, label] : calendars)
        m_calendars->addItem(Theme::calendarDotIcon(calendar.color), label, calendar.id);
    // findData() gives -1 for an id that is not listed; the first item, current since it was
    // added, then stays chosen.
    const int preselected = m_calendars->findData(preselectedId);
    if (preselected >= 0)
        m_calendars->setCurrentIndex(preselected);
    layout->addWidget(m_calendars);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Import"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString ImportEventsDialog::chosenCalendarId() const
{
    // With no items the current data is an invalid QVariant, which reads as an empty id.
    return m_calendars->currentData().toString();
}
