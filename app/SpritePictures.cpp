/*
 * Registers one validator for each atlas found under resources; the validator then compares the
 * atlas with its picture folder in both directions. Sprites are checked first for a readable
 * picture of the right size, then the folder for pictures without a sprite. The first fault ends
 * the check and is returned as text. The two halves meet in the asset-relative path, from which
 * the validator derives the folder.
 */
#include "SpritePictures.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/data/AssetCheck.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/ui/Atlas.h"

namespace app {

namespace {

constexpr std::size_t kMaxPictureBytes = 16 << 20;
const std::string kAtlasEnding = ".atlas.json";

// The first fault of one atlas's pictures, "" when each sprite has its own at its size.
std::string atlasPictureFault(const std::string& relPath, const std::string& text) {
    std::string error;
    auto atlas = engine::Atlas::parse(text, error);
    if (!atlas) return relPath + ": " + error;
    // UI/Hud.atlas.json becomes UI/Hud. The subtraction cannot wrap, since only names longer than
    // the ending are registered.
    const std::string stem = relPath.substr(0, relPath.size() - kAtlasEnding.size());
    const std::filesystem::path folder = engine::Files::assetDir() / stem;
    for (const auto& [name, size] : atlas->sprites()) {
        const std::string at = relPath + ": sprites." + name + ": ";
        auto bytes = engine::Files::readFile(folder / (name + ".png"), kMaxPictureBytes, &error);
        if (!bytes) return at + "no picture " + stem + "/" + name + ".png (scripts/make_pictures.py draws it)";
        auto pic = engine::Texture::decode(*bytes, error);
        if (!pic) return at + error;
        // Pictures have whole pixels, so the atlas size is rounded: 31.6 asks for 32.
        const long w = std::lround(size.x), h = std::lround(size.y);
        if (pic->width() != w || pic->height() != h)
            return at + "the picture is " + std::to_string(pic->width()) + "x" + std::to_string(pic->height()) +
                   ", the atlas says " + std::to_string(w) + "x" + std::to_string(h);
    }
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, as for an atlas without sprites.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
        if (f.path().extension() == ".png" && !atlas->has(f.path().stem().string()))
            return relPath + ": " + stem + "/" + f.path().filename().string() + " is the picture of no sprite";
    return "";
}

}  // namespace

void addSpritePictureChecks() {
    const std::filesystem::path assets = engine::Files::assetDir();
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets / "resources", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The strict comparison leaves out a file called just .atlas.json, whose stem would be
        // empty.
        if (name.size() > kAtlasEnding.size() && name.ends_with(kAtlasEnding))
            engine::AssetCheck::addValidator(std::filesystem::relative(it->path(), assets).generic_string(),
                                             atlasPictureFault);
    }
}

}  // namespace app
