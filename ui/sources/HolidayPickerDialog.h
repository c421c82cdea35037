#pragma once

#include <QDialog>
#include <QString>

class AppState;
class QLineEdit;
class QTreeWidget;

// Subscribes with one click to a country's public holidays from the built-in
// catalogue: a read-only feed calendar under the subscriptions account, whose
// first fetch starts at once and outlives the dialog.
class HolidayPickerDialog : public QDialog
{
    Q_OBJECT

public:
    HolidayPickerDialog(AppState* appState, QWidget* parent = nullptr);

    // Refills the tree from the catalogue, narrowed by the search text.
    void rebuildTree();
    // A live calendar already has exactly this URL.
    bool isAlreadySubscribed(const QString& url) const;
    void onItemSubscribe(const QString& url, const QString& name);

private:
    AppState* m_state;
    QLineEdit* m_search;
    QTreeWidget* m_tree;
    QString m_filter;
};
