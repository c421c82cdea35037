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

bool isGoogleOAuthConfigured()
{
    return !googleDesktopClientId().isEmpty() && !googleDesktopClientSecret().isEmpty();
}

QString microsoftClientId()
{
    return QString::fromLatin1(BuildConfig::kMicrosoftClientId);
}

bool isMicrosoftOAuthConfigured()
{
    return !microsoftClientId().isEmpty();
}

} // namespace Environment
