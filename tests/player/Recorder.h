/*
 * Lets a test see which named calls reached an object and in what order. bind ties each name to a
 * method, and each method appends its own text to one shared list, so the order between different
 * calls can be compared as well.
 */
#pragma once
// A component that writes down the calls by name it receives, as
// "<method>" or "<method> <bool>", so tests can assert on what reached it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace playertest {

class Recorder : public engine::Component {
    ZK_COMPONENT(Recorder, engine::Component)
public:
    std::vector<std::string> calls;

    // A name has to be bound here for a call by name to find its method, so a new call needs both
    // a line here and a method below. The strings must match what senders use, letter case
    // included.
    static void bind(engine::ClassBinder<Recorder>& b) {
        b.method("ApplyDamage", &Recorder::ApplyDamage);
        b.method("setShoot", &Recorder::setShoot);
        b.method("Breaked", &Recorder::Breaked);
        b.method("Rescued", &Recorder::Rescued);
        b.method("BoltpullSound", &Recorder::BoltpullSound);
        b.method("InsertshellSound", &Recorder::InsertshellSound);
        b.method("ShootSound", &Recorder::ShootSound);
        b.method("ShootEmptySound", &Recorder::ShootEmptySound);
        b.method("shoot1", &Recorder::shoot1);
        b.method("reload", &Recorder::reload);
        b.method("draw", &Recorder::draw);
    }
    void ApplyDamage(bool head) { calls.push_back(head ? "ApplyDamage true" : "ApplyDamage false"); }
    void setShoot(bool b) { calls.push_back(b ? "setShoot true" : "setShoot false"); }
    void Breaked() { calls.push_back("Breaked"); }
    void Rescued() { calls.push_back("Rescued"); }
    void BoltpullSound() { calls.push_back("BoltpullSound"); }
    void InsertshellSound() { calls.push_back("InsertshellSound"); }
    void ShootSound() { calls.push_back("ShootSound"); }
    void ShootEmptySound() { calls.push_back("ShootEmptySound"); }
    void shoot1() { calls.push_back("shoot1"); }
    void reload() { calls.push_back("reload"); }
    void draw() { calls.push_back("draw"); }
};

}  // namespace playertest
