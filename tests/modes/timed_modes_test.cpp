// The hostage-rescue and break-bomb modes on the arena: the level's size
// from the chosen level, the guard, the proximity watch and the rescue bar,
// both goals of a rescue, the bombs, their defusal and their explosion, and
// no end action once the level is over.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "enemies/Hostage.h"
#include "enemies/Terrorist.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/LevelRules.h"
#include "game/LevelState.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBomb.h"
#include "modes/BreakBombModeManager.h"
#include "modes/GameManagerR.h"
#include "modes/HostageRescueModeManager.h"
#include "modes/ModeRoles.h"
#include "screens/PlayUI.h"
#include "screens/QDT.h"
#include "tests/enemies/ArenaTest.h"
#include "tests/game/RecordingDisplay.h"

namespace {

using engine::Handle;
using engine::Object;
using engine::Vec3;

// One world step in seconds. Tests take a single step where an object destroyed during play has to
// be gone before they look again.
constexpr float kFrame = 0.05f;

std::shared_ptr<engine::Template> load(const char* path) { return engine::Resources::load<engine::Template>(path); }

class TimedModeTest : public arena::ArenaTest {
protected:
    // A handle whose object has been destroyed tests false and is skipped, so the result can be
    // shorter than the list. Dead gangsters still present are included.
    static std::vector<Terrorist*> roles(const std::vector<Handle<Object>>& list) {
        std::vector<Terrorist*> out;
        for (const auto& o : list)
            if (o) out.push_back(o->getComponent<Terrorist>());
        return out;
    }
    // Fires body shots until the role dies. A role that is already dead takes none, so lists that
    // still hold corpses can be passed through again.
    static void kill(Terrorist& t) {
        while (t.roleState != RoleState::Die) t.TakeShot(arena::gunShot(false));
    }
    // Kills every gangster of each wave as it comes, until none is sent.
    template <class M>
    void killEveryGangster(M& m) {
        // A pending CreateQG means another wave is due, and 3.1 seconds carry the world past its
        // delay. The bound of 12 ends the loop even if the manager keeps scheduling waves.
        for (int wave = 0; wave < 12; ++wave) {
            for (Terrorist* t : roles(m.gangstersList)) kill(*t);
            if (!m.isInvoking("CreateQG")) return;
            seconds(3.1f);
        }
    }
    // Gives an empty text when the screen or its label is missing, so the comparison fails instead
    // of a null being followed.
    std::string task() const {
        const PlayUI* ui = PlayUI::playUIScript.get();
        const engine::UiLabel* l = ui ? ui->task.get() : nullptr;
        return l ? l->text : "";
    }
    // Both flags are needed, since a lost level is over as well.
    bool won() const { return LevelState::over && LevelState::won; }

    // Lives as long as the test, so its counts add up over several starts. Tests therefore compare
    // with an earlier count where only new calls matter.
    gametest::RecordingDisplay display;
    bool over() const { return LevelState::over; }
};

// ---- Hostage rescue ----------------------------------------------------------

class HostageModeTest : public TimedModeTest {
protected:
    void SetUp() override {
        TimedModeTest::SetUp();
        display.listen();
        GameR::modeManager->curMode = GameMode::HostageRescue;
        Object& rig = w().createObject("Rig");
        m = &rig.addComponent<HostageRescueModeManager>();
        // A manager added in code gets its templates here. They must be in place before start(),
        // which creates the first gangsters and the hostages.
        m->gangsterAK47 = {load("Enemies/TerroristForResuedHostageAK47")};
        m->gangsterM4 = {load("Enemies/TerroristForResuedHostageM4")};
        m->hostagePref = load("Enemies/Hostage");
    }
    // The level has to be chosen before Create, which works out the counts and the time limit from
    // it.
    void start(int level) {
        HostageRescueModeManager::curSelectLevel = level;
        ModeRoles::Create(GameR::modeManager->curMode);
    }
    std::vector<Hostage*> hostages() const {
        std::vector<Hostage*> out;
        for (const auto& o : m->hostagesList)
            if (o) out.push_back(o->getComponent<Hostage>());
        return out;
    }
    // Up and counted, as after a full rescue bar and the get-up.
    static void standUp(Hostage& h) {
        h.Rescued();
        // Completing the get-up by hand skips the wait for it, so the rescue counts at once.
        h.StandComplete();
    }

