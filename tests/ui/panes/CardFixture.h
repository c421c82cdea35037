/*
 * Gives the card tests a main window that does nothing except record which tasks and events it was
 * asked to focus, and helpers that find labels and buttons in a card by their text. The helpers
 * test isHidden(), which is false for a child not hidden itself even while the card isn't on
 * screen.
 */
#pragma once

#include "app/MainWindowBase.h"
#include "ui/panes/EventDetailsPopover.h"
#include "ui/panes/TaskDetailsPopover.h"
#include "views/ViewFixture.h"

#include <QLabel>
#include <QPushButton>

// The main window as the cards see it: the focus commands are recorded.
class FocusWindow : public MainWindowBase
{
public:
    QStringList focusedTasks;
    QStringList focusedEvents;
    void setTrayIcon(QSystemTrayIcon*) override { }
    void setNotificationService(NotificationService*) override { }
    void focusWindow() override { }
    void showToday() override { }
    void openNewEventDialog() override { }
    void quickAddFromCommand(const QString&) override { }
    void importIcsFromCommand(const QString&) override { }
    void runSyncNow() override { }
    // Records "id@date" for a valid date and the bare id otherwise, so a test can tell the two
    // calls apart.
    void focusEvent(const QString& id, QDate date) override
    {
        focusedEvents.append(
            id + (date.isValid() ? QStringLiteral("@") + date.toString() : QString()));
    }
    void focusTask(const QString& uid) override { focusedTasks.append(uid); }
    void showQuickAddDialog() override { }
    void quitApplication() override { }
};

namespace CardDriver {

// The visible label whose text starts with `prefix`, or null.
inline QLabel* labelStarting(QWidget* card, const QString& prefix)
{
    for (QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->isHidden() && label->text().startsWith(prefix))
            return label;
    }
    return nullptr;
}

inline QStringList visibleButtons(QWidget* card)
{
    QStringList texts;
    for (QPushButton* button : card->findChildren<QPushButton*>()) {
        if (!button->isHidden())
            texts.append(button->text());
    }
    return texts;
}

// Finds hidden buttons too, unlike visibleButtons(); the first match wins, and null means none.
inline QPushButton* button(QWidget* card, const QString& text)
{
    for (QPushButton* candidate : card->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace CardDriver
