#pragma once

#include <QFrame>
#include <QRect>

class QLabel;

// The floating card the event and task details share: a child widget of its
// host's top-level window that deletes itself on close, placed beside the
// clicked item or centred, and closed by Escape or by a press elsewhere in
// its window. A press on the card's link row runs onLinkRowPressed instead.
class DetailsPopover : public QFrame
{
    Q_OBJECT

public:
    // `anchor` is the clicked item in global coordinates: the card goes to its
    // right, else its left, else centred below it, else above, 8 px inside
    // the host. Without a host it falls back to showCentered.
    void showNear(QRect anchor);
    // Centred in the host; without a host the card stays hidden.
    void showCentered();

protected:
    // Takes the host's top-level window as parent (none for a null host) and
    // closes the open card of the same `objectName`: one card of each kind.
    DetailsPopover(QWidget* host, const QString& objectName, int width);
    // Closes the open card named `objectName`, if there is one.
    static void closeActive(const QString& objectName);
    ~DetailsPopover() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The parent, else the application's active window, else null.
    QWidget* resolveHost() const;
    // The row whose presses go to onLinkRowPressed; null for none.
    void setLinkRow(QLabel* row) { m_linkRow = row; }
    virtual void onLinkRowPressed() = 0;
    // Called before each placement, once the card knows its width.
    virtual void fitHeight() { }
    // Runs `job` on the next turn of the event loop, in the context of the
    // card's window, after closing the card: modal dialogs never run inside
    // the card's own handlers.
    void closeThen(std::function<void(QWidget* window)> job);

private:
    QLabel* m_linkRow = nullptr;
};
