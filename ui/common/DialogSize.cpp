/*
 * Measures the contents at the requested width, then sets the window's size.
 */
#include "ui/common/DialogSize.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace DialogSize {

void resizeToFit(QWidget* window, int width, int height)
{
    // Applies pending layout changes first, so the height below is current.
    if (QLayout* layout = window->layout())
        layout->activate();
    const int needed
        = window->hasHeightForWidth() ? window->heightForWidth(width) : window->sizeHint().height();
    window->resize(width, std::max(height, needed));
}

} // namespace DialogSize
