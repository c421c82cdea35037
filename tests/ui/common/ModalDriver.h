#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Modal windows block the test's call until they close. A driver watches for
// the next visible top-level window of type T while that call runs and acts
// on it once, as the user would.
template<typename T> class ModalDriver : public QObject
{
public:
    explicit ModalDriver(std::function<void(T*)> act) : m_act(std::move(act))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
        m_timer.start(10);
    }

    bool seen() const { return m_seen; }

private:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            T* window = qobject_cast<T*>(widget);
            if (!window || !window->isVisible())
                continue;
            m_timer.stop();
            m_seen = true;
            m_act(window);
            // A check that failed inside `act` leaves the window open: close
            // it, so the test reports the failure instead of hanging.
            QTimer::singleShot(2000, window, [window] {
                if (window->isVisible())
                    window->close();
            });
            return;
        }
    }

    std::function<void(T*)> m_act;
    QTimer m_timer;
    bool m_seen = false;
};

// Answers the message boxes that open while it lives with OK, keeping the
// title and text of the last one.
class MessageBoxCatcher : public QObject
{
public:
    MessageBoxCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                ++count;
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(10);
    }

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;

private:
    QTimer m_timer;
};
