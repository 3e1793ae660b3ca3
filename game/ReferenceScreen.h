#pragma once
// The screen the layouts and the hand-sized touch areas were drawn for; a
// real screen's scale is its size over this one.
struct ReferenceScreen {
    static constexpr float kWidth = 800;
    static constexpr float kHeight = 480;
};
