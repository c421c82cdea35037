/*
 * Shows the stored groups as rows and turns button clicks, double clicks and drags into writes to
 * the group store. ManagerFrame builds the widgets and calls the handlers here. A successful write
 * does not touch the list itself: the store's change signal brings refresh() round later. A failed
 * reorder or delete goes to ManagerWrites::reportFailure, which reloads the rows and then warns.
 */
#include "ui/editors/ManageViewsDialog.h"

#include "app/AppState.h"
#include "model/ShownText.h"
#include "model/ViewDef.h"
#include "storage/ViewRepository.h"
#include "theme/Theme.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/ViewFormDialog.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 480;
const QString kAllCalendars = QString::fromLatin1(ViewDefaults::AllCalendarsId);

} // namespace

ManageViewsDialog::ManageViewsDialog(AppState* state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Manage Calendar Groups"));
    setModal(true);
    buildLayout();
    refresh();
}

void ManageViewsDialog::buildLayout()
{
    m_frame = ManagerFrame::build(this,
        { tr("Calendar Groups"),
            tr("Drag a row to change the order groups appear in the picker. Use Edit to change "
               "which calendars a group includes, or Delete to remove a group."),
            tr("Add group…"), tr("Edit…"), tr("Delete") });
    DialogSize::resizeToFit(this, kWidth, kHeight);

    m_frame.connectActions(this, &ManageViewsDialog::onAdd, &ManageViewsDialog::onEdit,
        &ManageViewsDialog::onDelete, &ManageViewsDialog::onRowsRearranged);
    // Queued, so a change signalled while a drop is still being handled cannot clear the list
    // underneath it.
    connect(m_state->views(), &ViewRepository::viewsChanged, this, &ManageViewsDialog::refresh,
        Qt::QueuedConnection);
}

void ManageViewsDialog::refresh()
{
    // Silences the list widget's own signals during the rebuild. Its model still signals, but
    // clearing and appending raise no rowsMoved, so a rebuild never writes an order back.
    const QSignalBlocker blocker(m_frame.list);
    m_frame.list->clear();
    for (const ViewDef& view : m_state->views()->getAll()) {
        auto* item = new QListWidgetItem(view.name);
        if (!view.color.isEmpty())
            item->setIcon(Theme::calendarDotIcon(view.color));
        item->setData(Qt::UserRole, view.id);
        // Other rows can still be dropped above this one, so its place in the order is not fixed.
        if (view.id == kAllCalendars)
            item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
        m_frame.list->addItem(item);
    }
    m_frame.finishRefresh(tr("(no groups yet)"));
}

void ManageViewsDialog::onRowsRearranged()
{
    const QStringList ids = m_frame.rowIds();
    if (!ids.isEmpty() && !m_state->views()->reorder(ids))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}

void ManageViewsDialog::onAdd()
{
    ViewFormDialog dialog(m_state, this);
    dialog.exec();
}

void ManageViewsDialog::onEdit()
{
    const QString id = m_frame.currentId();
    if (id.isEmpty())
        return;
    // Read again from the store, because the reload is queued and a row may outlive its group for
    // a moment.
    const std::optional<ViewDef> view = m_state->views()->getById(id);
    if (!view || view->deleted_at)
        return;
    ViewFormDialog dialog(m_state, *view, this);
    dialog.exec();
}

void ManageViewsDialog::onDelete()
{
    const QString id = m_frame.currentId();
    if (id.isEmpty())
        return;
    // Compared by id, since the group can be renamed.
    if (id == kAllCalendars) {
        QMessageBox::information(this, tr("Built-in group"),
            tr("\"All Calendars\" is the fallback group. It can be renamed but not deleted."),
            QMessageBox::Ok);
        return;
    }
    ViewRepository* views = m_state->views();
    const std::optional<ViewDef> view = views->getById(id);
    if (!view || view->deleted_at)
        return;
    if (!PlainMessage::ask(this, tr("Delete group?"),
            tr("Delete \"%1\"? You can recreate it later.").arg(ShownText::cut(view->name))))
        return;
    if (!views->softDelete(id)) {
        ManagerWrites::reportFailure(this, [this] { refresh(); });
        return;
    }
    // Reached after a successful delete only, so the active group never moves away from one that
    // is still stored.
    if (m_state->activeViewId() == id)
        m_state->setActiveViewId(kAllCalendars);
}
