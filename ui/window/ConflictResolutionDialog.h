#pragma once

#include <QDialog>

class AppState;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace Sync {
enum class ConflictResolution;
}

// The cloud sync conflicts one at a time: the local and the server version
// of each event side by side, and the choice of which to keep, or to decide
// later. All it changes goes through the conflict store's resolve.
class ConflictResolutionDialog : public QDialog
{
    Q_OBJECT

public:
    ConflictResolutionDialog(AppState* state, QWidget* parent = nullptr);

    // Refills the list from the store, the first conflict current.
    void rebuildList();
    void showConflict(int row);
    void onKeepLocal();
    void onKeepServer();
    void onSkip();

private:
    void resolveCurrent(Sync::ConflictResolution choice);

    AppState* m_state;
    QListWidget* m_list;
    QStackedWidget* m_pages;
    QLabel* m_heading;
    QLabel* m_localCard;
    QLabel* m_serverCard;
    QPushButton* m_keepLocal;
    QPushButton* m_keepServer;
    QPushButton* m_skip;
};
