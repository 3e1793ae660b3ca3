#include "screens/DisplayControls.h"

#include <string_view>

#include "engine/core/World.h"
#include "screens/PlayUI.h"

namespace {

// Whether o's path ends in `path` ("Controls/Fire": an object Fire under one named Controls).
bool pathEndsWith(const engine::Object& o, std::string_view path) {
    const engine::Object* at = &o;
    for (;;) {
        const std::size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->name() != name) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->parent();
    }
}

// The display is up: its root is shown. Without a display nothing changes.
const engine::Object* displayRoot() {
    const PlayUI* ui = PlayUI::playUIScript.get();
    return ui ? ui->playUI.get() : nullptr;
}

}  // namespace

void DisplayControls::bind(engine::ClassBinder<DisplayControls>& b) {
    b.field("controls", &DisplayControls::controls);
    b.field("replaces", &DisplayControls::replaces);
}

void DisplayControls::onFrame() {
    if (const engine::Object* display = displayRoot()) {
        const bool up = display->activeInHierarchy();
        for (const engine::Handle<engine::Object>& h : controls)
            if (engine::Object* c = h.get(); c && c->activeSelf() != up) c->setActive(up);
    }
    // The level's rig may come after this one: looked for until found.
    if (!replaces.empty() && !replaced_)
        replaced_ = world().findFirst(false, [&](const engine::Object& o) { return pathEndsWith(o, replaces); });
    if (engine::Object* r = replaced_.get(); r && r->activeSelf()) r->setActive(false);
}

void DisplayControls::onDisable() {
    if (engine::Object* r = replaced_.get()) r->setActive(true);
    replaced_ = nullptr;
}

ZK_REGISTER_COMPONENT(DisplayControls)
