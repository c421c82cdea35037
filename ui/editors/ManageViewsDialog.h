#pragma once

#include "ui/editors/ManagerFrame.h"

#include <QDialog>

class AppState;

// Lists the Calendar Groups in the order the group picker offers them: drag
// to reorder, add, edit and delete; the built-in "All Calendars" group can be
// neither dragged nor deleted. Writes only through the group store and
// rebuilds its list from the store's change signal, on a later turn of the
// event loop.
class ManageViewsDialog : public QDialog
{
    Q_OBJECT

public:
    ManageViewsDialog(AppState* state, QWidget* parent);

private:
    void buildLayout();
    void refresh();
    void onAdd();
    void onEdit();
    void onDelete();
    void onRowsRearranged();

    AppState* m_state;
    ManagerFrame m_frame;
};
