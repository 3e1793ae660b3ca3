/*
 * Fills placeholders in a single left-to-right pass, so braces inside an inserted value are not
 * expanded again.
 */
#include "screens/StringZk.h"

std::string StringZk::Format(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Only single-digit placeholders occur in these texts.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
            std::size_t n = static_cast<std::size_t>(text[i + 1] - '0');
            // With one value, "{1}" fails this test and its characters are copied below as
            // ordinary text.
            if (n < values.size()) {
                out += *(values.begin() + n);
                i += 3;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}