    HostageRescueModeManager* m = nullptr;
};

TEST_F(HostageModeTest, LevelSetsGangstersHostagesAndTimeAndSendsOneGuard) {
    struct Case {
        int level, gangsters, hostages;
        float seconds;
    };
    for (const Case& c : {Case{1, 1, 1, 50}, Case{10, 10, 4, 320}}) {
        // A count left from an earlier level, which the new start must bring back to 0.
        HostageRescueModeManager::hasRescueHostageCount = 7;
        start(c.level);
        EXPECT_EQ(HostageRescueModeManager::gangstersCount, c.gangsters) << c.level;
        EXPECT_EQ(HostageRescueModeManager::needRescueHostageCount, c.hostages) << c.level;
        EXPECT_FLOAT_EQ(HostageRescueModeManager::timeLimit, c.seconds) << c.level;
        EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 0);
        EXPECT_EQ(HostageRescueModeManager::curWave, 1);
        ASSERT_EQ(hostages().size(), static_cast<std::size_t>(c.hostages));
        // The set keeps one entry per ground position, so two hostages on one spot would make it
        // smaller than the list.
        std::set<std::tuple<float, float>> at;
        for (Hostage* h : hostages()) {
            at.insert({h->transform().position().x, h->transform().position().z});
            EXPECT_EQ(h->object().tag(), "Hostage");
        }
        EXPECT_EQ(at.size(), hostages().size()) << "two hostages share a point";
        // Each comparison adds 1 or 0. Level 10 has ten gangsters and still sends a single guard
        // with its first wave.
        int guards = 0;
        for (Terrorist* t : roles(m->gangstersList)) guards += t->roleState == RoleState::SeekHostage;
        EXPECT_EQ(guards, 1) << c.level;
        // Removes this pass's hostages at once, so the next start is measured by its own.
        for (const auto& o : m->hostagesList) w().destroyImmediate(*o);
    }
}

TEST_F(HostageModeTest, StandingAtAHostageRunsTheBarUntilItGetsUpAndWalkingAwayStopsIt) {
    start(3);  // three hostages
    ASSERT_EQ(hostages().size(), 3u);
    Hostage& h = *hostages()[0];
    // An offset of 1.5 on both axes is about 2.1 units away, which is within the watch's reach.
    a.player->transform().setPosition(h.transform().position() + Vec3(1.5f, 0, 1.5f));
    // Slightly over one second, enough for the watch to notice the change.
    seconds(1.1f);
    EXPECT_TRUE(HostageRescueModeManager::rescueingHostag);
    EXPECT_EQ(display.last("ShowRescueHostage"), "ShowRescueHostage on");
    const int bars = display.count("ShowRescueHostage on");
    // Away before the bar is full: hidden within a second and nothing sent.
    a.player->transform().setPosition({0, 0, -20});
    seconds(1.1f);
    EXPECT_FALSE(HostageRescueModeManager::rescueingHostag);
    EXPECT_EQ(display.last("ShowRescueHostage"), "ShowRescueHostage off");
    // Time alone must not raise a hostage whose bar was stopped: after four more seconds it is
    // still down.
    seconds(4);
    EXPECT_EQ(h.roleState, HostageRoleState::Down);
    // Back and staying: the bar fills, the hostage gets up and counts.
    a.player->transform().setPosition(h.transform().position() + Vec3(1.5f, 0, 1.5f));
    seconds(3);
    EXPECT_EQ(display.count("ShowRescueHostage on"), bars + 1) << "one bar per stay, however long";
    h.object().sendMessage("Rescued");  // as the display's bar does once full
    // Taken before the get-up ends, so the later comparison sees the refresh that belongs to the
    // rescue.
    const int refreshes = display.count("RefreshPlayData");
    // The message only starts the get-up. bRescued turns true some frames later, and the count is
    // read after that.
    ASSERT_TRUE(stepUntil([&] { return h.bRescued; }, 10));
    EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 1);
    EXPECT_GT(display.count("RefreshPlayData"), refreshes) << "the display redraws the count";
    EXPECT_FALSE(over());
    // The one rescued is no longer watched: the bar goes.
    seconds(1.1f);
    EXPECT_FALSE(HostageRescueModeManager::rescueingHostag);
    standUp(*hostages()[1]);
    EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 2);
}

TEST_F(HostageModeTest, TheWatchFollowsThePlayerOfTheRigInUse) {
    // The manager met another rig's player at creation; that rig was switched off after the load.
    Object& other = w().createObject("OtherRig");
    other.setTag("Player");
    other.transform().setPosition({0, 0, -20});
    // The manager already holds a player, but an inactive one 20 units off. The flag can turn true
    // only if the watch measures from the active rig's player, 1.5 units from the hostage.
    m->player = other;
    other.setActive(false);
    start(1);
    a.player->transform().setPosition(hostages()[0]->transform().position() + Vec3(1.5f, 0, 0));
    seconds(1.1f);
    EXPECT_TRUE(HostageRescueModeManager::rescueingHostag);
}

