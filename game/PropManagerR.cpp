/*
 * Builds the equipment catalogue from XML and keeps track of which items are selected. readProps
 * turns the document into items and starting counts without touching the store, and serves both
 * the registered asset check and build. build then takes ownership of the items, sorts them by
 * class, seeds missing counts, reads the saved values back and restores the selections, in that
 * order. A selection is a position in a class list, so reordering items of a class in the
 * catalogue changes what a saved selection points at.
 */
#include "game/PropManagerR.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/CatalogueXml.h"
#include "game/SavePrefs.h"

using engine::Log;
using engine::Prefs;

namespace {

// The match is exact, including case. Other text gives ALL, and build keeps such an item in
// allProps without putting it in a class list.
int classifyName(std::string_view s) {
    if (s == "Gloves") return PropsClassify::Gloves;
    if (s == "Armor") return PropsClassify::Armor;
    if (s == "Medical") return PropsClassify::Medical;
    if (s == "Grenade") return PropsClassify::Grenade;
    if (s == "Decoy") return PropsClassify::Decoy;
    if (s == "Radar") return PropsClassify::Radar;
    return PropsClassify::ALL;
}

// A saved selection the list cannot hold (the catalogue shrank) falls back
// to the first item.
int validSelection(int saved, const std::vector<PropR*>& list) {
    // In a list of 3, a saved 2 stays and a saved 3 becomes 0. An empty list also gives 0, so a
    // caller must rule that out before indexing.
    return saved >= 0 && saved < static_cast<int>(list.size()) ? saved : 0;
}

// Stores the value as given; the range is checked when the selection is loaded or used.
void saveSelection(int& field, const char* key, int value) {
    field = value;
    Prefs::setInt(key, value);
    Prefs::save();
}

constexpr const char* kResource = "props";
constexpr const char* kFile = "resources/props.xml";
constexpr const char* kRoot = "props";

// The seeds point at items held by unique_ptr. Moving those pointers into another vector does not
// move the items, so the seeds stay valid after build has taken ownership.
struct Read {
    std::vector<std::unique_ptr<PropR>> items;  // document order
    std::vector<std::pair<PropR*, int>> countSeeds;
};

// The whole catalogue, checked, without touching the store: the loader's
// reading and the asset check's.
Read readProps(const CatalogueXml& xml) {
    Read out;
    for (pugi::xml_node node : xml.items()) {
        auto p = std::make_unique<PropR>();
        bool haveSprite = false;
        std::vector<std::string> seen;
        for (pugi::xml_node e : xml.fields(node)) {
            const std::string_view tag = e.name();
            if (tag == "name") p->name = xml.text(node, e);
            else if (tag == "spriteName") {
                p->spriteName = xml.text(node, e);
                haveSprite = true;
            } else if (tag == "desc") p->desc = xml.text(node, e);
            else if (tag == "price") p->price(xml.toInt(node, e, 0));
            else if (tag == "power") p->power = xml.toInt(node, e, std::numeric_limits<int>::min());
            else if (tag == "resistance") p->resistance = xml.toInt(node, e, std::numeric_limits<int>::min());
            else if (tag == "count") {
                // The count seeds a key named after the sprite.
                if (!haveSprite) xml.fail(xml.pathOf(node), "count", "comes before spriteName, which names its key");
                // The number is only noted here, since setting the count would already write to
                // the store.
                out.countSeeds.emplace_back(p.get(), xml.toInt(node, e, 0));
            } else if (tag == "pc") p->pc = classifyName(xml.text(node, e));
            else continue;  // not read: no rules
            xml.once(node, e, seen);
        }
        out.items.push_back(std::move(p));
    }
    return out;
}

// The constant exists for its initialiser, which registers the check during static initialisation.
// The check discards the items; what matters is whether reading them fails.
[[maybe_unused]] const bool checked =
    CatalogueXml::registerCheck(kResource, kFile, kRoot, [](const CatalogueXml& xml) { readProps(xml); });

}  // namespace

PropManagerR::PropManagerR() { build(CatalogueXml(kFile, kRoot, CatalogueXml::loadResource(kResource, kFile))); }

PropManagerR::PropManagerR(std::string_view text) { build(CatalogueXml(kFile, kRoot, text)); }

