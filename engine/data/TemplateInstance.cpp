#include "engine/data/TemplateInstance.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace engine {

void TemplateInstance::bind(ClassBinder<TemplateInstance>& b) { b.field("template", &TemplateInstance::tmpl); }

void TemplateInstance::onStart() {
    if (copy) return;
    if (!tmpl) {
        Log::error("TemplateInstance: no template on " + object().name());
        return;
    }
    copy = instantiate(*tmpl, transform().position(), transform().rotation());
}

ZK_REGISTER_COMPONENT(TemplateInstance)

}  // namespace engine
