#include "app/FontWarmUp.h"

#include "theme/FontData.h"

#include <QFile>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <utility>

namespace {

const char* const kTextFont = ":/fonts/IBMPlexSans.ttf";
const char* const kIconFont = ":/fonts/MaterialIcons-Regular.otf";
// The icon font's family, and the program's own name for it (of the same length).
const QString kIconFontFamily = QStringLiteral("Material Icons");
const QString kOwnIconFamily = QStringLiteral("Calendar Icons");

FontWarmUp* g_running = nullptr;

QByteArray resource(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

FontWarmUp::FontWarmUp()
{
    if (g_running)
        return;
    g_running = this;
    m_thread = std::thread([this] {
        FcInit();
        m_fonts = prepare();
    });
}

FontWarmUp::~FontWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

FontWarmUp::Fonts FontWarmUp::take()
{
    if (!g_running || !g_running->m_thread.joinable())
        return prepare();
    g_running->m_thread.join();
    return std::exchange(g_running->m_fonts, {});
}

FontWarmUp::Fonts FontWarmUp::prepare()
{
    // The text font is embedded as Plex ships it, a WOFF file; FreeType reads
    // that too when it cannot be unpacked.
    const QByteArray packed = resource(kTextFont);
    const QByteArray text = FontData::sfntFromWoff(packed);
    return { text.isEmpty() ? packed : text,
        FontData::withFamilyRenamed(resource(kIconFont), kIconFontFamily, kOwnIconFamily) };
}
