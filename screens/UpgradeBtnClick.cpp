#include "screens/UpgradeBtnClick.h"

#include "engine/core/ProcessState.h"

bool UpgradeBtnClick::bUpgradeBtnPressed = false;

ZK_PROCESS_STATE_VALUES(UpgradeBtnClick, UpgradeBtnClick::bUpgradeBtnPressed);

void UpgradeBtnClick::bind(engine::ClassBinder<UpgradeBtnClick>& b) {
    b.method("OnPress", &UpgradeBtnClick::OnPress);
    b.method("OnClick", &UpgradeBtnClick::OnClick);
}

void UpgradeBtnClick::OnPress(bool isPressed) { bUpgradeBtnPressed = isPressed; }

void UpgradeBtnClick::OnClick() { bUpgradeBtnPressed = false; }

ZK_REGISTER_COMPONENT(UpgradeBtnClick)
