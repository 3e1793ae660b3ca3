/*
 * Turns a catalogue's text into a checked pugixml tree and gives out its items, fields and
 * numbers, throwing at the first fault. The constructor parses and settles the root; a reading
 * then walks items() and the fields() of each, marks a field with once() and converts it with
 * text(), toInt() or toFloat(). Faults found here leave through fail(), which adds the file name.
 * registerCheck() puts a reading in two places: the asset check's validators and a process-wide
 * list that checkAll() runs.
 */
#include "game/CatalogueXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = " \t\r\n";
    auto first = s.find_first_not_of(blank);
    // Blank or empty input ends here; substr() would throw on npos.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits after an optional '-', with at most one '.' when `decimal`; at least one digit.
bool plainNumber(std::string_view s, bool decimal) {
    // A lone "-" leaves no digit and is refused below, as is "."; ".5" and "5." pass when
    // `decimal` is set.
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : s) {
        if (isDigit(c)) digit = true;
        else if (c == '.' && decimal && !point) point = true;
        else return false;
    }
    return digit;
}

template <class T>
bool parseWhole(std::string_view text, bool decimal, T& out) {
    // The shape is tested first because from_chars for a float would also take "1e5", "inf" and
    // "nan".
    if (!plainNumber(text, decimal)) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // A value outside T's range sets ec: "3000000000" has the right shape but does not fit an int.
    return ec == std::errc() && p == end;
}

// Text content (not markup) that is more than blanks.
bool isStrayText(const pugi::xml_node& n) {
    return (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !trimmed(n.value()).empty();
}

struct Registered {
    std::string resource, file, root;
    CatalogueXml::Reading read;
};

std::vector<Registered>& registered() {
    // Built on first use, so registerCheck() can run from a static initialiser in another source
    // file.
    static std::vector<Registered> list;
    return list;
}

}  // namespace

std::string CatalogueXml::loadResource(std::string_view resource, const std::string& file) {
    auto text = engine::Resources::loadText(resource);
    if (!text) throw engine::DataError(file, "", "", "the catalogue is missing");
    return std::move(*text);
}

CatalogueXml::CatalogueXml(std::string file, std::string_view root, std::string_view text) : file_(std::move(file)) {
    parse(root, text);
}

void CatalogueXml::parse(std::string_view root, std::string_view text) {
    // A whole document first (the asset check's own XML rule, so both name
    // a syntax fault alike), then as a fragment, which keeps the text
    // outside the root element to be refused below instead of dropped.
    for (unsigned options : {pugi::parse_default, pugi::parse_default | pugi::parse_fragment}) {
        // Each load replaces the previous tree, so root_ may be taken only after the last pass.
        pugi::xml_parse_result r = doc_.load_buffer(text.data(), text.size(), options);
        if (!r) fail("", "", std::string("bad XML: ") + r.description() + " at byte " + std::to_string(r.offset));
    }
    for (pugi::xml_node n : doc_.children()) {
        if (isStrayText(n)) fail("", "", "text outside the root element: \"" + std::string(trimmed(n.value())) + "\"");
        if (n.type() != pugi::node_element) continue;
        if (root_) fail("", "", "a second root element <" + std::string(n.name()) + "> after <" + root_.name() + ">");
        root_ = n;
    }
    if (!root_) fail("", "", "no root element; expected <" + std::string(root) + ">");
    if (root_.name() != root)
        fail("", "", "the root element is <" + std::string(root_.name()) + ">, not <" + std::string(root) + ">");
}

// Counts the elements before the item, whatever their names; comments and text do not shift the
// number. An item with two elements ahead of it is [3].
std::string CatalogueXml::pathOf(const pugi::xml_node& item) const {
    int position = 1;
    for (pugi::xml_node n = item.previous_sibling(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element) ++position;
    return std::string(root_.name()) + "/" + item.name() + "[" + std::to_string(position) + "]";
}

// The nodes are handles into doc_, not copies, so they must not outlive this CatalogueXml.
std::vector<pugi::xml_node> CatalogueXml::items() const {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n : root_.children()) {
        if (isStrayText(n)) fail(root_.name(), "", "text between items: \"" + std::string(trimmed(n.value())) + "\"");
        if (n.type() == pugi::node_element) out.push_back(n);
    }
    return out;
}

