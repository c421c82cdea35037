#pragma once

#include "model/Event.h"

#include <QDialog>

class AppState;
class QLabel;
class QListWidget;
class QTabWidget;

// The inbox of meeting invitations: "New" ones with Accept, Maybe and
// Decline, "Past" ones answered or over. It keeps nothing: every change the
// invitations service reports rebuilds the cards, and an answer a provider
// could not deliver says so in "Response not sent".
class InvitationsDialog : public QDialog
{
    Q_OBJECT

public:
    InvitationsDialog(AppState* state, QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* makeCard(const Event& event, bool actionable);
    void respond(const QString& eventId, const QString& response);

    AppState* m_state;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_newList = nullptr;
    QListWidget* m_pastList = nullptr;
    QLabel* m_newEmpty = nullptr;
    QLabel* m_pastEmpty = nullptr;
};
