#pragma once

#include "model/EventTemplate.h"

#include <QDialog>

#include <optional>

class AppState;
class QListWidget;

// Lists the event templates and adds, edits (in the template editor) and
// deletes them through the template store. The list is rebuilt from the
// store's change signal on a later turn of the event loop.
class ManageTemplatesDialog : public QDialog
{
    Q_OBJECT

public:
    ManageTemplatesDialog(AppState* appState, QWidget* parent);

private:
    void refresh();
    void addTemplate();
    void editSelected();
    void deleteSelected();
    // The live template of the current row; nothing without one.
    std::optional<EventTemplate> selectedTemplate() const;

    AppState* m_appState;
    QListWidget* m_list;
};
