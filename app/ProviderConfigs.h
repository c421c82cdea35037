#pragma once

#include "sync/common/ProviderConfig.h"

// The Google and Microsoft configurations of this build: the OAuth clients
// of Environment, the hosts of the build settings over https, this
// instance's secret store and a 30 s request timeout. Each host can be moved
// to a loopback address of the environment (tests and local fakes use it);
// any other address is ignored with a warning, so no stray variable sends a
// token elsewhere:
//   GOOGLE_SIGNIN_URL, GOOGLE_TOKEN_URL, GOOGLE_API_URL,
//   MICROSOFT_SIGNIN_URL, MICROSOFT_GRAPH_URL
// each as scheme://127.0.0.1[:port] (or [::1]), without a path.
namespace ProviderConfigs {

ProviderConfig google();
ProviderConfig microsoft();
// Hands both to the providers; called once at start.
void install();

} // namespace ProviderConfigs
