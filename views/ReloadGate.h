#pragma once

#include "views/ViewPipeline.h"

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
    // ViewPipeline::load for the page; while the store still reads that
    // range ahead on its own thread, the calendars alone, and the page
    // reloads once the rows are there: a starting window shows its grid
    // without waiting for them, and reads the range only once.
    ViewPipeline::Data load(AppState* state, QDate first, int days);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    std::function<void()> m_reload;
    bool m_stale = true;
    QMetaObject::Connection m_awaitedReadAhead;
};
