/*
 * Lists the stored event templates and lets the user add, edit or delete them. The editor dialog
 * only returns a template; writing it to the store is done here, after the editor was accepted.
 * Edit and delete both go through selectedTemplate(), which reads the stored template by the id
 * kept in the row. Changes come back through the store's signal to refresh(), which builds the
 * list anew. Without a state or template store the list stays empty and the actions do nothing.
 */
#include "ui/editors/ManageTemplatesDialog.h"

#include "app/AppState.h"
#include "model/EventTemplate.h"
#include "model/ShownText.h"
#include "storage/TemplateRepository.h"
#include "theme/Theme.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PaletteFollower.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/ManagerFrame.h"
#include "ui/editors/TemplateEditorDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 480;
constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kNewTemplateReminder = 15;

} // namespace

ManageTemplatesDialog::ManageTemplatesDialog(AppState* appState, QWidget* parent)
    : QDialog(parent), m_appState(appState)
{
    setWindowTitle(tr("Event Templates"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kSpacing);
    auto* help
        = new QLabel(tr("Templates pre-fill the new-event form. Double-click to edit."), this);
    help->setWordWrap(true);
    // The colour is set in a callback so that it can be applied again when the palette changes;
    // the label itself is the object it is attached to.
    PaletteFollower::attach(help, [help] {
        help->setStyleSheet(
            QStringLiteral("color: %1;").arg(Theme::textMuted().name(QColor::HexRgb)));
    });
    layout->addWidget(help);

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click makes its row the current one first, so it can share the slot of the Edit
    // button.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ManageTemplatesDialog::editSelected);
    layout->addWidget(m_list, 1);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* add = new QPushButton(tr("Add…"), this);
    auto* edit = new QPushButton(tr("Edit…"), this);
    auto* remove = new QPushButton(tr("Delete"), this);
    connect(add, &QPushButton::clicked, this, &ManageTemplatesDialog::addTemplate);
    connect(edit, &QPushButton::clicked, this, &ManageTemplatesDialog::editSelected);
    connect(remove, &QPushButton::clicked, this, &ManageTemplatesDialog::deleteSelected);
    row->addWidget(add);
    row->addWidget(edit);
    row->addWidget(remove);
    row->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    row->addWidget(buttons);
    layout->addLayout(row);

    if (m_appState && m_appState->templates()) {
        // Queued, so the list is rebuilt only after the slot that wrote to the store has returned
        // to the event loop.
        connect(m_appState->templates(), &TemplateRepository::templatesChanged, this,
            &ManageTemplatesDialog::refresh, Qt::QueuedConnection);
    }
    refresh();
    DialogSize::resizeToFit(this, kWidth, kHeight);
}

void ManageTemplatesDialog::refresh()
{
    // Clearing comes before the check, so a missing store leaves an empty list and no stale rows.
    m_list->clear();
    if (!m_appState || !m_appState->templates())
        return;
    for (const EventTemplate& tmpl : m_appState->templates()->getAll()) {
        // A template named "Standup" without a title reads "Standup: (no title)". Both values go
        // into one arg() call, so a percent sign with a digit in the name stays as typed.
        auto* item = new QListWidgetItem(QStringLiteral("%1: %2").arg(
            tmpl.name, tmpl.title.isEmpty() ? tr("(no title)") : tmpl.title));
        if (!tmpl.color.isEmpty())
            item->setIcon(Theme::calendarDotIcon(tmpl.color));
        item->setData(Qt::UserRole, tmpl.id);
        m_list->addItem(item);
    }
}

// Gives nothing when no row is current, when there is no store, or when the store finds no
// template for the row's id. A value therefore also tells the callers that m_appState and its
// store exist, and they use them without another check.
std::optional<EventTemplate> ManageTemplatesDialog::selectedTemplate() const
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !m_appState || !m_appState->templates())
        return std::nullopt;
    return m_appState->templates()->getById(item->data(Qt::UserRole).toString());
}

void ManageTemplatesDialog::addTemplate()
{
    if (!m_appState || !m_appState->templates())
        return;
    EventTemplate tmpl;
    // A new template opens in the editor with one reminder already filled in.
    tmpl.reminders = { kNewTemplateReminder };
    TemplateEditorDialog editor(m_appState, tmpl, this);
    // Leaving the editor without accepting it drops the template; nothing has been stored up to
    // here.
    if (editor.exec() != QDialog::Accepted)
        return;
    if (!m_appState->templates()->insert(editor.templateValue()))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}

void ManageTemplatesDialog::editSelected()
{
    const std::optional<EventTemplate> tmpl = selectedTemplate();
    if (!tmpl)
        return;
    // The editor starts from the template as just read from the store, not from the text in the
    // row, which holds only its name and title.
    TemplateEditorDialog editor(m_appState, *tmpl, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    if (!m_appState->templates()->update(editor.templateValue()))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}

void ManageTemplatesDialog::deleteSelected()
{
    const std::optional<EventTemplate> tmpl = selectedTemplate();
    if (!tmpl)
        return;
    // The template is read before the question, which shows its name, and the same copy supplies
    // the id for the deletion.
    const bool yes = PlainMessage::ask(this, tr("Delete template?"),
        tr("Delete the template \"%1\"? Events already created from it are unaffected.")
            .arg(ShownText::cut(tmpl->name)));
    // After a failed write the report is given refresh() to call, because a write that changed
    // nothing may send no change signal.
    if (yes && !m_appState->templates()->softDelete(tmpl->id))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}
