// The bytes of the settings file written when none exists (ASCII, CR LF).
#pragma once

namespace lumora {

extern const char kDefaultSettingsText[];
extern const unsigned kDefaultSettingsSize;  // without the terminating zero

}  // namespace lumora
