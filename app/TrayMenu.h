#pragma once

#include "model/Event.h"

#include <QDate>
#include <QHash>
#include <QMenu>
#include <QString>

#include <optional>

class AppState;

// The tray icon's menu: the date and time, a sync failure, the Calendar Group
// chooser, the next event, today's and tomorrow's events and the actions.
// Rebuilt every time it is about to show, so it is always current.
class TrayMenu : public QMenu
{
    Q_OBJECT

public:
    TrayMenu(AppState* state, QWidget* parent);

    void rebuild();
    // The upcoming events the last rebuild listed; none when it listed no
    // events because there are no calendars.
    const std::optional<QList<Event>>& upcoming() const { return m_upcoming; }

Q_SIGNALS:
    void openMainWindow();
    void requestFocusOnEvent(const QString& eventId, QDate date);
    void syncNowRequested();
    void quickAddRequested();
    void quitRequested();

private:
    void addHeader();
    void addViewChooser();
    void addEvents();
    void addNextLine(const Event& event, const QHash<QString, QString>& colours);
    void addSection(const QString& title, const QList<Event>& events, const QString& emptyText,
        const QHash<QString, QString>& colours);
    void addBoldLabel(const QString& text);

    AppState* m_state;
    std::optional<QList<Event>> m_upcoming;
};
