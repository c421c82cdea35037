#pragma once

#include <QDialog>
#include <QSet>
#include <QString>

class AppState;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTimer;
struct Event;

// Finds stored events by text: the events whose title, location or notes
// hold the typed text, that start in the chosen range and belong to a ticked
// calendar. Series are stored rows, found once by their first start. A click
// shows the event's card beside its row; activating a row reports the event
// and closes the dialog.
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kDebounceMs = 200;
    // The most rows one search lists.
    static constexpr int kRowCap = 300;

    SearchDialog(AppState* state, QWidget* parent);

Q_SIGNALS:
    void eventActivated(const QString& eventId);

private:
    void buildLayout();
    void scheduleSearch();
    void runSearch();
    QListWidgetItem* makeResultItem(const Event& event) const;
    void showCard(QListWidgetItem* item);

    AppState* m_state;
    QLineEdit* m_queryEdit = nullptr;
    QComboBox* m_rangeCombo = nullptr;
    QListWidget* m_calendarList = nullptr;
    QListWidget* m_resultList = nullptr;
    QLabel* m_statusLabel = nullptr;
    QTimer* m_debounceTimer = nullptr;
    QSet<QString> m_checkedCalendarIds;
};