TEST_F(HostageModeTest, TheWinNeedsEveryGangsterDeadAndEveryHostageRescuedWhicheverComesLast) {
    // Runs the same level twice, once with the last kill before the last rescue and once after it,
    // since either event must be able to complete the win.
    for (const bool killsFirst : {true, false}) {
        // The first pass leaves the level won, and these flags would carry that into the second.
        LevelState::over = false;
        LevelState::won = false;
        start(2);  // two gangsters, two hostages
        ASSERT_EQ(hostages().size(), 2u);
        // One of the two is rescued up front in both passes, so exactly one goal is still
        // incomplete at each check inside the branches.
        standUp(*hostages()[0]);
        if (killsFirst) {
            killEveryGangster(*m);
            EXPECT_FALSE(over()) << "won with a hostage left";
            // Both gangsters have been sent and killed, so no further wave may be scheduled while
            // the last hostage waits.
            EXPECT_FALSE(m->isInvoking("CreateQG"));
            standUp(*hostages()[1]);
        } else {
            standUp(*hostages()[1]);
            EXPECT_FALSE(over()) << "won with gangsters left";
            killEveryGangster(*m);
        }
        EXPECT_TRUE(won()) << killsFirst;
        EXPECT_EQ(HostageRescueModeManager::hasRescueHostageCount, 2);
        EXPECT_EQ(HostageRescueModeManager::killedCount, 2);
        for (const auto& o : m->hostagesList) w().destroyImmediate(*o);
        w().step(kFrame);
    }
}

TEST_F(HostageModeTest, NothingEndsALevelThatIsAlreadyOver) {
    start(1);  // one gangster, one hostage
    Hostage& h = *hostages()[0];
    // The rescue has to begin before the level ends, so that its completion falls after the end.
    h.Rescued();  // getting up as the time runs out
    EXPECT_EQ(display.count("StartCountdown"), 1);
    LevelRules::current().EndLevel(LevelEnd::TimeUp);  // as the display's countdown ends it
    ASSERT_TRUE(over());
    ASSERT_FALSE(won());
    // With this kill and the finished get-up both goals are met, and the level must still stay
    // lost.
    for (Terrorist* t : roles(m->gangstersList)) kill(*t);
    ASSERT_TRUE(stepUntil([&] { return h.bRescued; }, 5));
    EXPECT_FALSE(LevelState::won);
    EXPECT_FALSE(m->isInvoking("CreateQG"));
    // The rescued hostage still follows the player after the end.
    a.player->transform().setPosition({0, 0, -20});
    seconds(0.5f);
    EXPECT_EQ(h.roleState, HostageRoleState::Walk);
}

// ---- Break bomb --------------------------------------------------------------

class BombModeTest : public TimedModeTest {
protected:
    void SetUp() override {
        TimedModeTest::SetUp();
        display.listen();
        GameR::modeManager->curMode = GameMode::BreakBomb;
        Object& rig = w().createObject("Rig");
        m = &rig.addComponent<BreakBombModeManager>();
        m->gangsterAK47 = {load("Enemies/TerroristForBreakBombAK47")};
        m->gangsterM4 = {load("Enemies/TerroristForBreakBombM4")};
        m->bombPref = load("Modes/BreakBomb");
    }
    void start(int level) {
        BreakBombModeManager::curSelectLevel = level;
        ModeRoles::Create(GameR::modeManager->curMode);
    }
    std::vector<BreakBomb*> bombs() const {
        std::vector<BreakBomb*> out;
        for (const auto& o : m->bombsList)
            if (o) out.push_back(o->getComponent<BreakBomb>());
        return out;
    }
    // Other effects share the EF tag, so the blasts are told apart by the name their template's
    // instances carry. Each match adds 1.
    int blasts() {
        int n = 0;
        for (const Object* o : w().findAllWithTag("EF")) n += o->name() == "BombBlast(Clone)";
        return n;
    }

    BreakBombModeManager* m = nullptr;
};

