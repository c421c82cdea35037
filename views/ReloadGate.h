#pragma once

#include <QObject>

#include <functional>

class AppState;
class QWidget;

// Reloads a page at once while it is shown and on its next show while it is
// hidden, so a change costs the hidden pages nothing and no page is ever
// shown stale.
class ReloadGate : public QObject
{
    Q_OBJECT

public:
    ReloadGate(QWidget* page, std::function<void()> reload);

    void request();
    // The four data signals every view follows: the active View, calendars,
    // events and filter rules.
    void followData(AppState* state);
    bool isStale() const { return m_stale; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    std::function<void()> m_reload;
    bool m_stale = true;
};
