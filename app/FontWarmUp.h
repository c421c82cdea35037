#pragma once

#include <QByteArray>

#include <thread>

// What the first frame's fonts need, made ready on a thread of its own while
// the application object connects to the display: the desktop's font
// configuration (fontconfig reads some sixty files and its caches on first
// use) and the embedded text and icon fonts as FreeType opens them fastest.
// The thread touches nothing of the program but its own result, and the
// fonts are taken only after it has ended.
class FontWarmUp
{
public:
    struct Fonts
    {
        QByteArray text;
        QByteArray icons;
    };

    // Starts the warm-up; one at a time, for the life of the object.
    FontWarmUp();
    // Waits for the thread when the fonts were never taken.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The first frame's fonts: those of the running warm-up once it has
    // ended, else (no warm-up, or taken before) prepared on the caller's thread.
    static Fonts take();

private:
    static Fonts prepare();

    std::thread m_thread;
    Fonts m_fonts;
};
