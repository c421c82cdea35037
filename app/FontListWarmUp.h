#pragma once

#include <thread>

// Qt's font database lists the desktop's fonts on first use (fontconfig's
// whole list, and the languages of each font), which is when the window
// measures its first text. This lists them on a thread of its own while the
// store opens. Started once the program's own fonts are registered: a font
// registered later has Qt list them all again. Qt guards its font database
// with a lock of its own, so text measured before the thread has ended waits
// for the list instead of reading it half made.
class FontListWarmUp
{
public:
    FontListWarmUp();
    ~FontListWarmUp();
    FontListWarmUp(const FontListWarmUp&) = delete;
    FontListWarmUp& operator=(const FontListWarmUp&) = delete;

private:
    std::thread m_thread;
};
