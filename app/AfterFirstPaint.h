#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs its work once, on the turn of the event loop after the window first
// painted, so that the first frame is on the screen before the work starts;
// a window that no paint reaches (one the window manager put on another
// workspace, say) gets the work after a second. A child of the window: gone
// with it, and then the work never runs.
class AfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    AfterFirstPaint(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    std::function<void()> m_work;
};
