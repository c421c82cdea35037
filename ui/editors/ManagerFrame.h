#pragma once

#include <QAbstractItemModel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// The frame shared by the filter rule and Calendar Group managers: heading,
// help text, a drag-to-reorder list, the Add, Edit and Delete buttons, a
// separator and Close. List rows carry their record id under Qt::UserRole.
struct ManagerFrame
{
    QListWidget* list = nullptr;
    QPushButton* add = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* remove = nullptr;

    struct Texts
    {
        QString heading;
        QString help;
        QString add;
        QString edit;
        QString remove;
    };

    // Lays the frame out on `dialog` (which must have no layout yet).
    static ManagerFrame build(QDialog* dialog, const Texts& texts);

    // Add, Edit (and a double click on a row) and Delete call their handlers
    // on `dialog`, and a drag that reorders the rows calls `reordered`.
    template<class Dialog>
    void connectActions(Dialog* dialog, void (Dialog::*onAdd)(), void (Dialog::*onEdit)(),
        void (Dialog::*onDelete)(), void (Dialog::*reordered)()) const
    {
        QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, onEdit);
        QObject::connect(list->model(), &QAbstractItemModel::rowsMoved, dialog, reordered);
        QObject::connect(add, &QPushButton::clicked, dialog, onAdd);
        QObject::connect(edit, &QPushButton::clicked, dialog, onEdit);
        QObject::connect(remove, &QPushButton::clicked, dialog, onDelete);
    }

    // Ends a rebuild: the placeholder row when the list is empty, and Edit and
    // Delete enabled exactly when there are records.
    void finishRefresh(const QString& placeholder) const;
    // The ids of the rows, top to bottom, placeholder left out.
    QStringList rowIds() const;
    // The id of the current row; empty without one or on the placeholder.
    QString currentId() const;
};

namespace ManagerWrites {

// A store write of a manager failed: on a later turn of the event loop (never
// inside the drop or check-box handler that wrote), `refresh` shows what is
// stored again and "Could not save the change." is shown over `parent`.
void reportFailure(QWidget* parent, std::function<void()> refresh);

} // namespace ManagerWrites
