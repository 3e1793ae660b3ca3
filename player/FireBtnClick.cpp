/*
 * Holds the zoom slider's flag and registers both buttons' handlers under the same three event
 * names through one template.
 */
#include "player/FireBtnClick.h"

#include "engine/core/ProcessState.h"

bool CameraSliderClick::bClickCameraSlider = false;

// Only the slider's flag is listed; the fire flag is a reference to storage in LevelState.
ZK_PROCESS_STATE_VALUES(CameraSliderClick, CameraSliderClick::bClickCameraSlider);

namespace {
template <class T>
void bindPressHandlers(engine::ClassBinder<T>& b) {
    b.method("OnPress", &T::OnPress);
    b.method("OnClick", &T::OnClick);
    b.method("OnRelease", &T::OnRelease);
}
}  // namespace

void FireBtnClick::bind(engine::ClassBinder<FireBtnClick>& b) { bindPressHandlers(b); }
void CameraSliderClick::bind(engine::ClassBinder<CameraSliderClick>& b) { bindPressHandlers(b); }

ZK_REGISTER_COMPONENT(FireBtnClick)
ZK_REGISTER_COMPONENT(CameraSliderClick)
