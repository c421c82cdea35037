/*
 * Shows the stored filter rules as a list that can be ticked and reordered, and turns each user
 * action into a write to the rule store. Every row carries its rule's id, and ticking, editing and
 * deleting read the rule again by that id before they act. The store's change signal leads back to
 * refresh(), which rebuilds all rows. When a write fails, refresh() is handed to the failure
 * report so that the list can return to what is stored.
 */
#include "ui/editors/ManageFiltersDialog.h"

#include "app/AppState.h"
#include "model/FilterRule.h"
#include "model/ShownText.h"
#include "storage/FilterRuleRepository.h"
#include "ui/common/DialogSize.h"
#include "ui/common/PlainMessage.h"
#include "ui/editors/FilterFormDialog.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 500;

// A type not known here is shown as stored, so its rule still gets a readable row; actionLabel()
// does the same.
QString typeLabel(const QString& type)
{
    if (type == QLatin1String(FilterType::Pattern))
        return ManageFiltersDialog::tr("Pattern");
    if (type == QLatin1String(FilterType::Time))
        return ManageFiltersDialog::tr("Time");
    if (type == QLatin1String(FilterType::Specific))
        return ManageFiltersDialog::tr("Specific");
    if (type == QLatin1String(FilterType::AllDay))
        return ManageFiltersDialog::tr("All-day");
    return type;
}

QString actionLabel(const QString& action)
{
    if (action == QLatin1String(FilterAction::Hide))
        return ManageFiltersDialog::tr("Hide");
    if (action == QLatin1String(FilterAction::Dim))
        return ManageFiltersDialog::tr("Dim");
    return action;
}

} // namespace

ManageFiltersDialog::ManageFiltersDialog(AppState* state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(tr("Manage Filters"));
    setModal(true);
    // The order matters: refresh() fills the list that buildLayout() creates.
    buildLayout();
    refresh();
}

void ManageFiltersDialog::buildLayout()
{
    m_frame = ManagerFrame::build(this,
        { tr("Filters"),
            tr("Toggle the checkbox to enable / disable a filter. Drag a row to change priority "
               "(top of the list applies first). Use Edit to change conditions or Delete to "
               "remove it."),
            tr("Add filter…"), tr("Edit…"), tr("Delete") });
    DialogSize::resizeToFit(this, kWidth, kHeight);

    m_frame.connectActions(this, &ManageFiltersDialog::onAdd, &ManageFiltersDialog::onEdit,
        &ManageFiltersDialog::onDelete, &ManageFiltersDialog::onRowsRearranged);
    connect(m_frame.list, &QListWidget::itemChanged, this, &ManageFiltersDialog::onItemChanged);
    // Queued, because refresh() deletes all rows. Run directly from a write in onItemChanged(), it
    // would delete the item whose change the list is still reporting.
    connect(m_state->filterRules(), &FilterRuleRepository::filterRulesChanged, this,
        &ManageFiltersDialog::refresh, Qt::QueuedConnection);
}

void ManageFiltersDialog::refresh()
{
    // Keeps the refill silent, so that rows set up by code are not taken for the user's ticks in
    // onItemChanged().
    const QSignalBlocker blocker(m_frame.list);
    m_frame.list->clear();
    for (const FilterRule& rule : m_state->filterRules()->getAll()) {
        // All three values go into one arg() call, so a rule named "Top %2" keeps its name as
        // typed.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1   ·   %2 → %3")
                .arg(rule.name, typeLabel(rule.type), actionLabel(rule.action)));
        item->setData(Qt::UserRole, rule.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(rule.enabled ? Qt::Checked : Qt::Unchecked);
        m_frame.list->addItem(item);
    }
    m_frame.finishRefresh(tr("(no filters yet)"));
}

void ManageFiltersDialog::onItemChanged(QListWidgetItem* item)
{
    const QString id = item ? item->data(Qt::UserRole).toString() : QString();
    // A row without an id stands for no rule, so there is nothing to write.
    if (id.isEmpty())
        return;
    const bool ticked = item->checkState() == Qt::Checked;
    FilterRuleRepository* rules = m_state->filterRules();
    const std::optional<FilterRule> rule = rules->getById(id);
    // The list reports any change of an item, not just a new tick. When the stored state already
    // equals the box, a write would change nothing.
    if (!rule || rule->deleted_at || rule->enabled == ticked)
        return;
    if (!rules->setEnabled(id, ticked))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}

void ManageFiltersDialog::onRowsRearranged()
{
    const QStringList ids = m_frame.rowIds();
    // The whole order is written at once, from the top row down.
    if (!ids.isEmpty() && !m_state->filterRules()->reorder(ids))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}

void ManageFiltersDialog::onAdd()
{
    FilterFormDialog dialog(m_state, this);
    // The result of exec() is not needed: the form stores the rule itself, and the list follows
    // the store's signal.
    dialog.exec();
}

void ManageFiltersDialog::onEdit()
{
    const QString id = m_frame.currentId();
    if (id.isEmpty())
        return;
    const std::optional<FilterRule> rule = m_state->filterRules()->getById(id);
    // The row may be older than the store, since refreshes are queued; a rule deleted meanwhile is
    // not opened.
    if (!rule || rule->deleted_at)
        return;
    FilterFormDialog dialog(m_state, *rule, this);
    dialog.exec();
}

void ManageFiltersDialog::onDelete()
{
    const QString id = m_frame.currentId();
    if (id.isEmpty())
        return;
    FilterRuleRepository* rules = m_state->filterRules();
    const std::optional<FilterRule> rule = rules->getById(id);
    if (!rule || rule->deleted_at)
        return;
    // The rule is read before the question because its name appears in it.
    const bool yes = PlainMessage::ask(this, tr("Delete filter?"),
        tr("Delete \"%1\"? You can recreate it later.").arg(ShownText::cut(rule->name)));
    if (yes && !rules->softDelete(id))
        ManagerWrites::reportFailure(this, [this] { refresh(); });
}
