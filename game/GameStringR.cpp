/*
 * Replaces a placeholder throughout a copy of a text, resuming after each inserted value so that a
 * value containing the placeholder is not expanded again.
 */
#include "game/GameStringR.h"

std::string GameStringR::Fill(std::string_view text, std::string_view placeholder, std::string_view value) {
    std::string out(text);
    // An empty placeholder matches at every position, so the loop would never end.
    if (placeholder.empty()) return out;
    for (std::size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + value.size()))
        out.replace(at, placeholder.size(), value);
    return out;
}

std::string GameStringR::Fill(std::string_view text, std::string_view placeholder, long long number) {
    return Fill(text, placeholder, std::string_view(std::to_string(number)));
}
