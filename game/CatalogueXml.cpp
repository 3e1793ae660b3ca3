#include "game/CatalogueXml.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/data/Resources.h"

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = " \t\r\n";
    auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

template <class T>
bool parseWhole(std::string_view text, T& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;  // "+-5" is no number
    }
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

CatalogueXml::CatalogueXml(std::string_view resource, std::string_view root) : resource_(resource) {
    auto text = engine::Resources::loadText(resource);
    if (!text) fail("the resource is missing");
    parse(root, *text);
}

CatalogueXml::CatalogueXml(std::string_view resource, std::string_view root, std::string_view text)
    : resource_(resource) {
    parse(root, text);
}

void CatalogueXml::parse(std::string_view root, std::string_view text) {
    pugi::xml_parse_result r = doc_.load_buffer(text.data(), text.size());
    if (!r) fail(std::string("malformed XML at byte ") + std::to_string(r.offset) + ": " + r.description());
    root_ = doc_.child(std::string(root).c_str());
    if (!root_) fail("no <" + std::string(root) + "> element");
}

int CatalogueXml::toInt(const pugi::xml_node& element) const { return toInt(element.text().get(), element.name()); }

int CatalogueXml::toInt(std::string_view text, std::string_view what) const {
    int v = 0;
    if (!parseWhole(text, v)) fail(std::string(what) + " is not an integer: \"" + std::string(text) + "\"");
    return v;
}

float CatalogueXml::toFloat(const pugi::xml_node& element) const {
    float v = 0;
    if (!parseWhole(std::string_view(element.text().get()), v) || !std::isfinite(v))
        fail(std::string(element.name()) + " is not a number: \"" + element.text().get() + "\"");
    return v;
}

void CatalogueXml::fail(std::string_view why) const {
    throw std::runtime_error("catalogue \"" + resource_ + "\": " + std::string(why));
}
