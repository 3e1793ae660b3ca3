#include "screens/ScreenUi.h"

#include "screens/ShowMessage.h"

namespace screenui {

void message(const std::string& text) {
    if (ShowMessage* m = ShowMessage::msg.get()) m->showMsg(text);
}

}  // namespace screenui
