/*
 * Drives the engine's UI components through small scenes built in code and checks what a player
 * would see or touch. Each test builds its own scene, puts components on objects, sets their
 * fields and then reads back sizes, positions and values. Where touch matters, a tap or pointer
 * event goes through the scene's UI, and the journal of receiver calls shows who was told and in
 * what order. Positions are in UI units from the screen's centre, y upwards, and px turns them
 * into the points that touches take.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/UiLayout.h"

using engine::Object;
using engine::UiSprite;
using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;
using uitest::journal;
using uitest::px;
using uitest::UiScene;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ClampCase {
    float in, out;
};
// Both ends, both sides of them, and the two values that plain comparisons handle badly. NaN
// compares false with everything, so a clamp has to deal with it on purpose; here it must become
// 0, while infinity becomes 1.
const std::vector<ClampCase> kClampCases = {
    {-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.5f, 1}, {kNaN, 0}, {std::numeric_limits<float>::infinity(), 1},
};

TEST(Sprites, FillAmountIsClampedFromCodeAndFromData) {
    for (const ClampCase& c : kClampCases) {
        SCOPED_TRACE(c.in);
        UiScene s;
        auto& code = s.object("Code").addComponent<UiSprite>();
        code.setFillAmount(c.in);
        EXPECT_EQ(code.fillAmount(), c.out);

        // A scene file writes the field directly; the sprite clamps it when created.
        Object& o = s.world.createObjectUnawake("Data", s.rootObj);
        auto& data = o.addComponent<UiSprite>();
        *static_cast<float*>(UiSprite::staticClass().findField("fillAmount")->address(data)) = c.in;
        // The write through the field's address goes past setFillAmount, so the value is still raw
        // until this call.
        s.world.wake(o);
        EXPECT_EQ(data.fillAmount(), c.out);
    }
}

TEST(ProgressBars, ValueIsClampedAndDrivesTheForegroundFill) {
    for (const ClampCase& c : kClampCases) {
        SCOPED_TRACE(c.in);
        UiScene s;
        auto& fg = s.object("Fill").addComponent<UiSprite>();
        auto& bar = s.object("Health").addComponent<engine::UiProgressBar>();
        bar.foreground = &fg;
        // A start of 0.7 is none of the expected results, so a second setValue that did nothing
        // would fail in every case instead of matching a start value by chance.
        bar.setValue(0.7f);
        bar.setValue(c.in);
        EXPECT_EQ(bar.value(), c.out);
        EXPECT_EQ(fg.fillAmount(), c.out);
    }
}

// An upright slider (turned a quarter) counts from its foot; its thumb follows
// the value along it, and a finger on it tells its press and release receivers.
TEST(Sliders, AnUprightSliderCountsFromItsFootMovesItsThumbAndTellsPressAndRelease) {
    UiScene s;
    Object& o = s.object("Zoom", nullptr, {300, 0});
    // The quarter turn points the track's local x axis up the screen, so its 200 units of width
    // run from y -100 (the foot) to y 100.
    o.transform().setLocalEulerAngles({0, 0, 90});
    auto& track = o.addComponent<UiSprite>();
    track.width = 200;
    track.height = 24;
    auto& slider = o.addComponent<engine::UiSlider>();
    // The 5 is an offset across the track, there to show that the slider moves its thumb along
    // local x alone.
    Object& thumb = s.object("Handle", &o, {0, 5});
    slider.thumb = &thumb;
    s.probeFor(o, "zoom");
    slider.onPress.add(&o, "Pressed");
    slider.onRelease.add(&o, "Released");
    slider.onChange.add(&o, "Changed");

    // y -50 is 50 units above the foot, and 50 / 200 = 0.25. The thumb's local x is then -100 +
    // 0.25 * 200 = -50.
    s.ui().pointerDown(1, px(300, -50));  // a quarter of the way up from the foot
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
    EXPECT_NEAR(thumb.transform().localPosition().x, -50, 1e-3);
    EXPECT_NEAR(thumb.transform().localPosition().y, 5, 1e-6);  // across the track it stays
    s.ui().pointerMove(1, px(300, 100));
    s.ui().pointerUp(1, px(300, 100));
    EXPECT_NEAR(slider.value(), 1, 1e-4);
    EXPECT_NEAR(thumb.transform().localPosition().x, 100, 1e-3);
    // The press is told before the value it causes. The release comes at the point of the last
    // move, so the value stays 1 and no third change is written.
    EXPECT_THAT(journal(), ElementsAre("zoom:press@none", "zoom:change 0.25", "zoom:change 1", "zoom:release@none"));
}

// A label with a line height is as tall as its lines, about its pivot; without
// one it keeps its height whatever it shows.
TEST(Labels, ALineHeightSizesTheBoxToTheLinesShown) {
    struct Case {
        const char* text;
        float lineHeight;
        float height;
    };
    // One line of 18 gives 18 and three lines give 3 * 18 = 54, both in place of the height of 360
    // set below. A line height of 0 turns the sizing off, so the same three lines keep 360.
    for (const Case c : {Case{"Press F1", 18, 18}, Case{"a\nb\nc", 18, 54}, Case{"a\nb\nc", 0, 360}}) {
        SCOPED_TRACE(c.text);
        UiScene s;
        auto& label = s.object("Hint").addComponent<engine::UiLabel>();
        label.width = 240;
        label.height = 360;
        // With the pivot at the bottom left the box grows upwards from 0, so a changed height must
        // show in the top edge and leave y alone.
        label.pivot = {0, 0};
        label.lineHeight = c.lineHeight;
        label.text = c.text;
        engine::Rect r;
        ASSERT_TRUE(label.localRect(r));
        EXPECT_FLOAT_EQ(r.height, c.height);
        EXPECT_FLOAT_EQ(r.y, 0);  // the foot stays where the pivot puts it
        EXPECT_FLOAT_EQ(r.width, 240);
    }
}

TEST(Atlases, ReadSpriteSizesAndRefuseBadFiles) {
    std::string error;
    auto atlas = engine::Atlas::parse(
        R"({"sprites": {"ak47_gold": {"width": 120, "height": 48}, "dot": {"width": 1, "height": 2.5}}})", error);
    ASSERT_TRUE(atlas) << error;
    // The lookup gives a pointer that is null for an unknown name, so it is asserted before the
    // next line follows it.
    ASSERT_TRUE(atlas->spriteSize("ak47_gold"));
    EXPECT_EQ(*atlas->spriteSize("ak47_gold"), Vec2(120, 48));
    EXPECT_EQ(*atlas->spriteSize("dot"), Vec2(1, 2.5f));
    EXPECT_EQ(atlas->spriteSize("awp"), nullptr);

    // The reason is only the start of the expected message, since what follows "bad JSON: " is the
    // JSON reader's own wording.
    struct Bad {
        const char* text;
        const char* reason;
    };
    for (const Bad& b : std::vector<Bad>{
             {"{", "bad JSON: "},
             {"[]", "expects an object, got a list"},
             {R"({"sprites": []})", "sprites: expects an object, got a list"},
             {R"({"sprites": {"a": {"width": 1}}})", "sprites.a: height: missing (expects a number above 0)"},
             {R"({"sprites": {"a": [1, 2]}})", "sprites.a: expects an object, got a list"},
             {R"({"sprites": {"a": {"width": -1, "height": 2}}})",
              "sprites.a: width: expects a number above 0, got -1"},
             {R"({"sprites": {"a": {"width": 0, "height": 2}}})", "sprites.a: width: expects a number above 0, got 0"},
         }) {
        SCOPED_TRACE(b.text);
        // Without this, a parse that failed but wrote no reason could pass on the text left by the
        // case before.
        error.clear();
        EXPECT_EQ(engine::Atlas::parse(b.text, error), nullptr);
        EXPECT_EQ(error.substr(0, std::string(b.reason).size()), b.reason);
    }
    // The atlas type must also be registered as a resource kind, which is looked up by its C++
    // type.
    ASSERT_NE(engine::ResourceKinds::forType(typeid(engine::Atlas)), nullptr);
}

TEST(Sprites, NativeSizeComesFromTheAtlasAndUnknownNamesAreWarned) {
    UiScene s;
    auto atlas = std::make_shared<engine::Atlas>();
    atlas->path = "UI/Guns";
    atlas->addSprite("ak47_gold", {120, 48});
    auto& sprite = s.object("Gun").addComponent<UiSprite>();
    sprite.atlas = atlas;
    ASSERT_TRUE(sprite.nativeSize("ak47_gold"));
    EXPECT_EQ(*sprite.nativeSize("ak47_gold"), Vec2(120, 48));
    EXPECT_FALSE(sprite.nativeSize("m4"));

    // The capture has to be alive before the name is set, as the warning is logged during that
    // call.
    engine::LogCapture log;
    sprite.setSpriteName("m4");
    // An unknown name is warned about but kept, not dropped or replaced.
    EXPECT_EQ(sprite.spriteName(), "m4");
    EXPECT_TRUE(log.containsPart("atlas 'UI/Guns' has no sprite 'm4'"));
}

// A clipping panel at the centre showing 200 x 100 units, and buttons in it.
struct ClipScene : UiScene {
    engine::UiPanel* panel;
    ClipScene() {
        Object& list = object("List");
        panel = &list.addComponent<engine::UiPanel>();
        panel->clipping = true;
        // The first two numbers are the region's centre and the last two its size, so it spans x
        // -100 to 100 and y -50 to 50. Edge, 40 wide about x 100, therefore lies inside from 80 to
        // 100 and outside from 100 to 120.
        panel->clipRange = {0, 0, 200, 100};
        button("In", &list, {0, 0}, {40, 20});
        button("Edge", &list, {100, 0}, {40, 20});  // half inside
        button("Below", &list, {0, -200}, {40, 20});
    }
    // Gives the last journal entry of one tap. A hit button writes press, release and click in
    // that order, so the last entry is the click; the journal is cleared first so that a tap that
    // hits nothing can't return an older one.
    std::string tapped(Vec2 at) {
        journal().clear();
        ui().tap(at);
        return journal().empty() ? "nothing" : journal().back();
    }
};

TEST(Panels, OnlyTheClipRegionCanBeTouched) {
    ClipScene s;
    EXPECT_EQ(s.tapped(px(0, 0)), "In:click@In");
    EXPECT_EQ(s.tapped(px(90, 0)), "Edge:click@Edge");
    EXPECT_EQ(s.tapped(px(110, 0)), "nothing");  // the clipped half of Edge
    EXPECT_EQ(s.tapped(px(0, -200)), "nothing");
    // Clicking by name obeys the clip region too: a button outside it is an error, not a silent
    // click.
    EXPECT_THROW(s.ui().click("Below"), engine::UiError);

    // The offset moves the region (the content stays): now only Below shows.
    s.panel->clipOffset = {0, -200};
    // The region now spans y -250 to -150, which holds Below (-210 to -190) and leaves out In at
    // 0.
    EXPECT_EQ(s.tapped(px(0, -200)), "Below:click@Below");
    EXPECT_EQ(s.tapped(px(0, 0)), "nothing");
    EXPECT_NO_THROW(s.ui().click("Below"));

    // A clip range scaled on a wider screen, the way the game adapts it.
    s.panel->clipOffset = {0, 0};
    s.panel->clipRange = {0, 0, 200 * 1.6f, 100};
    // The region is now 320 wide and reaches x 160, so the part of Edge that was cut off before
    // takes the touch.
    EXPECT_EQ(s.tapped(px(110, 0)), "Edge:click@Edge");
}

TEST(ScrollViews, ScrollMovesTheContentUnderTheRegionAndResetBringsItsTopBack) {
    UiScene s;
    Object& list = s.object("List", nullptr, {0, 50});
    auto& panel = list.addComponent<engine::UiPanel>();
    panel.clipping = true;
    panel.clipRange = {0, 0, 200, 100};  // from y -50 to 50 in the panel
    auto& view = list.addComponent<engine::UiScrollView>();
    // The entries' centres are at y 30, -46, -122, -198 and -274, so only the first two reach into
    // the unscrolled region of -50 to 50.
    for (int i = 0; i < 5; ++i) s.button("Weapon" + std::to_string(i), &list, {0, 30.0f - 76 * i}, {180, 40});

    view.scrollBy({0, 150});  // drag up: the region stays on screen, the content slides
    // The object moves by +150 and the clip offset by -150, so the two cancel on screen: the
    // region's bottom is 50 - 50 = 0 before and 200 - 200 = 0 after. Changing one without the
    // other would make the region drift with the content.
    EXPECT_EQ(list.transform().localPosition(), Vec3(0, 200, 0));
    EXPECT_EQ(panel.clipOffset, Vec2(0, -150));
    EXPECT_EQ(panel.clipRect().y, -200);

    view.resetPosition();
    // The first entry's top edge (30 + 20) sits at the region's top.
    EXPECT_FLOAT_EQ(panel.clipRect().yMax(), 50);
    EXPECT_FLOAT_EQ(list.transform().localPosition().y, 50);
    EXPECT_NO_THROW(s.ui().click("Weapon0"));
    // Weapon3 spans y -218 to -178, well below the region's bottom at -50.
    EXPECT_THROW(s.ui().click("Weapon3"), engine::UiError);
}

TEST(Grids, RepositionLaysActiveChildrenOutInCells) {
    UiScene s;
    Object& g = s.object("Pages");
    auto& grid = g.addComponent<engine::UiGrid>();
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    grid.perLine = 2;
    std::vector<Object*> kids;
    // All start at (7, 7), which is no cell's position, so a child the grid didn't touch can be
    // told from one it placed.
    for (int i = 0; i < 5; ++i) kids.push_back(&s.object(std::to_string(i) + "MapSprite", &g, {7, 7}));
    kids[1]->setActive(false);
    grid.repositionNow();
    auto at = [&](int i) { return Vec2(kids[i]->transform().localPosition()); };
    // Child 1 is inactive and takes no cell, so child 2 gets the second one. With two per line the
    // cells fill to the right first, then step down by the cell height.
    EXPECT_THAT((std::vector<Vec2>{at(0), at(2), at(3), at(4)}),
                ElementsAre(Vec2(0, 0), Vec2(100, 0), Vec2(0, -50), Vec2(100, -50)));
    EXPECT_EQ(at(1), Vec2(7, 7));  // inactive: left alone

    grid.arrangement = engine::GridArrangement::Vertical;
    grid.repositionNow();
    // Now perLine counts down a column: children 0 and 2 fill the first, 3 and 4 the second.
    EXPECT_THAT((std::vector<Vec2>{at(0), at(2), at(3), at(4)}),
                ElementsAre(Vec2(0, 0), Vec2(0, -50), Vec2(100, 0), Vec2(100, -50)));
}

TEST(Anchors, PinToTheScreenSideAndFollowAScreenChange) {
    UiScene s;
    Object& coins = s.object("Coins");
    auto& anchor = coins.addComponent<engine::UiAnchor>();
    anchor.side = engine::AnchorSide::TopLeft;
    anchor.offset = {60, -20};
    anchor.apply();
    // The visible area is 800 x 480 units here, so its top-left corner is (-400, 240); adding the
    // offset gives (-340, 220).
    EXPECT_EQ(Vec2(coins.transform().localPosition()), Vec2(-340, 220));

    // 1280 x 720 keeps 480 units of height: 853.33 units wide.
    engine::Device::setScreenSize(1280, 720);
    // No apply() this time: an ordinary world step has to notice the new screen size and place the
    // object again.
    s.world.step(0.02f);
    EXPECT_FLOAT_EQ(coins.transform().localPosition().x, -1280.0f / 1.5f / 2 + 60);
    EXPECT_FLOAT_EQ(coins.transform().localPosition().y, 220);
    EXPECT_FLOAT_EQ(s.rootObj->getComponent<engine::UiRoot>()->visibleSize().x, 1280.0f / 1.5f);

    // Hits land where it is drawn: 60 x 20 units from the top-left corner, 1.5 pixels a unit.
    s.button("Exit", &coins, {0, 0}, {40, 40});
    // This tap is in raw pixels from the bottom left, (90, 690), so it checks the scale of 720 /
    // 480 = 1.5 by itself, without px.
    s.ui().tap({60 * 1.5f, 720 - 20 * 1.5f});
    EXPECT_THAT(journal(), ElementsAre("Exit:press@Exit", "Exit:release@Exit", "Exit:click@Exit"));
}

}  // namespace
