/*
 * Converts the build's client constants to QString on each call, byte for byte as Latin-1, so
 * UTF-8 beyond ASCII would be garbled.
 */
#include "app/Environment.h"

#include "app/BuildConfig.h"

namespace Environment {

QString googleDesktopClientId()
{
    return QString::fromLatin1(BuildConfig::kGoogleDesktopClientId);
}

QString googleDesktopClientSecret()
{
    return QString::fromLatin1(BuildConfig::kGoogleDesktopClientSecret);
}

QString microsoftClientId()
{
    return QString::fromLatin1(BuildConfig::kMicrosoftClientId);
}

} // namespace Environment
