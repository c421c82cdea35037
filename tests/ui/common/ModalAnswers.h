#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers the modal windows that a widget under test opens with exec() or a
// static QMessageBox call, from the event loop those run.
namespace ModalAnswers {

// What the answered message box showed; `shown` stays false when none opened.
struct Box
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// The first visible window of type `Window` other than `except`, or null.
template<typename Window> Window* visible(const QWidget* except = nullptr)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(widget);
        if (window && window != except && window->isVisible())
            return window;
    }
    return nullptr;
}

// Runs `act` on the next window of type `Window` (other than `except`) that
// becomes visible. The watch ends after one window, or when `owner` dies.
template<typename Window>
void onNext(QObject* owner, std::function<void(Window*)> act, const QWidget* except = nullptr)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, except] {
        Window* window = visible<Window>(except);
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start();
}

// Records the next message box and presses `button` on it (Escape when the
// box has no such button).
inline std::shared_ptr<Box> answerBox(QObject* owner, QMessageBox::StandardButton button)
{
    auto box = std::make_shared<Box>();
    onNext<QMessageBox>(owner, [box, button](QMessageBox* shown) {
        box->shown = true;
        box->title = shown->windowTitle();
        box->text = shown->text();
        box->icon = shown->icon();
        box->format = shown->textFormat();
        if (QAbstractButton* press = shown->button(button))
            press->click();
        else
            shown->reject();
    });
    return box;
}

// Closes every modal dialog that opens while it lives and names the class of each.
class Closer : public QObject
{
public:
    QStringList closed;

    Closer()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                closed.append(QString::fromLatin1(dialog->metaObject()->className()));
                dialog->reject();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace ModalAnswers
