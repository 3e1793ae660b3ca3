#pragma once
// What happened in a played level, for the play log of `zkgame play --log`:
// every one-line message the display showed, in order, as the label read
// when it came up, and the bombs the break-bomb mode's display counts as
// defused. Looks once per frame; reads only what the screen shows.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/UiWidget.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "modes/BreakBombModeManager.h"
#include "screens/ShowMessage.h"

struct PlayEvents {
    std::vector<std::string> messages;

    void look() {
        const ShowMessage* m = ShowMessage::msg.get();
        const std::string text = m && m->bShow && m->guiText ? m->guiText->text : std::string();
        // A message counts once, when its text first shows.
        if (!text.empty() && (text != last_ || m->startTime != lastStart_)) messages.push_back(text);
        last_ = text;
        lastStart_ = m ? m->startTime : 0;
        if (GameR::modeManager && GameR::modeManager->curMode == GameMode::BreakBomb) {
            bombLevel_ = true;
            defused_ = BreakBombModeManager::hasBreakedBombCount;
            placed_ = BreakBombModeManager::needBreakBombCount;
        }
    }

    void print() const {
        std::printf("play log: %zu messages\n", messages.size());
        for (const std::string& t : messages) std::printf("  message \"%s\"\n", t.c_str());
        if (bombLevel_) std::printf("play log: bombs defused %d of %d\n", defused_, placed_);
    }

private:
    std::string last_;
    float lastStart_ = 0;
    bool bombLevel_ = false;
    int defused_ = 0, placed_ = 0;
};
