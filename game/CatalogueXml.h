#pragma once
// Reading the XML catalogues ("Weapons", "props"): the document, and the
// strict number rules both share. Any fault throws std::runtime_error naming
// the catalogue, so a broken catalogue stops the game with a clear message
// instead of starting with half of it.
#include <string>
#include <string_view>

#include <pugixml.hpp>

class CatalogueXml {
public:
    // Loads the text resource `resource` and parses it; the element `root`.
    CatalogueXml(std::string_view resource, std::string_view root);
    // Parses the given text (the same rules, for a catalogue not read from the assets).
    CatalogueXml(std::string_view resource, std::string_view root, std::string_view text);

    pugi::xml_node root() const { return root_; }

    // Whole-text numbers (surrounding blanks allowed; decimals with a point).
    int toInt(const pugi::xml_node& element) const;
    float toFloat(const pugi::xml_node& element) const;
    int toInt(std::string_view text, std::string_view what) const;

    [[noreturn]] void fail(std::string_view why) const;

private:
    void parse(std::string_view root, std::string_view text);

    std::string resource_;
    pugi::xml_document doc_;
    pugi::xml_node root_;
};