void PropManagerR::build(const CatalogueXml& xml) {
    // The whole file is read and checked before the first count is seeded,
    // so a broken catalogue leaves the store untouched.
    Read read = readProps(xml);
    // owned_ holds each record, while the lists and single-item fields carry plain pointers.
    // Growth of owned_ moves the unique_ptrs, not the records, so those pointers stay good.
    auto makeRecord = [this] {
        owned_.push_back(std::make_unique<PropR>());
        return owned_.back().get();
    };
    // The single items start as empty records, so they are never null.
    medical = makeRecord();
    decoy = makeRecord();
    radar = makeRecord();
    for (auto& item : read.items) {
        PropR* p = owned_.emplace_back(std::move(item)).get();
        allProps.push_back(p);
        switch (p->pc) {
            case PropsClassify::Gloves:
                // Taken before the push, so the size equals the position the item is about to get:
                // the first glove gets 0. EquipProp later saves this index as the selection.
                p->index = static_cast<int>(gloves.size());
                gloves.push_back(p);
                break;
            case PropsClassify::Armor:
                p->index = static_cast<int>(armors.size());
                armors.push_back(p);
                break;
            case PropsClassify::Grenade:
                p->index = static_cast<int>(grenades.size());
                grenades.push_back(p);
                break;
            case PropsClassify::Medical: medical = p; break;
            case PropsClassify::Decoy: decoy = p; break;  // the last one wins
            case PropsClassify::Radar: radar = p; break;
            default: break;
        }
    }

    {
        SavePrefs::Transaction seeding;
        // Passing true protects the player's progress: a catalogue count of 3 is written on a
        // first run but leaves a saved 7 alone.
        for (auto [p, count] : read.countSeeds) p->setCount(count, true);
        seeding.commit();
    }

    // Must follow the seeding, because initProp replaces the count in memory with the stored one;
    // on a first run that is the seed just written.
    for (auto* list : {&gloves, &armors, &grenades})
        for (PropR* p : *list) p->initProp();
    for (PropR* p : {medical, decoy, radar}) p->initProp();

    Log::infof("gloves count:", gloves.size());
    Log::infof("armors count:", armors.size());
    Log::infof("grenades count:", grenades.size());
    Log::info(medical->desc);
    Log::info(decoy->desc);
    Log::info(radar->desc);

    // Needs the filled lists, whose sizes decide whether a saved position is still valid. A
    // corrected position is not written back.
    curSelectedGlove = validSelection(Prefs::getInt("P.curSelectedGlove"), gloves);
    curSelectedArmor = validSelection(Prefs::getInt("P.curSelectedArmor"), armors);
    curSelectedGrenade = validSelection(Prefs::getInt("P.curSelectedGrenade"), grenades);
}

PropR* PropManagerR::at(const std::vector<PropR*>& list, int index) {
    // Strict, unlike selected: an index outside the list gives null instead of the first item.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

PropR* PropManagerR::selected(const std::vector<PropR*>& list, int index) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(validSelection(index, list))];
}

void PropManagerR::setCurSelectedGlove(int csg) { saveSelection(curSelectedGlove, "P.curSelectedGlove", csg); }
void PropManagerR::setCurSelectedArmor(int csa) { saveSelection(curSelectedArmor, "P.curSelectedArmor", csa); }
void PropManagerR::setCurSelectedGrenade(int csg) { saveSelection(curSelectedGrenade, "P.curSelectedGrenade", csg); }

bool PropManagerR::ifNeedEquipBtn(const PropR& prop) {
    return prop.pc == PropsClassify::Gloves || prop.pc == PropsClassify::Armor || prop.pc == PropsClassify::Grenade;
}

// Relies on prop.index, so prop must be an item this catalogue has placed in a list. The count is
// not checked, and classes without a selection are ignored.
void PropManagerR::EquipProp(const PropR& prop) {
    switch (prop.pc) {
        case PropsClassify::Gloves: setCurSelectedGlove(prop.index); break;
        case PropsClassify::Armor: setCurSelectedArmor(prop.index); break;
        case PropsClassify::Grenade: setCurSelectedGrenade(prop.index); break;
        default: break;
    }
}

// Compares addresses, so a copy of the selected item does not count as equipped. A selected item
// with count 0 is not equipped either. Classes without a selection need only a count above 0.
bool PropManagerR::IfEquipThisProp(const PropR& prop) const {
    const PropR* sel = nullptr;
    switch (prop.pc) {
        case PropsClassify::Gloves: sel = getCurSelectedGloves(); break;
        case PropsClassify::Armor: sel = getCurSelectedArmor(); break;
        case PropsClassify::Grenade: sel = getCurSelectedGrenades(); break;
        default: return prop.count > 0;
    }
    return sel == &prop && prop.count > 0;
}
