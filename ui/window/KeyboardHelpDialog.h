#pragma once

#include <QDialog>

// The reference card of the main window's keys, the view keys, the mouse
// gestures inside the views and the phrases quick add understands. It shows
// text only; the keys are written in the platform's own notation. The
// window's own keys are read from the window `parent` belongs to: every
// menu entry with a key, and every shortcut that carries a description (its
// whatsThis), so the card lists each key the window binds. The card fits the
// screen it opens on; its rows scroll.
class KeyboardHelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KeyboardHelpDialog(QWidget* parent = nullptr);
};
