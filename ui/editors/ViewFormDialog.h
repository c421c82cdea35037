#pragma once

#include "model/ViewDef.h"

#include <QDialog>
#include <QString>

#include <optional>

class AppState;
class QLineEdit;
class QListWidget;
class QPushButton;

// Creates or edits a Calendar Group: its name, accent colour and calendars
// (none ticked means every visible calendar). Stores the group itself on OK;
// exec() returns Accepted only after the group was stored.
class ViewFormDialog : public QDialog
{
    Q_OBJECT

public:
    // A new group.
    ViewFormDialog(AppState* state, QWidget* parent);
    // Edits a copy of `view`; the built-in group keeps its name and members.
    ViewFormDialog(AppState* state, const ViewDef& view, QWidget* parent);

    // The id of the group this dialog stored; empty until a save succeeded.
    QString resultViewId() const { return m_resultId; }

private:
    void buildLayout();
    void populateCalendars();
    void prefillFromExisting();
    void pickColor();
    void updateColorSwatch();
    void onAccept();

    AppState* m_state;
    std::optional<ViewDef> m_view;
    QLineEdit* m_name = nullptr;
    QPushButton* m_accent = nullptr;
    QListWidget* m_calendars = nullptr;
    QString m_accentText;
    QString m_resultId;
};
