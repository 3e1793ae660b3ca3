#pragma once
// Reading the XML catalogues ("Weapons", "props"): the document and the
// strict rules every catalogue shares. The game's loader and the asset check
// (`zkgame --check-assets`) run the same reading of a catalogue, so the check
// passes exactly what the game starts with. Any fault throws
// engine::DataError, "file: element path: field: reason":
//     resources/Weapons.xml: weapons/weapon[4]: price: not a whole number in 0..2147483647: "1e10"
// so a broken catalogue stops the game with a clear message instead of
// starting with half of it.
//
// The document: one root element of the catalogue's name, nothing but
// comments and the XML declaration beside it; inside the root and inside
// each item, elements only (no stray text). A field the catalogue reads holds
// text only and appears at most once per item.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

class CatalogueXml {
public:
    // Parses a catalogue's text; `file` is its path under the asset folder,
    // the name the errors give, and `root` the root element's name.
    CatalogueXml(std::string file, std::string_view root, std::string_view text);
    // The text resource `resource` (read from `file`); refused when missing.
    static std::string loadResource(std::string_view resource, const std::string& file);

    pugi::xml_node root() const { return root_; }
    const std::string& file() const { return file_; }

    // The path of an item (an element child of the root) in errors:
    // "weapons/weapon[3]", counted from 1 among the root's elements.
    std::string pathOf(const pugi::xml_node& item) const;
    // The root's items in document order; refuses stray text between them.
    std::vector<pugi::xml_node> items() const;
    // The element children of an item; refuses stray text among them.
    std::vector<pugi::xml_node> fields(const pugi::xml_node& item) const;

    // Marks a field the catalogue reads as seen in its item; a second one
    // of the same name is refused (which one would count is not clear).
    void once(const pugi::xml_node& item, const pugi::xml_node& field, std::vector<std::string>& seen) const;
    // A field's text; refuses a field holding elements.
    std::string text(const pugi::xml_node& item, const pugi::xml_node& field) const;
    // Whole-text numbers: surrounding XML blanks allowed, else only digits
    // after an optional '-' (and for decimals one '.'); base 10, no
    // exponent, in range for an int or a finite float. `min` is the smallest
    // whole number the field takes.
    int toInt(const pugi::xml_node& item, const pugi::xml_node& field, int min) const;
    float toFloat(const pugi::xml_node& item, const pugi::xml_node& field) const;
    // The same, of at least `min` (a rate, a time or a power below 0 has no meaning).
    float toFloat(const pugi::xml_node& item, const pugi::xml_node& field, float min) const;
    // An attribute of the item as a whole number of at least `min`; a
    // missing attribute is refused.
    int attributeInt(const pugi::xml_node& item, const char* name, int min) const;

    [[noreturn]] void fail(const std::string& object, const std::string& field, const std::string& reason) const;

    // Registers a catalogue's reading with the asset check of `file`
    // ("resources/Weapons.xml"); `read` is the reading the loader runs
    // (without its store writes). Returns true, for a static initialiser.
    using Reading = std::function<void(const CatalogueXml&)>;
    static bool registerCheck(std::string resource, std::string file, std::string root, Reading read);
    // Runs every registered reading on the catalogues in the asset folder;
    // throws the first fault. The game program runs it before it starts.
    static void checkAll();

private:
    int wholeNumber(const pugi::xml_node& item, const std::string& field, const std::string& text, int min) const;
    void parse(std::string_view root, std::string_view text);

    std::string file_;
    pugi::xml_document doc_;
    pugi::xml_node root_;
};
