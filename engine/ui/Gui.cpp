/*
 * Turns each immediate-mode call into a GuiItem and hands it to the current world's UI system. All
 * four calls go through one helper, which checks that a GUI pass is running and, for the two
 * button kinds, settles the click before the item is recorded.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The UI system of the running GUI pass, or nullptr (with an error) outside one.
UiSystem* pass(const char* call) {
    World* w = World::currentOrNull();
    UiSystem* ui = w ? &w->system<UiSystem>() : nullptr;
    if (ui && ui->inGuiPass()) return ui;
    Log::error(Log::join("Gui::", call, " called outside the GUI pass; ignored"));
    return nullptr;
}

bool record(const char* call, GuiItem item, bool takesClicks) {
    UiSystem* ui = pass(call);
    if (!ui) return false;
    // The click has to be settled before recording, so that the recorded item carries the same
    // result as the caller gets.
    if (takesClicks) item.clicked = ui->guiTakeClick(item.rect);
    // Copied out first, because the item is moved away on the next line.
    bool clicked = item.clicked;
    ui->guiRecord(std::move(item));
    return clicked;
}
}  // namespace

void Gui::label(const Rect& rect, std::string_view text) {
    record("label", {GuiItem::Kind::Label, rect, std::string(text), nullptr, false}, false);
}

bool Gui::button(const Rect& rect, std::string_view text) {
    return record("button", {GuiItem::Kind::Button, rect, std::string(text), nullptr, false}, true);
}

bool Gui::imageButton(const Rect& rect, std::shared_ptr<Texture> image) {
    return record("imageButton", {GuiItem::Kind::ImageButton, rect, {}, std::move(image), false}, true);
}

void Gui::drawTexture(const Rect& rect, std::shared_ptr<Texture> image) {
    record("drawTexture", {GuiItem::Kind::Texture, rect, {}, std::move(image), false}, false);
}

// Falls back from name to path to size, so an unnamed 64 by 32 image made at run time shows as
// "64x32".
std::string uiTextureName(const Texture* texture) {
    if (!texture) return "none";
    if (!texture->name.empty()) return texture->name;
    if (!texture->path.empty()) return texture->path;
    return std::to_string(texture->width()) + "x" + std::to_string(texture->height());
}

}  // namespace engine
