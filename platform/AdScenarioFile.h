#pragma once
// Reads an AdScenario from its JSON file (format: assets/ads/README.md) with
// the data files' strict reader: an unknown key, a wrong type, a negative
// delay or an unknown answer is refused with file, place and field named.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/AdScenario.h"

namespace platform {

class AdScenarioFile {
public:
    // Throws engine::DataError.
    static AdScenario parse(std::string_view text, const std::string& file = {});
    // Throws engine::DataError, also when the file cannot be read.
    static AdScenario read(const std::filesystem::path& path);
};

}  // namespace platform
