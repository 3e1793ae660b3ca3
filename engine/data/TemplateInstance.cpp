/*
 * Copies the bound template beneath the component's own object when onCreate runs, keeping a
 * handle to the result.
 */
#include "engine/data/TemplateInstance.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"

namespace engine {

void TemplateInstance::bind(ClassBinder<TemplateInstance>& b) { b.field("source", &TemplateInstance::source); }

void TemplateInstance::onCreate() {
    // A live handle means the copy exists.
    if (instance) return;
    if (!source) {
        Log::errorf("TemplateInstance on ", object().name(), ": no template");
        return;
    }
    instance = &instantiate(*source, &object());
}

ZK_REGISTER_COMPONENT(TemplateInstance)

}  // namespace engine
