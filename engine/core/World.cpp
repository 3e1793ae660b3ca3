/*
 * Owns scenes, objects, routines and systems, and drives them one frame at a time through step. A
 * frame advances the clocks, then runs messages, starts, fixed steps, frame hooks, invokes,
 * routines, late and gui hooks, and frees what was marked for destruction near its end. Hooks may
 * create, destroy, park or move things at nearly any point, so the loops here copy handles first,
 * walk by index, or leave emptied slots to be closed up later. A destroyed component moves to the
 * graveyard, and mergePending frees it after taking it off the hook lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Calls.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
// Frame deltas are floats summed into double clocks: a wait of 0.1 s over ten
// frames of 0.01f must be over, not a few nanoseconds short.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Once this returns, the coroutine goes to its final suspend point, so its frame still exists when
// resumeRoutine reads the failure.
void Routine::promise_type::unhandled_exception() { failure = std::current_exception(); }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    // Stores an absolute clock value: a wait of 0.5 begun at time 2.0 is over at 2.5. A later
    // change of time scale alters how fast the clock gets there, not the target.
    h.promise().until = World::current().clock().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = World::current().clock().realtime + seconds;
}

// ---------------------------------------------------------------------------

World::World() {
    // Worlds can nest: the destructor makes the previous one current again.
    previous_ = gCurrent;
    gCurrent = this;
    // Built by hand, because createScene would make it the active scene and new root objects would
    // then land in it.
    auto keep = std::make_unique<Scene>();
    keep->name = "DontDestroyOnLoad";
    keep->keepAlive = true;
    keepAlive_ = keep.get();
    scenes_.push_back(std::move(keep));
    createScene("Untitled");
}

World::~World() {
    World* saved = gCurrent;
    gCurrent = this;  // hooks that run now see this world
    // Every scene stays until all are empty: a destroy hook of a kept object
    // may still read the active scene or make an object in it.
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = scenes_.size(); i-- > 0;) {
            // A destroy hook may unload scenes and shorten the list below this index.
            if (i >= scenes_.size()) continue;
            Scene& s = *scenes_[i];
            any |= !s.roots.empty();
            destroyRoots(s);
        }
    }
    scenes_.clear();
    // The stacks hold raw coroutine handles, so the frames must be destroyed by hand. That runs
    // the destructors of their locals, which is why it happens while the systems still exist.
    for (auto& r : routines_)
        for (auto h : r->stack) h.destroy();
    routines_.clear();
    for (auto& list : hookLists_) list.clear();
    graveyard_.clear();
    // Last made, first gone; a system gone is no longer found by the others.
    while (!systems_.empty()) {
        std::unique_ptr<System> last = std::move(systems_.back());
        systems_.pop_back();
        systemTypes_.pop_back();
        last.reset();
    }
    // If another world was current when this one began to go, that one stays current; otherwise
    // the world from before this one returns.
    gCurrent = saved == this ? previous_ : saved;
}

World& World::current() { return *gCurrent; }
World* World::currentOrNull() { return gCurrent; }

// ---- Objects ---------------------------------------------------------------

Object& World::makeObject(std::string name, Object* parent, bool awake) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *o;
    ref.awake_ = awake;
    ref.parent_ = parent;
    // A child belongs to its parent's scene, whichever scene is active.
    ref.scene_ = parent ? parent->scene_ : active_;
    if (parent) parent->children_.push_back(&ref);
    else addRoot(*ref.scene_, ref);
    ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy_);
    // Lets eraseObject find the slot without a search, so it must be kept right whenever objects_
    // is reordered.
    ref.index_ = objects_.size();
    objects_.push_back(std::move(o));
    return ref;
}

Object& World::createObject(std::string name, Object* parent) { return makeObject(std::move(name), parent, true); }

Object& World::createObjectUnawake(std::string name, Object* parent) {
    return makeObject(std::move(name), parent, false);
}

void World::wake(Object& root) {
    // Flags go up on the whole subtree before a hook runs, since activateComponents passes over
    // objects that are not awake.
    for (Object* o : root.hierarchy()) o->awake_ = true;
    if (root.activeInHierarchy_) activateComponents(root);
}

void World::createComponent(Component& c) {
    if (c.created_) return;
    // Set before the hook, so that a hook which leads back here does not run onCreate twice.
    c.created_ = true;
    // A class's table tells which per-frame hooks it replaces, when the table
    // is the component's own (a class made without the component macro
    // reports its base's, so it gets every hook).
    const ClassInfo& table = c.classTable();
    c.frameHooks_ = table.type && *table.type == typeid(c) ? table.frameHooks : std::uint8_t{kAllFrameHooks};
    // Queued before onCreate, so that a park made inside the hook finds the component here and
    // takes it out again.
    pending_.push_back(&c);
    runHook(c, &Component::onCreate, "onCreate");
}

void World::enableComponent(Component& c) {
    if (!c.created_ || c.live_ || c.destroyPending_) return;
    c.live_ = true;
    // startQueued_ keeps a component that is switched off and on before its start from being
    // queued twice. runStarts checks live_ again, so one that is off by then is passed over and
    // queued anew when it is next enabled.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(c);
    }
    runHook(c, &Component::onEnable, "onEnable");
}

void World::disableComponent(Component& c) {
    if (!c.live_) return;
    // Cleared first, so a hook that disables the component again returns at once.
    c.live_ = false;
    runHook(c, &Component::onDisable, "onDisable");
}

void World::activateComponents(Object& root) {
    // Handles rather than pointers, because a hook run for one object may destroy another further
    // down the list.
    std::vector<Handle<Object>> objs;
    for (Object* o : root.hierarchy()) objs.emplace_back(o);
    for (auto& h : objs) {
        Object* o = h.get();
        if (!o || !o->awake_) continue;
        std::vector<Handle<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& ch : comps) {
            Component* c = ch.get();
            // Asked again for each component: the hook of the one before may have deactivated or
            // destroyed the object.
            if (!c || c->destroyPending_ || !o->activeInHierarchy_ || o->destroyPending_) continue;
            createComponent(*c);
            // onCreate may just have changed either flag, so both are read after it.
            if (c->enabled_ && o->activeInHierarchy_) enableComponent(*c);
        }
    }
}

void World::deactivateComponents(Object& root) {
    std::vector<Handle<Object>> objs;
    for (Object* o : root.hierarchy()) objs.emplace_back(o);
    for (auto& h : objs) {
        Object* o = h.get();
        // A hook that ran earlier in this loop may have made the object active again; it then
        // keeps its components live.
        if (!o || o->activeInHierarchy_) continue;
        std::vector<Handle<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        bool hadRoutines = false;
        for (auto& ch : comps)
            if (Component* c = ch.get()) {
                // Read before disabling, as onDisable may destroy the component. Routines stop
                // here because the object went inactive; disabling a single component through
                // componentEnabledChanged leaves its routines running.
                hadRoutines |= c->hadRoutines_;
                disableComponent(*c);
            }
        if (hadRoutines) stopRoutinesOf(*o);
    }
}

void World::componentEnabledChanged(Component& c) {
    Object& o = *c.object_;
    // Nothing is lost by returning: activateComponents reads enabled_ when the object becomes
    // active.
    if (!o.awake_ || !o.activeInHierarchy_ || o.destroyPending_ || c.destroyPending_) return;
    if (c.enabled_) {
        createComponent(c);
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

void World::destroy(Object& o, float delay) {
    if (delay > 0) {
        // Due on the game clock, so a time scale of 0 holds it back. The object is not marked yet
        // and behaves normally until processDestroys finds it due.
        timedDestroys_.push_back({Handle<Object>(o), clock_.time + delay});
        return;
    }
    if (o.destroyPending_) return;
    // The whole subtree is marked now but freed in processDestroys. Until then its components are
    // refused starts, new routines and enabling.
    for (Object* d : o.hierarchy()) d->destroyPending_ = true;
    destroyQueue_.emplace_back(o);
}

void World::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void World::destroyImmediate(Object& o) { destroyNow(o); }

void World::keepAcrossLoads(Object& o) {
    if (o.parent_) {
        Log::warning(Log::join("keepAcrossLoads only works on root objects: ", o.name()));
        return;
    }
    if (o.scene_ == keepAlive_) return;
    // Must come before scene_ changes, because unlinkFromParent looks for the root in the list of
    // its present scene.
    unlinkFromParent(o);
    addRoot(*keepAlive_, o);
    for (Object* d : o.hierarchy()) d->scene_ = keepAlive_;
}

void World::destroyComponentNow(Component& c) {
    // The hooks below may destroy this same component. The handle is then empty, and c must not be
    // touched again.
    Handle<Component> h(c);
    c.destroyPending_ = true;
    disableComponent(c);
    if (!h) return;
    if (c.created_) runHook(c, &Component::onDestroy, "onDestroy");
    if (!h) return;
    // Only those that ever had any look through the lists: a scene of many
    // plain components goes in linear time.
    if (c.hadRoutines_) stopRoutines(c, 0, true);
    if (c.hadInvokes_) cancelInvoke(c, 0, true);
    for (auto& s : systems_) s->componentDestroyed(c);
    // Off the hook lists. The memory is kept until the next merge, so a hook
    // loop that is running now can still step over it.
    c.dead_ = true;
    c.markDead();
    liveDirty_ = true;
    // Ownership moves to the graveyard, so the pointers still in the hook lists stay readable
    // until mergePending drops them.
    auto& comps = c.object_->components_;
    auto ci = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (ci != comps.end()) {
        graveyard_.push_back(std::move(*ci));
        comps.erase(ci);
    }
}

void World::destroyNow(Object& root) {
    // A nested destroy from a hook may take the root away; the handle shows that after the hooks.
    Handle<Object> rootHandle(root);
    std::vector<Handle<Object>> objs;
    for (Object* o : root.hierarchy()) {
        o->destroyPending_ = true;
        objs.emplace_back(o);
    }
    // Hooks first, parents before children, while the hierarchy is whole.
    for (auto& h : objs) {
        Object* o = h.get();
        if (!o) continue;
        std::vector<Handle<Component>> comps;
        for (auto& c : o->components_) comps.emplace_back(c.get());
        // An object's components are all disabled before the first of them gets onDestroy.
        for (auto& ch : comps)
            if (Component* c = ch.get()) disableComponent(*c);
        for (auto& ch : comps)
            if (Component* c = ch.get()) {
                c->destroyPending_ = true;
                if (c->created_) runHook(*c, &Component::onDestroy, "onDestroy");
            }
    }
    Object* r = rootHandle.get();
    // The nested call that took the root has dealt with its subtree as well.
    if (!r) return;
    // Unlink the root, then free children before parents.
    unlinkFromParent(*r);
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        if (Object* o = it->get()) {
            // Children the hooks above made were not in the list: they go too.
            while (!o->children_.empty()) destroyNow(*o->children_.back());
            while (!o->components_.empty()) {
                Component& c = *o->components_.back();
                c.created_ = false;  // onDestroy already ran
                destroyComponentNow(c);
            }
            eraseObject(*o);
        }
}

void World::eraseObject(Object& o) {
    // Systems are told while the object is still linked and in memory.
    for (auto& s : systems_) s->objectDestroyed(o);
    // Children are freed before their parents: leave the parent's list, so
    // that no freed child is left in it to be touched when the parent goes.
    if (o.parent_) unlinkFromParent(o);
    for (Object* c : o.children_) {
        c->parent_ = nullptr;
        c->transform_.hierarchyChanged();
    }
    std::size_t i = o.index_;
    if (i >= objects_.size() || objects_[i].get() != &o) return;
    // The last object fills the gap, so erasing takes constant time. Erasing index 1 of 4 moves
    // the object at 3 to 1 and sets its index_ to 1. objects_ is therefore in no useful order, and
    // allObjects walks the scenes instead.
    if (i != objects_.size() - 1) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->index_ = i;
    }
    objects_.pop_back();
}

// ---- Lookup ------------------------------------------------------------------

void World::collect(Object& o, std::vector<Object*>& out, bool includeInactive) {
    // Below an inactive object nothing is active in the hierarchy, so the whole branch can be left
    // out.
    if (!includeInactive && !o.activeInHierarchy_) return;
    out.push_back(&o);
    for (Object* c : o.children_) collect(*c, out, includeInactive);
}

std::vector<Object*> World::allObjects(bool includeInactive) {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    // The ordinary scenes come first and the kept one last. Root entries can be null while a
    // teardown is running.
    for (auto& s : scenes_)
        if (!s->keepAlive)
            for (Object* r : s->roots)
                if (r) collect(*r, out, includeInactive);
    for (Object* r : keepAlive_->roots)
        if (r) collect(*r, out, includeInactive);
    return out;
}

Object* World::findWithTag(std::string_view tag) {
    return findFirst(false, [&](const Object& o) { return o.tag_ == tag; });
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (Object* o : allObjects(false))
        if (o->tag_ == tag) out.push_back(o);
    return out;
}

Object* World::find(std::string_view path) {
    // A plain name may match at any depth, while a slash ties the first part to a root object. For
    // "/Level/Door/Knob", first is "Level" and rest is "Door/Knob".
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    auto slash = path.find('/');
    if (slash == std::string_view::npos && !rooted)
        return findFirst(false, [&](const Object& o) { return o.name_ == path; });
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Object* found = nullptr;
    // The answer is passed out through found, since it may be a descendant and not the root being
    // tested. Returning false lets the search go on to another root of the same name.
    findFirst(false, [&](const Object& o) {
        if (o.parent_ || o.name_ != first) return false;
        if (rest.empty()) found = const_cast<Object*>(&o);
        else if (Object* d = o.findChild(rest); d && d->activeInHierarchy_) found = d;
        return found != nullptr;
    });
    return found;
}

// ---- Scenes ------------------------------------------------------------------

Scene& World::createScene(std::string name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    // Active from here on, so objects made without a parent land in it. The reference stays good
    // when scenes_ grows, because the scenes are held by pointer.
    active_ = s.get();
    scenes_.push_back(std::move(s));
    return *active_;
}

void World::unloadScene(Scene& s) {
    if (&s == keepAlive_) return;
    // Searched again after the hooks, which may add or remove scenes and leave an earlier iterator
    // stale.
    auto loaded = [&] { return std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &s; }); };
    if (loaded() == scenes_.end()) return;
    // The next scene is active before any destroy hook runs, so objects they
    // make land in a scene that stays.
    if (active_ == &s) {
        active_ = nullptr;
        // There is no break, so the last match wins: the most recently added scene that stays.
        for (auto& p : scenes_)
            if (!p->keepAlive && p.get() != &s) active_ = p.get();
        if (!active_) createScene("Untitled");
    }
    destroyRoots(s);
    if (auto it = loaded(); it != scenes_.end()) scenes_.erase(it);
}

void World::destroyRoots(Scene& s) {
    // One at a time, in order, from the live list: a hook may destroy a later
    // root, or put a new one in this scene (at the end, so this pass reaches
    // it). Roots taken away leave empty entries until the pass is over; a
    // pass that finds one left (a hook moved roots about) goes again.
    ++teardown_;
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = 0; i < s.roots.size(); ++i)
            if (Object* r = s.roots[i]) {
                any = true;
                destroyNow(*r);
            }
    }
    --teardown_;
    closeUpRoots(s);  // now: the caller may be about to drop the scene
    // Hooks may have emptied slots in other scenes too. Only the outermost teardown closes those
    // up, as an outer destroyRoots may still be walking one of them by index.
    if (teardown_ == 0) closeUpAllRoots();
}

void World::addRoot(Scene& s, Object& o) {
    // Just a hint: erasing a root shifts the later ones without updating theirs. With roots A, B,
    // C, removing A leaves B at 0 with hint 1; unlinkFromParent finds C there and searches
    // instead.
    o.rootHint_ = s.roots.size();
    s.roots.push_back(&o);
}

void World::unlinkFromParent(Object& o) {
    if (Object* p = o.parent_) {
        // Children go last first, so the one leaving is nearly always at the end.
        auto& kids = p->children_;
        auto it = std::find(kids.rbegin(), kids.rend(), &o);
        // A reverse iterator's base points one past its element, so next(it).base() is the element
        // itself.
        if (it != kids.rend()) kids.erase(std::next(it).base());
        // The object is now in no list at all; a caller that keeps it must file it under a parent
        // or a scene.
        o.parent_ = nullptr;
        return;
    }
    auto& roots = o.scene_->roots;
    std::size_t i = o.rootHint_;
    if (i >= roots.size() || roots[i] != &o) {
        auto it = std::find(roots.begin(), roots.end(), &o);
        if (it == roots.end()) return;
        i = static_cast<std::size_t>(it - roots.begin());
    }
    // During a teardown destroyRoots may be walking this list, and an erase would make it skip a
    // root.
    if (teardown_ > 0) {
        roots[i] = nullptr;
        o.scene_->holes_ = true;
    } else {
        roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void World::closeUpRoots(Scene& s) {
    if (!s.holes_) return;
    s.holes_ = false;
    std::erase(s.roots, nullptr);
    for (std::size_t i = 0; i < s.roots.size(); ++i) s.roots[i]->rootHint_ = i;
}

void World::closeUpAllRoots() {
    for (auto& s : scenes_) closeUpRoots(*s);
}

// Run at the very end of step, after the destroys, when the frame's hook and routine loops are
// over.
void World::atSceneSwitch(std::function<void()> fn) { sceneSwitches_.push_back(std::move(fn)); }

// ---- Calls by name -----------------------------------------------------------

void World::postExternalMessage(std::string objectName, std::string method, std::string arg) {
    external_.post({std::move(objectName), std::move(method), std::move(arg)});
}

void World::deliverExternalMessages() {
    // A receiver may post again: that message waits for the next frame.
    std::vector<ExternalMessage> batch;
    external_.drain(batch, [&](ExternalMessage& m) {
        Object* o = find(m.object);
        // A message that finds no receiver is dropped, not kept for a later frame.
        if (!o) {
            Log::info(Log::join("external message ", m.method, ": no object named ", m.object));
            return;
        }
        o->sendMessage(m.method, Value(std::move(m.arg)));
    });
}

void World::addInvoke(Component& c, NameId method, float delay, float repeat, bool realtime, const Value& arg) {
    // Said now, where the caller is, rather than when it would have been due.
    if (!c.classInfo().findMethod(method)) {
        Log::warning(Log::join("Invoke: ", c.classInfo().name, " on ", objectPath(*c.object_), " has no method ",
                               nameText(method)));
        return;
    }
    double now = realtime ? clock_.realtime : clock_.time;
    c.hadInvokes_ = true;
    // A negative delay counts as 0, and a delay of 0 still waits for the next runInvokes. One
    // added while runInvokes is calling waits for the next frame, because the due list is already
    // drawn up.
    invokes_.push_back({Handle<Component>(c), method, arg, now + std::max(0.0f, delay), repeat, realtime});
}

void World::cancelInvoke(Component& c, NameId method, bool all) {
    // Marks without erasing, since runInvokes may be holding indices into this vector.
    for (auto& i : invokes_)
        if (i.target.get() == &c && (all || i.method == method)) i.cancelled = true;
}

bool World::isInvoking(const Component& c, NameId method, bool any) const {
    for (auto& i : invokes_)
        if (!i.cancelled && i.target.get() == &c && (any || i.method == method)) return true;
    return false;
}

void World::runInvokes() {
    // Due calls run in order of due time, then of posting.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        auto& inv = invokes_[i];
        if (inv.cancelled) continue;
        double now = inv.realtime ? clock_.realtime : clock_.time;
        if (now + kTimeEpsilon >= inv.due) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(),
                     [&](std::size_t a, std::size_t b) { return invokes_[a].due < invokes_[b].due; });
    for (std::size_t idx : due) {
        // Copy out: the call may add invokes and move the vector.
        Invoke inv = invokes_[idx];
        // A call made earlier in this batch may have cancelled this one.
        if (inv.cancelled) continue;
        // Settled before the call, so that a cancel made inside it sticks. The next time counts
        // from the due time, not from now, so delays do not add up: due at 1.0 with repeat 0.5 and
        // run at 1.02, it is next due at 1.5. It runs at most once per frame, and a backlog is
        // worked off over the following frames.
        if (inv.repeat > 0) invokes_[idx].due += inv.repeat;
        else invokes_[idx].cancelled = true;
        Component* c = inv.target.get();
        if (!c) {
            invokes_[idx].cancelled = true;
            continue;
        }
        const Method* m = c->classInfo().findMethod(inv.method);
        if (m && m->routine) {
            Routine r;
            // Calling a routine method merely builds the coroutine, which starts suspended;
            // startRoutine then runs it up to its first wait.
            if (guardedCall(*c, nameText(inv.method), [&] { r = m->routine(*c, inv.arg); }))
                startRoutine(*c, inv.method, std::move(r));
            continue;
        }
        callByName(*c, inv.method, inv.arg);
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
}

// ---- Routines ----------------------------------------------------------------

void World::startRoutine(Component& c, NameId name, Routine r) {
    if (!r.valid()) return;
    // A refused routine is freed by the destructor of r without having run.
    if (!c.object_->activeInHierarchy_ || c.destroyPending_ || c.object_->destroyPending_) {
        Log::warning(Log::join("routine ", nameText(name), " not started: ", c.object_->name(), " is inactive"));
        return;
    }
    auto e = std::make_unique<RoutineEntry>();
    c.hadRoutines_ = true;
    e->owner = Handle<Component>(c);
    e->name = name;
    e->stack.push_back(r.release());
    // The entry is held by pointer, so this reference survives when the routine starts others and
    // routines_ grows.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    if (!resumeRoutine(ref)) ref.stopped = true;
}

bool World::resumeRoutine(RoutineEntry& e) {
    // While set, compactRoutines leaves the entry alone: destroying a coroutine that is executing
    // is undefined behaviour.
    e.running = true;
    bool alive = true;
    // The back of the stack is the innermost routine. A parent awaiting a child gives [parent,
    // child]; when the child ends it is popped and the parent resumes in the same call.
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        // Cleared so an old wait is not mistaken for a new one. If the routine suspends without
        // setting a kind, None makes it go on at the next frame phase.
        h.promise().wait = WaitKind::None;
        h.resume();
        if (h.promise().failure) {
            reportRoutineFailure(e, h.promise().failure);
            // A failure in a nested routine ends the whole stack; it is not thrown into the
            // parent.
            e.stopped = true;
        }
        // Stopped from inside or failed: the frames stay on the stack for compactRoutines to
        // destroy.
        if (e.stopped) break;
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the parent goes on at once
        }
        if (h.promise().wait == WaitKind::Child) {
            Routine::Handle child = std::exchange(h.promise().child, {});
            e.stack.push_back(child);
            continue;  // a nested routine starts at once
        }
        break;  // waiting
    }
    e.running = false;
    if (e.stack.empty()) alive = false;
    if (e.stopped) alive = false;
    if (alive) {
        auto& p = e.stack.back().promise();
        // Remember when it suspended, so "next" means a later one.
        p.until = p.wait == WaitKind::NextFrame     ? static_cast<double>(clock_.frameCount)
                  : p.wait == WaitKind::PhysicsStep ? clock_.fixedTime
                                                    : p.until;
    }
    return alive;
}

void World::reportRoutineFailure(const RoutineEntry& e, std::exception_ptr failure) {
    std::string what = "routine " + nameText(e.name);
    try {
        // Thrown again so that the handler below, and reportFailure called from it, run with this
        // exception as the current one.
        std::rethrow_exception(failure);
    } catch (...) {
        if (Component* c = e.owner.get()) reportFailure(*c, what);
        else Log::error(what + " failed");
    }
}

bool World::waitSatisfied(const Routine::promise_type& p, WaitKind phase) const {
    switch (p.wait) {
        case WaitKind::NextFrame:
            // A routine that suspends in frame 7 has until 7, so the routine pass of that same
            // frame passes it over and it resumes in frame 8.
            return phase == WaitKind::NextFrame && static_cast<double>(clock_.frameCount) > p.until;
        case WaitKind::GameSeconds: return phase == WaitKind::NextFrame && clock_.time + kTimeEpsilon >= p.until;
        case WaitKind::RealSeconds: return phase == WaitKind::NextFrame && clock_.realtime + kTimeEpsilon >= p.until;
        case WaitKind::Operation: return phase == WaitKind::NextFrame && (!p.operation || p.operation->isDone());
        case WaitKind::Predicate: return phase == WaitKind::NextFrame && (!p.predicate || p.predicate());
        // No stamp is needed: advanceRoutines visits an entry once per pass, so one that waits for
        // the end of frame again gets the next frame's.
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::PhysicsStep: return phase == WaitKind::PhysicsStep && clock_.fixedTime > p.until;
        case WaitKind::None: return phase == WaitKind::NextFrame;
        // resumeRoutine starts a child at once, so the innermost routine does not rest in this
        // state.
        case WaitKind::Child: return false;
    }
    return false;
}

void World::advanceRoutines(WaitKind phase) {
    // Routines started during the pass have already run to their first wait and are left for a
    // later pass.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || e.running || e.stack.empty()) continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        if (!waitSatisfied(e.stack.back().promise(), phase)) continue;
        if (!resumeRoutine(e)) e.stopped = true;
    }
    compactRoutines();
}

void World::compactRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e->running) return false;
        for (auto h : e->stack) h.destroy();
        return true;
    });
}

void World::stopRoutines(Component& c, NameId name, bool all) {
    for (auto& e : routines_)
        if (e->owner.get() == &c && (all || e->name == name)) e->stopped = true;
    // Frames are freed right away unless a routine is executing. In that case advanceRoutines may
    // be walking routines_ by index, and the marked entries wait for its sweep.
    bool anyRunning = false;
    for (auto& e : routines_) anyRunning |= e->running;
    if (!anyRunning) compactRoutines();
}

void World::stopRoutinesOf(Object& o) {
    // Marks only; the entries are freed by a later compactRoutines.
    for (auto& e : routines_)
        if (Component* c = e->owner.get(); c && c->object_ == &o) e->stopped = true;
}

bool World::isRoutineRunning(const Component& c, NameId name) const {
    for (auto& e : routines_)
        if (!e->stopped && e->owner.get() == &c && e->name == name) return true;
    return false;
}

// ---- The frame ---------------------------------------------------------------

bool World::runsBefore(const Component* a, const Component* b) {
    // Lower order_ first, ties by seq_. The hook lists are kept sorted by this, and insertHook and
    // removeHook search them by halves, so neither value may change while a component is listed.
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->seq_ < b->seq_;
}

// Linear for the usual case: only a few classes have an execution order of
// their own, and components mostly arrive in creation order. Items are split
// by order keeping arrival order, then each group is put in creation order (a
// check, nearly always). A comparison sort of a big scene's components costs
// a log factor and a pointer chase per compare.
template <class T, class Get>
void World::sortByRunOrder(std::vector<T>& items, Get get) {
    constexpr std::size_t kFewOrders = 16;
    auto before = [&](const T& a, const T& b) { return runsBefore(get(a), get(b)); };
    struct Group {
        int order;
        std::size_t count, at;
    };
    std::vector<Group> groups;
    for (const T& item : items) {
        const int order = get(item)->order_;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.order == order; });
        if (g != groups.end()) {
            ++g->count;
        } else if (groups.size() == kFewOrders) {
            // Nothing has been moved yet, so the fallback can sort the items as they stand.
            std::sort(items.begin(), items.end(), before);
            return;
        } else {
            groups.push_back({order, 1, 0});
        }
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    // Turns counts into start positions. Orders 0, 5, 0, -1 give groups -1, 0, 5 with counts 1, 2,
    // 1 and starts 0, 1, 3.
    std::size_t at = 0;
    for (Group& g : groups) {
        g.at = at;
        at += g.count;
    }
    std::vector<T> out(items.size());
    for (T& item : items) {
        const int order = get(item)->order_;
        Group& g = *std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.order == order; });
        out[g.at++] = std::move(item);
    }
    // Filling has moved each group's at from its start to its end, so a group runs from the
    // previous end to its own.
    std::size_t begin = 0;
    for (const Group& g : groups) {
        auto first = out.begin() + static_cast<std::ptrdiff_t>(begin);
        auto last = out.begin() + static_cast<std::ptrdiff_t>(g.at);
        if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
        begin = g.at;
    }
    items.swap(out);
}

void World::mergePending() {
    // Dead components leave the lists before their memory goes.
    const auto dead = [](const Component* c) { return c->dead_; };
    std::erase_if(pending_, dead);
    if (liveDirty_) {
        for (auto& list : hookLists_) std::erase_if(list, dead);
        // Comes after the lists are filtered, as they were the ones still pointing at this memory.
        graveyard_.clear();
        liveDirty_ = false;
    }
    if (pending_.empty()) return;
    sortByRunOrder(pending_, [](Component* c) { return c; });
    std::vector<Component*> fresh, merged;
    for (std::size_t k = 0; k < hookLists_.size(); ++k) {
        // List k serves the hook whose bit is 1 << k. A component with several bits enters several
        // lists, and one with none leaves pending_ without entering a list.
        const auto bit = static_cast<std::uint8_t>(1u << k);
        fresh.clear();
        for (Component* c : pending_)
            if (c->frameHooks_ & bit) fresh.push_back(c);
        if (fresh.empty()) continue;
        std::vector<Component*>& list = hookLists_[k];
        if (list.empty() || runsBefore(list.back(), fresh.front())) {
            list.insert(list.end(), fresh.begin(), fresh.end());  // the usual case: all newer
            continue;
        }
        merged.clear();
        merged.reserve(list.size() + fresh.size());
        // Both sides are sorted by runsBefore, so one linear merge keeps the list in order.
        std::merge(list.begin(), list.end(), fresh.begin(), fresh.end(), std::back_inserter(merged), runsBefore);
        list.swap(merged);
    }
    pending_.clear();
}

void World::runStarts() {
    while (!startQueue_.empty()) {
        std::vector<Handle<Component>> batch;
        // Starts queued by an onStart go into a fresh queue, and the outer loop runs them within
        // this same call.
        batch.swap(startQueue_);
        // Has to come before sorting, which reads through every handle.
        std::erase_if(batch, [](const Handle<Component>& h) { return !h; });
        sortByRunOrder(batch, [](const Handle<Component>& h) { return h.get(); });
        for (auto& h : batch) {
            Component* c = h.get();
            if (!c) continue;
            // Cleared even when the start is skipped, so that enabling the component later can
            // queue it again.
            c->startQueued_ = false;
            if (!c->live_ || c->started_ || c->destroyPending_ || c->object_->destroyPending_) continue;
            c->started_ = true;
            runHook(*c, &Component::onStart, "onStart");
        }
    }
}

void World::runHooks(void (Component::*hook)(), std::uint8_t which, const char* name) {
    mergePending();
    // By index: a hook may add components (they wait in pending_ for the
    // next pass), destroy some (dead, stepped over; their memory stays until
    // the next merge), or park or resume some (the pass keeps its place).
    const auto k = static_cast<std::size_t>(std::countr_zero(which));
    const std::vector<Component*>& list = hookLists_[k];
    HookPass& pass = hookPasses_[k];
    pass = {0, nullptr, true};
    while (pass.next < list.size()) {
        // Moved on before the hook runs. insertHook and removeHook adjust next when they shift the
        // list, and they count on it pointing past the current component.
        Component* c = list[pass.next++];
        pass.current = c;
        if (c->dead_ || !c->live_ || !c->started_ || c->destroyPending_) continue;
        runHook(*c, hook, name);
    }
    pass.on = false;
}

// ---- Parking -------------------------------------------------------------------

void World::insertHook(std::size_t k, Component& c) {
    std::vector<Component*>& list = hookLists_[k];
    list.insert(std::lower_bound(list.begin(), list.end(), &c, runsBefore), &c);
    // One at or before the component running now has had its turn in this pass.
    HookPass& pass = hookPasses_[k];
    // With A, C in the list and C running, next is 2. Inserting B pushes C to index 2, so next
    // becomes 3; otherwise C would run twice.
    if (pass.on && pass.current && !runsBefore(pass.current, &c)) ++pass.next;
}

void World::removeHook(std::size_t k, const Component& c) {
    std::vector<Component*>& list = hookLists_[k];
    auto at = std::lower_bound(list.begin(), list.end(), &c, runsBefore);
    if (at == list.end() || *at != &c) return;
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.erase(at);
    HookPass& pass = hookPasses_[k];
    // With A, B, C in the list and B running, next is 2. Removing A or B puts C at index 1, so
    // next must drop to 1 or C would be missed.
    if (pass.on && index < pass.next) --pass.next;
}

void World::park(Component& c, double resumeAt) {
    if (!c.created_ || c.dead_) return;
    if (!c.parked_) {
        c.parked_ = true;
        // Not merged yet: it has to leave pending_, or the next merge would list it although it is
        // parked.
        if (auto it = std::find(pending_.begin(), pending_.end(), &c); it != pending_.end()) {
            pending_.erase(it);
        } else {
            for (std::size_t k = 0; k < hookLists_.size(); ++k)
                if (c.frameHooks_ & (1u << k)) removeHook(k, c);
        }
    }
    // Written this way round so that NaN also counts as no time limit; such a component waits for
    // an explicit resume.
    if (!(resumeAt < std::numeric_limits<double>::infinity())) return;
    // An earlier entry stands in for this one, so the component may be resumed sooner than
    // resumeAt.
    for (const TimedResume& t : timedResumes_)
        if (t.target.get() == &c && t.due <= resumeAt) return;  // resumed by then already
    timedResumes_.push_back({Handle<Component>(c), resumeAt});
    nextResume_ = std::min(nextResume_, resumeAt);
}

void World::resume(Component& c) {
    if (!c.parked_) return;
    c.parked_ = false;
    if (c.dead_) return;
    // Goes straight into the sorted lists, not through pending_, so it can still get its turn in a
    // pass that has not reached its place.
    for (std::size_t k = 0; k < hookLists_.size(); ++k)
        if (c.frameHooks_ & (1u << k)) insertHook(k, c);
}

void World::resumeParked(Object& o) {
    for (auto& c : o.components_)
        if (c->parked_) resume(*c);
}

void World::resumeDue() {
    // Worked out afresh from the entries that stay; with none left, infinity keeps fixedStep from
    // calling here.
    nextResume_ = std::numeric_limits<double>::infinity();
    std::erase_if(timedResumes_, [&](const TimedResume& t) {
        Component* c = t.target.get();
        if (c && t.due > clock_.fixedTime) {
            nextResume_ = std::min(nextResume_, t.due);
            return false;
        }
        // resume runs no hooks and does not touch timedResumes_, so calling it inside erase_if
        // does not disturb the walk.
        if (c) resume(*c);
        return true;
    });
}

void World::fixedStep() {
    clock_.inFixedStep = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
    // Physics hooks read the fixed delta here; step puts the frame's own value back after the last
    // fixed step.
    clock_.deltaTime = clock_.fixedDeltaTime;
    // Before the hooks, so a component due now takes part in this step.
    if (clock_.fixedTime >= nextResume_) resumeDue();
    runStarts();
    runHooks(&Component::onPhysicsStep, kHookPhysicsStep, "onPhysicsStep");
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(clock_.fixedDeltaTime);
    // A second loop, so every system has stepped before the first afterPhysicsStep.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterPhysicsStep();
    advanceRoutines(WaitKind::PhysicsStep);
    clock_.inFixedStep = false;
}

void World::processDestroys() {
    // Due objects join the ordinary queue and are freed below in the same call. The emptied handle
    // removes the entry, as does one whose object is already gone.
    for (auto& t : timedDestroys_)
        if (Object* o = t.target.get(); o && clock_.time + kTimeEpsilon >= t.due) {
            destroy(*o);
            t.target.reset();
        }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.target; });

    // onDestroy hooks may destroy more; go until nothing is left.
    ++teardown_;
    // The limit keeps hooks that go on making and destroying things from hanging the frame; what
    // is left after 64 rounds stays queued for the next one.
    for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(*c);
        std::vector<Handle<Object>> objs;
        objs.swap(destroyQueue_);
        for (auto& h : objs)
            if (Object* o = h.get()) destroyNow(*o);
    }
    if (--teardown_ == 0) closeUpAllRoots();
}

void World::step(float realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    World* saved = gCurrent;
    gCurrent = this;

    ++clock_.frameCount;
    clock_.unscaledDeltaTime = realSeconds;
    clock_.realtime += realSeconds;
    // The cap applies before the scale: 1 real second with a maximum of 0.25 and a scale of 2
    // advances game time by 0.5. realtime still gets the full second.
    float dt = std::min(realSeconds, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.deltaTime = dt;
    // Moves a fifth of the way towards the new delta: from 0.02 with dt 0.03 it becomes 0.022. The
    // first frame has nothing to blend with.
    clock_.smoothDeltaTime =
        clock_.frameCount == 1 ? dt : clock_.smoothDeltaTime + (dt - clock_.smoothDeltaTime) * 0.2f;
    clock_.time += dt;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();
    deliverExternalMessages();
    runStarts();

    // A fixed delta of 0 would never end the loop. With 0.02 and a frame of 0.05, two steps run
    // and 0.01 is carried over; the next such frame runs three. The small tolerance keeps rounding
    // from putting off a step that is due.
    if (clock_.fixedDeltaTime > 0)
        while (clock_.time - clock_.fixedTime >= clock_.fixedDeltaTime - 1e-7) fixedStep();
    clock_.deltaTime = dt;

    // Components made during the fixed steps get onStart before their first onFrame.
    runStarts();
    runHooks(&Component::onFrame, kHookFrame, "onFrame");
    runInvokes();
    advanceRoutines(WaitKind::NextFrame);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFrameHooks();
    // The same for those made by frame hooks, invokes and routines, ahead of onLateFrame.
    runStarts();
    runHooks(&Component::onLateFrame, kHookLateFrame, "onLateFrame");
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->gui();
    runHooks(&Component::onGui, kHookGui, "onGui");
    advanceRoutines(WaitKind::EndOfFrame);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
    processDestroys();

    std::vector<std::function<void()>> switches;
    // Swapped out first, so a switch asked for by one of these functions waits for the next frame.
    switches.swap(sceneSwitches_);
    for (auto& fn : switches) fn();

    gCurrent = saved;
}

void World::run(float seconds, float fps) {
    // Rounded, because a product such as 2.9999 would otherwise lose a frame. 2 seconds at 60
    // gives 120 steps.
    int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) step(1.0f / fps);
}

}  // namespace engine
