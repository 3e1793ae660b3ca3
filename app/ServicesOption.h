#pragma once
// The maker's services for this run:
//   --remote-config VALUES  the remote-configuration service serves these
//                           values (a JSON file of texts: a path, or a name
//                           in assets/services/)
//   --wl-server URL         the white-list service's address (HTTPS, or
//                           plain HTTP to the loopback host)
#include <string>

namespace app {

// False, with the reason on stderr, when the values cannot be read.
bool useRemoteConfig(const std::string& values);
// False, with the reason on stderr, for an address that is not HTTPS.
bool useWhiteListServer(const std::string& url);

}  // namespace app