TEST_F(BombModeTest, LevelSetsGangstersBombsAndTimeAndPlacesTheBombs) {
    struct Case {
        int level, gangsters, bombs;
        float seconds;
    };
    // Level 10 is where the gangster count starts again at 1 while four bombs remain, so the limit
    // is 20 + 4 × 30 = 140 seconds.
    for (const Case& c : {Case{1, 2, 1, 70}, Case{10, 1, 4, 140}}) {
        start(c.level);
        EXPECT_EQ(BreakBombModeManager::gangstersCount, c.gangsters) << c.level;
        EXPECT_EQ(BreakBombModeManager::needBreakBombCount, c.bombs) << c.level;
        EXPECT_FLOAT_EQ(BreakBombModeManager::timeLimit, c.seconds) << c.level;
        ASSERT_EQ(bombs().size(), static_cast<std::size_t>(c.bombs));
        std::set<std::tuple<float, float>> at;
        for (BreakBomb* b : bombs()) {
            at.insert({b->transform().position().x, b->transform().position().z});
            EXPECT_EQ(b->object().tag(), "BombBreak");
            // The angle is recovered from a quaternion, hence the tolerance.
            EXPECT_NEAR(engine::eulerFromQuat(b->transform().rotation()).y, 30, 0.01f) << "the template's rotation";
        }
        EXPECT_EQ(at.size(), bombs().size()) << "two bombs share a point";
        for (const auto& o : m->bombsList) w().destroyImmediate(*o);
    }
}

TEST_F(BombModeTest, ABombIsDefusedOnceAndTheDisplayCountsIt) {
    start(3);  // three bombs
    ASSERT_EQ(bombs().size(), 3u);
    Object& first = bombs()[0]->object();
    // The defused bomb stays in the world until the frame ends, so the second message still
    // reaches it. Three messages over two bombs must count as 2.
    first.sendMessage("Breaked");
    first.sendMessage("Breaked");  // a second full bar before the bomb is gone
    bombs()[1]->object().sendMessage("Breaked");
    EXPECT_EQ(BreakBombModeManager::hasBreakedBombCount, 2);
    // The label is refreshed by hand and shows defused over needed bombs.
    PlayUI::playUIScript->updatePlayData();
    EXPECT_EQ(task(), "2/3");
    // The step removes the two defused bombs, leaving one of three.
    w().step(kFrame);
    EXPECT_EQ(bombs().size(), 1u);
}

TEST_F(BombModeTest, KillingEveryGangsterInTimeWinsAndTheBombsStay) {
    start(2);  // three gangsters, two bombs
    killEveryGangster(*m);
    EXPECT_TRUE(won());
    EXPECT_EQ(BreakBombModeManager::killedCount, 3);
    // Gives a late explosion time to show before the bombs are counted.
    seconds(1);
    EXPECT_EQ(bombs().size(), 2u);
    EXPECT_EQ(blasts(), 0);
}

TEST_F(BombModeTest, ALostLevelBlowsUpEveryStandingBombAndALateKillWinsNothing) {
    // Time running out and the player's death are separate ends, and both must set off the bombs
    // that are left.
    for (const bool byTime : {true, false}) {
        LevelState::over = false;
        LevelState::won = false;
        start(3);  // four gangsters, three bombs
        bombs()[0]->object().sendMessage("Breaked");
        // Without this step the defused bomb would still be in the list and be taken for a
        // standing one.
        w().step(kFrame);
        // Handles instead of raw pointers, because the bombs are destroyed below and a handle to a
        // destroyed object tests false.
        std::vector<engine::Handle<BreakBomb>> standing;
        for (BreakBomb* b : bombs()) standing.emplace_back(*b);
        ASSERT_EQ(standing.size(), 2u);
        if (byTime) {
            EXPECT_GE(display.count("StartCountdown"), 1);
            LevelRules::current().EndLevel(LevelEnd::TimeUp);  // as the display's countdown ends it
        } else {
            LevelRules::current().EndLevel(LevelEnd::PlayerDied);
        }
        w().step(kFrame);
        w().step(kFrame);
        EXPECT_EQ(blasts(), 2) << byTime;
        // Each standing bomb blew up where it stood and is gone.
        for (const auto& b : standing) EXPECT_FALSE(b) << byTime;
        // A grenade that lands after the end kills them all: still lost, no new wave.
        for (Terrorist* t : roles(m->gangstersList)) kill(*t);
        // Puts the kill count at its goal, so the numbers alone would give a win and only the
        // ended level stands against it.
        BreakBombModeManager::killedCount = BreakBombModeManager::gangstersCount;
        m->CheckQGangsters();
        EXPECT_FALSE(LevelState::won) << byTime;
        EXPECT_FALSE(m->isInvoking("CreateQG"));
        // Blasts left over would be counted again in the second pass, giving 4 instead of 2.
        for (Object* o : w().findAllWithTag("EF")) w().destroyImmediate(*o);
        w().step(kFrame);
    }
}

}  // namespace
