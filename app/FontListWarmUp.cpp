#include "app/FontListWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

FontListWarmUp::FontListWarmUp()
{
    try {
        m_thread = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text measured lists the fonts.
    }
}

FontListWarmUp::~FontListWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
