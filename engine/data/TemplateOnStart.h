#pragma once
// A placeholder in a scene for a copy of a template: when it starts, it puts a
// copy of `template` at its own world position and rotation (at the root of
// the scene, so the copy moves on its own). A scene that offers a choice of
// rigs carries one inactive placeholder per choice and activates the one it
// wants before the first frame; an inactive placeholder copies nothing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Template;

class TemplateOnStart : public Component {
    ZK_COMPONENT(TemplateOnStart, Component)
public:
    // Data field: "template", the template to copy.
    static void bind(ClassBinder<TemplateOnStart>& b);
    void onStart() override;

    std::shared_ptr<Template> tmpl;
    // The copy, once made; empty before the start and once it is destroyed.
    Handle<Object> copy;
};

}  // namespace engine
