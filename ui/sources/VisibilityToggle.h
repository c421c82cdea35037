#pragma once

#include <QToolButton>

// The tick box of a calendar row: a checkable button whose glyph follows its
// state at once, before anything is stored.
class VisibilityToggle : public QToolButton
{
    Q_OBJECT

public:
    VisibilityToggle(bool visible, QWidget* parent);

    // Redraws the glyph from the button state.
    void syncIcon();
};
