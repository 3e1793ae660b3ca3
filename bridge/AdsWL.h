#pragma once
// The white-list promotion overlay's flags.
class AdsWL {
public:
    // Raised by each finished picture download: the overlay reloads its button images.
    static bool bUpdateImageToBtn;
};
