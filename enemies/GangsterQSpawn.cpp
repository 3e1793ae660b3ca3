/*
 * Pairs child points with gangster templates by index and spawns one gangster for each pair.
 */
#include "enemies/GangsterQSpawn.h"

#include <algorithm>

#include "enemies/GangsterQ.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

void GangsterQSpawn::bind(engine::ClassBinder<GangsterQSpawn>& b) { b.field("gangsters", &GangsterQSpawn::gangsters); }

void GangsterQSpawn::onStart() {
    const auto& points = object().children();
    // The shorter list decides: five gangsters and three points give three spawns.
    const std::size_t n = std::min(points.size(), gangsters.size());
    if (n < gangsters.size()) engine::Log::warning("GangsterQSpawn: fewer points than gangsters; the rest stay out");
    for (std::size_t i = 0; i < n; ++i) {
        // An empty slot leaves its point unused, so later gangsters keep their own.
        if (!gangsters[i]) continue;
        const engine::Transform& at = points[i]->transform();
        engine::Object& o = engine::instantiate(*gangsters[i], at.position(), at.rotation());
        // A template without this component is still placed, only untagged.
        if (auto* g = o.getComponent<GangsterQ>()) {
            g->SetPlayerTag("Player");
            g->SetTowardTag("TowardTo");
        }
    }
}

ZK_REGISTER_COMPONENT(GangsterQSpawn)
