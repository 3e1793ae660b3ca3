#pragma once
// The attribute tab of the mode set's hub (game state 5): the competitive
// tallies, the best elite kill count, the zombie level reached and the
// defence level with its progress; its "Upgrade" button opens the defence
// upgrade.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiProgressBar;
}  // namespace engine
class PlayerR;

class AttributeUI : public engine::Component {
    ZK_COMPONENT(AttributeUI, engine::Component)
public:
    static engine::Handle<AttributeUI> attributeUIScript;  // published when created, cleared when destroyed

    engine::Handle<engine::Object> attributeObj;
    engine::Handle<engine::UiLabel> cmode, emode, zmode, level;
    engine::Handle<engine::UiProgressBar> defense;

    static void bind(engine::ClassBinder<AttributeUI>& b);
    void onCreate() override;
    void onDestroy() override;

    void ShowAttribute(bool bShow);
    void AttributeBtnResponse();

    // The competitive result line: in `text` every "a" becomes the wins, then
    // every "b" the losses, "c" the kills and "d" the head shots.
    static std::string ResultLine(std::string_view text, const PlayerR& p);
};
