#pragma once

#include <QDialog>

// The reference card of the main window's keys, the view keys, the mouse
// gestures inside the views and the phrases quick add understands. It shows
// text only; the keys are written in the platform's own notation from the
// key codes the window binds.
class KeyboardHelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KeyboardHelpDialog(QWidget* parent = nullptr);
};
