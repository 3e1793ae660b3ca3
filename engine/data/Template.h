#pragma once
// A template: an object hierarchy authored as data (resource kind "template",
// files ending ".template.json" under assets/resources/), instantiated any
// number of times with engine::instantiate (Instantiate.h).
#include <memory>
#include <string>

#include "engine/core/Resource.h"
#include "engine/data/SceneData.h"

namespace engine {

class Template : public Resource {
public:
    explicit Template(std::shared_ptr<const SceneData> data) : data_(std::move(data)) {}

    // The name of its top object; a copy is named this plus "(Clone)".
    const std::string& name() const { return data_->nodes().front().name; }
    const std::shared_ptr<const SceneData>& data() const { return data_; }

private:
    std::shared_ptr<const SceneData> data_;  // exactly one root, at node 0
};

}  // namespace engine
