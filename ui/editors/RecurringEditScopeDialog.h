#pragma once

#include "storage/RecurringEditScope.h"

#include <QDialog>

class QVBoxLayout;

// Asks how far a change to one occurrence of a recurring event reaches. It
// stores nothing and knows no events: one click becomes a Scope.
class RecurringEditScopeDialog : public QDialog
{
    Q_OBJECT

public:
    using Scope = RecurringEditScope;

    // `title` is the title of the event being changed.
    explicit RecurringEditScopeDialog(const QString& title, QWidget* parent = nullptr);

    // The scope of the button pressed; None when the dialog was cancelled or
    // closed without a choice. Read after exec() returned.
    Scope chosenScope() const { return m_scope; }

private:
    void addScopeButton(
        QVBoxLayout* layout, const QString& text, const QString& toolTip, Scope scope);

    Scope m_scope = Scope::None;
};
