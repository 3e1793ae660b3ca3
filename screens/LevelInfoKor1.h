#pragma once
// The Kor1 set's level information (game state 24): the targets of the
// chosen hostage-rescue or break-bomb level over the store, with "PlayBtn",
// which loads the level behind this screen's own progress bar, and
// "CloseBtn", back to the store's level page. Its buttons call OnClick.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class UiLabel;
class UiProgressBar;
}  // namespace engine

class LevelInfoKor1 : public engine::Component {
    ZK_COMPONENT(LevelInfoKor1, engine::Component)
public:
    static engine::Handle<LevelInfoKor1> levelInfoKor1;  // published when it starts
    static std::string LScene;                           // "map", then the scene being loaded

    engine::Handle<engine::Object> levelInfo;  // the screen's root
    engine::Handle<engine::UiLabel> task, task2;
    engine::Handle<engine::UiProgressBar> slider;  // the loading progress

    static void bind(engine::ClassBinder<LevelInfoKor1>& b);
    void onStart() override;
    void onGui() override;

    // true: state 24 and the chosen level's targets; false: hidden.
    void ShowLevelInfo(bool bShow);
    void OnClick();

    // State 13, the progress bar shown.
    void ShowProgressUI();
    void CompleteSlider();
    // The loading routine: the held load of the current map.
    engine::Routine LoadScene();
};
