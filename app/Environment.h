#pragma once

#include <QString>

// The OAuth clients built into the program. Their values are settings of the
// build; an empty one means the provider is not offered (see ProviderConfigs).
namespace Environment {

QString googleDesktopClientId();
QString googleDesktopClientSecret();
QString microsoftClientId();

} // namespace Environment
