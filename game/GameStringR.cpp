#include "game/GameStringR.h"

std::string GameStringR::Fill(std::string_view text, std::string_view placeholder, long long number) {
    std::string out(text);
    if (placeholder.empty()) return out;
    const std::string digits = std::to_string(number);
    for (std::size_t at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + digits.size())) {
        out.replace(at, placeholder.size(), digits);
    }
    return out;
}
