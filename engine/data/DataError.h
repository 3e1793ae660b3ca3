#pragma once
// The one error shape of everything read from data files:
//     file: object path: field: reason
// with the parts that do not apply left out ("scenes/map1.json: bad JSON ...").
#include <stdexcept>
#include <string>

namespace engine {

struct DataError : std::runtime_error {
    std::string file;    // relative to the asset folder: "scenes/map1.json"
    std::string object;  // object path in the file: "Player/Gun"
    std::string field;   // "WeaponBehavior.bulletsLeft", "position", "components[2]"
    std::string reason;

    DataError(std::string file_, std::string object_, std::string field_, std::string reason_)
        : std::runtime_error(format(file_, object_, field_, reason_)),
          file(std::move(file_)),
          object(std::move(object_)),
          field(std::move(field_)),
          reason(std::move(reason_)) {}

    static std::string format(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& reason) {
        std::string s = file;
        for (const std::string* part : {&object, &field, &reason}) {
            if (part->empty()) continue;
            if (!s.empty()) s += ": ";
            s += *part;
        }
        return s;
    }
};

}  // namespace engine
