#pragma once
// The top bar shared by the screens of the mode screen set: the coin balance,
// the current mode's picture and the buttons that walk the player through the
// set ("BeginButtom" onward from the hub, the loadout, the map selection and
// the level list; "SwitchMode" back to the mode select) and open the coin,
// gift and new-player gift panels. Its handler is bound to those buttons in
// the scene, behind the router's recording of the clicked name.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiSprite;
}  // namespace engine

class CommonUI : public engine::Component {
    ZK_COMPONENT(CommonUI, engine::Component)
public:
    static engine::Handle<CommonUI> commonUIScript;  // published when it starts

    engine::Handle<engine::UiLabel> coins;
    engine::Handle<engine::UiSprite> modeSprite;
    engine::Handle<engine::UiLabel> mode;  // laid out with the bar; nothing writes it

    static void bind(engine::ClassBinder<CommonUI>& b);
    void onStart() override;

    // The balance and the current mode's picture (modes 0 to 2; any other
    // mode leaves the picture as it is). Every screen of the set calls it
    // after the balance changes.
    void UpdateCommon();
    void CommonBtnResponse();

    // The published bar refreshed; nothing when there is none.
    static void Refresh();

private:
    void beginFromState();
};
