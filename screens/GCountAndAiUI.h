#pragma once
// The enemy-count setting panel of the menu scene (game state 11). Nothing
// opens it: it hides its panel on its first frame and stays hidden.
#include "engine/core/Component.h"

class GCountAndAiUI : public engine::Component {
    ZK_COMPONENT(GCountAndAiUI, engine::Component)
public:
    static engine::Handle<GCountAndAiUI> gCountAndAiUI;   // published on its first frame
    static engine::Handle<engine::Object> settingGCAIUI;  // its panel, from the scene's "settingGCAIUI"

    static void bind(engine::ClassBinder<GCountAndAiUI>& b);
    void onStart() override;

    // false hides the panel; true does nothing.
    void ShowQAiCountSetting(bool bShow);
    void ResponseShowQAiCountSettingBtn() {}

private:
    engine::Handle<engine::Object> panel_;
};
