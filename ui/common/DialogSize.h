#pragma once

class QWidget;

// Window sizes that never cut their contents short. A word-wrapped label
// needs more height the narrower it is, which a layout's minimum size does
// not know, so a fixed start size can squeeze a list under the buttons.
namespace DialogSize {

// Resizes `window` to `width` x the larger of `height` and the height its
// contents need at that width. Unlike adjustSize(), this keeps the width and
// is not capped at two thirds of the screen.
void resizeToFit(QWidget* window, int width, int height = 0);

} // namespace DialogSize
