#pragma once
// A text file from the resources folder: the XML catalogues, JSON and plain
// text (resource kind "text": .xml, then .txt, then .json).
#include <string>

#include "engine/core/Resource.h"

namespace engine {

class TextAsset : public Resource {
public:
    std::string text;  // the file's bytes, unchanged
};

}  // namespace engine
