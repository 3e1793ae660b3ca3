/*
 * Puts a template copy at the component's world placement when onStart runs.
 */
#include "engine/data/TemplateOnStart.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

namespace engine {

void TemplateOnStart::bind(ClassBinder<TemplateOnStart>& b) { b.field("template", &TemplateOnStart::tmpl); }

void TemplateOnStart::onStart() {
    // The handle empties when the copy is destroyed, so a further call would make another.
    if (copy) return;
    if (!tmpl) {
        Log::error("TemplateOnStart: no template on " + object().name());
        return;
    }
    copy = instantiate(*tmpl, transform().position(), transform().rotation());
}

ZK_REGISTER_COMPONENT(TemplateOnStart)

}  // namespace engine
