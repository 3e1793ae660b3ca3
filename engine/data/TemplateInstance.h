#pragma once
// A scene's or template's way to include a template: when created, it
// instantiates `source` under its own object (at the template's own local
// placement), once. A missing template is reported and nothing is made.
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/Template.h"

namespace engine {

class TemplateInstance : public Component {
    ZK_COMPONENT(TemplateInstance, Component)
public:
    std::shared_ptr<Template> source;
    Handle<Object> instance;  // the copy, once made

    static void bind(ClassBinder<TemplateInstance>& b);
    void onCreate() override;
};

}  // namespace engine
