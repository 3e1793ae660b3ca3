/*
 * Checks that a handle reads empty once its object or component is gone, and stays empty when
 * something new takes over the same slot. The tests destroy targets at once, at the end of a
 * frame, or together with their world, then look through handles taken beforehand. Copies and
 * handles to a base class must behave the same way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "Recorder.h"

using coretest::Recorder;
using engine::Handle;
using engine::Object;
using engine::World;

namespace {

static_assert(std::is_trivially_copyable_v<Handle<Object>>, "a handle is a plain value");
// Pins the size, so a field added to the handle stops the build here.
static_assert(sizeof(Handle<Object>) == 8);

TEST(Handles, ReadEmptyOnceTheTargetGoesAndNeverReachANewTargetInTheSameSlot) {
    World w;
    Object& first = w.createObject("first");
    Recorder& firstRecorder = first.addComponent<Recorder>("first");
    Handle<Object> toObject(first);
    Handle<Recorder> toRecorder(firstRecorder);
    Handle<engine::Component> toBase(toRecorder);
    // Noted while the handle is alive, to compare with the slot the next object gets.
    const auto slot = toObject.slot();
    w.destroyImmediate(first);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toRecorder);
    EXPECT_FALSE(toBase);

    // The freed slots are taken again by what is made next.
    Object& second = w.createObject("second");
    Recorder& secondRecorder = second.addComponent<Recorder>("second");
    // The emptiness checks below mean something only if the slot really is taken again.
    EXPECT_EQ(Handle<Object>(second).slot(), slot) << "the slot is reused";
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_EQ(toRecorder.get(), nullptr);
    EXPECT_FALSE(toObject == &second);
    EXPECT_TRUE(Handle<Recorder>(secondRecorder));
    EXPECT_EQ(Handle<engine::Component>(Handle<Recorder>(secondRecorder)).get(), &secondRecorder);
}

TEST(Handles, CompareNarrowAndReset) {
    World w;
    Object& o = w.createObject("o");
    Recorder& r = o.addComponent<Recorder>();
    Handle<engine::Component> base(r);
    // Turns a handle to the base class back into one for the concrete type, the opposite of the
    // implicit widening in the test above.
    EXPECT_EQ(Handle<Recorder>::cast(base).get(), &r);
    Handle<Object> a(o), b(&o), empty;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == &o);
    EXPECT_FALSE(a == empty);
    EXPECT_TRUE(empty == Handle<Object>(nullptr));
    // Clears this handle alone: the object lives on and `b` still reaches it.
    a.reset();
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(b.alive());
}

TEST(Handles, AHandleIntoAWorldThatIsGoneReadsEmptyInTheNextWorld) {
    Handle<Object> kept;
    Handle<Recorder> keptComponent;
    {
        World first;
        Object& o = first.createObject("kept");
        // Being kept across loads does not let an object outlive its world.
        first.keepAcrossLoads(o);
        kept = o;
        keptComponent = &o.addComponent<Recorder>();
    }
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptComponent);
    World second;
    // Fills several slots, so that the old handles' slots are likely in use again when they are
    // read.
    for (int i = 0; i < 8; ++i) second.createObject("fresh").addComponent<Recorder>();
    EXPECT_FALSE(kept) << "objects of the next world take the same slots";
    EXPECT_FALSE(keptComponent);
}

TEST(Handles, AnObjectGoneAtTheEndOfTheFrameStaysReachableUntilThen) {
    World w;
    Object& o = w.createObject("o");
    Handle<Object> h(o);
    w.destroy(o);
    EXPECT_EQ(h.get(), &o);
    w.step(0.01f);
    EXPECT_EQ(h.get(), nullptr);
}

}  // namespace
