#pragma once

#include <QString>

#include <functional>

class AppState;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class QWidget;

// What the tasks and reminders panes are built of alike: the scrolled list
// that ends in a stretch, the centred empty state, the footer button, the
// section headers and the reload that follows the store.
namespace TasksPaneParts {

QLabel* boldLabel(const QString& text, QWidget* parent, int pointSize = 0);

struct List
{
    QScrollArea* scroll = nullptr;
    QWidget* host = nullptr;
    QVBoxLayout* layout = nullptr; // ends in the stretch; rows go before it
};
// Adds the list to `main` with stretch 1.
List addList(QWidget* pane, QVBoxLayout* main);

struct EmptyState
{
    QWidget* panel = nullptr;
    QLabel* title = nullptr;
    QLabel* text = nullptr;
};
// Adds the hidden empty state to `main`.
EmptyState addEmptyState(
    QWidget* pane, QVBoxLayout* main, const QString& title, const QString& text);

QPushButton* addFooterButton(QWidget* pane, QVBoxLayout* main, const QString& text);

// `leading` (may be null) before the bold title, the count at the right.
QWidget* sectionHeader(QWidget* parent, QLabel* leading, const QString& title, int count);

// Takes every header and row out of the list, leaving its stretch; they
// are hidden now and deleted by the event loop, never during a rebuild that
// one of their own signals started.
void clearList(QVBoxLayout* layout);

// A single-shot 120 ms timer running `reload`, restarted by every change of
// the tasks, calendars, Views and the active View, so that a burst of
// changes reloads once.
QTimer* followChanges(QWidget* pane, AppState* state, std::function<void()> reload);

} // namespace TasksPaneParts
