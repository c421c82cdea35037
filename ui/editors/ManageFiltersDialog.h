#pragma once

#include "ui/editors/ManagerFrame.h"

#include <QDialog>

class AppState;
class QListWidgetItem;

// Lists every filter rule: tick to enable, drag to set the priority (the top
// row applies first), add, edit and delete. Writes only through the rule
// store and rebuilds its list from the store's change signal, on a later turn
// of the event loop.
class ManageFiltersDialog : public QDialog
{
    Q_OBJECT

public:
    ManageFiltersDialog(AppState* state, QWidget* parent);

private:
    void buildLayout();
    void refresh();
    void onAdd();
    void onEdit();
    void onDelete();
    void onRowsRearranged();
    void onItemChanged(QListWidgetItem* item);

    AppState* m_state;
    ManagerFrame m_frame;
};
