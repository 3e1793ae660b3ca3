#pragma once
// The hostage's clip index: it has no clip choices of its own.
class HAnimIndex {
public:
    HAnimIndex() = default;
};
