/*
 * Builds one scene with a widget of nearly each kind, steps the world once and compares the
 * complete screen dump with a literal. Toolkit widgets come first in the dump, then canvases, then
 * the items drawn by the immediate GUI pass. The comparison is exact, so a change in order,
 * indentation, number format or omitted defaults fails the test.
 */
#include <gmock/gmock.h>

#include "UiTestKit.h"
#include "engine/ui/Gui.h"

using engine::Object;
using uitest::UiScene;

namespace {

// Gives the dump's "gui:" section its single entry. The label exists only as a call made during
// the GUI pass, so nothing is listed until a frame has run.
class FpsOverlay : public engine::Component {
    ZK_COMPONENT(FpsOverlay, engine::Component)
public:
    void onGui() override { engine::Gui::label({10, 10, 200, 20}, "FPS 50"); }
};

// Adds a widget of type W on a new object of its own and sets its size. The returned reference
// lets the caller fill in the rest, and object() on it leads to further components for the same
// object.
template <class W>
W& widget(UiScene& s, const std::string& name, Object* parent, float w = 100, float h = 40) {
    auto& c = s.object(name, parent).addComponent<W>();
    c.width = w;
    c.height = h;
    return c;
}

TEST(ScreenDump, ShowsTheActiveWidgetsIndentedWithWhatTheyShow) {
    UiScene s;
    auto atlas = std::make_shared<engine::Atlas>();
    atlas->addSprite("btn_play", {120, 40});

    Object& menu = s.object("Menu");
    menu.addComponent<engine::UiPanel>().depth = 1;
    widget<engine::UiLabel>(s, "Title", &menu).text = "Main Menu";
    auto& play = widget<engine::UiSprite>(s, "Play", &menu, 120, 40);
    play.atlas = atlas;
    play.setSpriteName("btn_play");
    play.object().addComponent<engine::UiButton>();
    auto& locked = widget<engine::UiSprite>(s, "Locked", &menu, 40, 40);
    // No atlas is set here, yet the dump still prints the sprite's name, with the size taken from
    // the widget.
    locked.setSpriteName("lock");
    locked.color = {1, 0, 0, 1};
    locked.object().addComponent<engine::UiButton>().setEnabled(false);
    Object& group = s.object("Group", &menu);  // shows nothing itself
    // Group has no line of its own, so Zoom is indented like Menu's direct children. The group
    // shows up only in Zoom's path.
    auto& zoom = widget<engine::UiSprite>(s, "Zoom", &group, 200, 20);
    zoom.setSpriteName("bar");
    zoom.setFillAmount(0.5f);
    zoom.object().addComponent<engine::UiSlider>().setValue(0.5f);
    s.object("Health", &menu).addComponent<engine::UiProgressBar>().setValue(0.75f);
    // The line break inside the value must come out escaped as \n, or it would split the entry
    // over two lines of the dump.
    s.object("Name", &menu).addComponent<engine::UiTextInput>().value = "Player\n1";
    s.object("Gone", &menu).setActive(false);

    Object& list = s.object("List", &menu, {0, -100});
    auto& clip = list.addComponent<engine::UiPanel>();
    clip.clipping = true;
    clip.clipRange = {0, 0, 200, 60};
    clip.clipOffset = {0, 10};
    widget<engine::UiLabel>(s, "Row0", &list, 180, 30).text = "AK47";
    auto& row1 = widget<engine::UiLabel>(s, "Row1", &list, 180, 30);
    row1.text = "M4";
    // Row1 sits 120 below the list's origin, well outside a clip area 60 high that is shifted by
    // 10, so it is marked "(clipped)". Row0 stays at the origin and is still in view.
    row1.object().transform().setLocalPosition({0, -120, 0});

    Object& message = s.object("Message");
    // The alpha is set on the panel alone, but the label inside it is expected to report 0.5 as
    // well.
    message.addComponent<engine::UiPanel>().setAlpha(0.5f);
    widget<engine::UiLabel>(s, "Text", &message).text = "Saved";

    Object& canvas = s.world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    Object& promo = s.world.createObject("Promo", &canvas);
    promo.addComponent<engine::CanvasRect>();
    promo.addComponent<engine::CanvasImage>().sprite = "promo_icon";
    Object& caption = s.world.createObject("Caption", &canvas);
    caption.addComponent<engine::CanvasRect>();
    caption.addComponent<engine::CanvasText>().text = "Play now";
    Object& off = s.world.createObject("Off");
    // A disabled canvas keeps its line, marked "(off)", while its children are left out. An
    // inactive object such as Gone gets no line at all.
    off.addComponent<engine::Canvas>().setEnabled(false);
    s.world.createObject("Hidden", &off).addComponent<engine::CanvasText>().text = "unseen";

    s.world.createObject("Overlay").addComponent<FpsOverlay>();
    s.world.step(0.02f);

    EXPECT_EQ(s.ui().dump(),
              "UI Root: root 800x480\n"
              "  UI Root/Menu: panel\n"
              "    UI Root/Menu/Title: label \"Main Menu\"\n"
              "    UI Root/Menu/Play: sprite btn_play 120x40; button\n"
              "    UI Root/Menu/Locked: sprite lock 40x40 color=(1,0,0,1); button (disabled)\n"
              "    UI Root/Menu/Group/Zoom: sprite bar 200x20 fill=0.5; slider 0.5\n"
              "    UI Root/Menu/Health: progress 0.75\n"
              "    UI Root/Menu/Name: input \"Player\\n1\"\n"
              "    UI Root/Menu/List: panel clip=(0,0,200,60) offset=(0,10)\n"
              "      UI Root/Menu/List/Row0: label \"AK47\"\n"
              "      UI Root/Menu/List/Row1: label \"M4\" (clipped)\n"
              "  UI Root/Message: panel alpha=0.5\n"
              "    UI Root/Message/Text: label \"Saved\" alpha=0.5\n"
              "Canvas: canvas 800x480\n"
              "  Canvas/Promo: image promo_icon\n"
              "  Canvas/Caption: text \"Play now\"\n"
              "Off: canvas (off)\n"
              "gui:\n"
              "  label (10,10,200,20) \"FPS 50\"\n");
}

}  // namespace