std::vector<pugi::xml_node> CatalogueXml::fields(const pugi::xml_node& item) const {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n : item.children()) {
        if (isStrayText(n)) fail(pathOf(item), "", "text between fields: \"" + std::string(trimmed(n.value())) + "\"");
        if (n.type() == pugi::node_element) out.push_back(n);
    }
    return out;
}

// `seen` belongs to the caller and has to start empty for each item, or a field of the next item
// would count as a repeat.
void CatalogueXml::once(const pugi::xml_node& item, const pugi::xml_node& field, std::vector<std::string>& seen) const {
    if (std::find(seen.begin(), seen.end(), field.name()) != seen.end())
        fail(pathOf(item), field.name(), "appears twice");
    seen.emplace_back(field.name());
}

// Joins the text and CDATA pieces in order, so 12<![CDATA[34]]> reads as "1234". An empty field
// gives an empty string, which the number readers refuse.
std::string CatalogueXml::text(const pugi::xml_node& item, const pugi::xml_node& field) const {
    std::string out;
    for (pugi::xml_node n : field.children()) {
        if (n.type() == pugi::node_element)
            fail(pathOf(item), field.name(), "holds the element <" + std::string(n.name()) + ">, not text");
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    }
    return out;
}

int CatalogueXml::wholeNumber(const pugi::xml_node& item, const std::string& field, const std::string& text,
                              int min) const {
    int v = 0;
    // `v` is compared only after a successful parse. With min 0, " 7 " gives 7, while "-3" parses
    // but falls below the minimum; the error quotes the text untrimmed.
    if (!parseWhole(trimmed(text), false, v) || v < min)
        fail(pathOf(item), field,
             "not a whole number in " + std::to_string(min) + ".." + std::to_string(std::numeric_limits<int>::max()) +
                 ": \"" + text + "\"");
    return v;
}

int CatalogueXml::toInt(const pugi::xml_node& item, const pugi::xml_node& field, int min) const {
    return wholeNumber(item, field.name(), text(item, field), min);
}

float CatalogueXml::toFloat(const pugi::xml_node& item, const pugi::xml_node& field) const {
    const std::string t = text(item, field);
    float v = 0;
    if (!parseWhole(trimmed(t), true, v) || !std::isfinite(v))
        fail(pathOf(item), field.name(), "not a decimal number (digits and one point): \"" + t + "\"");
    return v;
}

// The plain conversion runs first, so malformed text is reported as no number rather than as too
// small. A value equal to `min` passes.
float CatalogueXml::toFloat(const pugi::xml_node& item, const pugi::xml_node& field, float min) const {
    const float v = toFloat(item, field);
    if (v < min)
        fail(pathOf(item), field.name(), "below " + engine::Log::join(min) + ": \"" + text(item, field) + "\"");
    return v;
}

int CatalogueXml::attributeInt(const pugi::xml_node& item, const char* name, int min) const {
    pugi::xml_attribute a = item.attribute(name);
    // Only an absent attribute is "missing"; an empty one goes on and is refused as not a whole
    // number.
    if (!a) fail(pathOf(item), name, "missing");
    return wholeNumber(item, name, a.value(), min);
}

void CatalogueXml::fail(const std::string& object, const std::string& field, const std::string& reason) const {
    throw engine::DataError(file_, object, field, reason);
}

bool CatalogueXml::registerCheck(std::string resource, std::string file, std::string root, Reading read) {
    // The validator captures its own copies and must be added before the strings are moved into
    // the list below. An empty result means the text passed; a DataError becomes its message, and
    // other exceptions pass through.
    engine::AssetCheck::addValidator(file, [file, root, read](const std::string&, const std::string& text) {
        try {
            read(CatalogueXml(file, root, text));
            return std::string();
        } catch (const engine::DataError& e) {
            return std::string(e.what());
        }
    });
    registered().push_back({std::move(resource), std::move(file), std::move(root), std::move(read)});
    return true;
}

void CatalogueXml::checkAll() {
    // Runs in registration order and catches nothing, so the first fault ends the loop and later
    // catalogues stay unread.
    for (const Registered& r : registered()) r.read(CatalogueXml(r.file, r.root, loadResource(r.resource, r.file)));
}
