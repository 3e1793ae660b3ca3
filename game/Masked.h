#pragma once
// A value kept in memory in masked form: two parts whose XOR is the value's
// bits, with a fresh mask on every write. Memory scanners looking for the
// plain coin balance or a price find nothing; the store keeps plain values.
#include <bit>
#include <cstdint>

class MaskedBase {
protected:
    // The next mask: a xorshift sequence seeded once from the OS's random source.
    static std::uint32_t nextMask();
};

template <class T>
class Masked : private MaskedBase {
    static_assert(sizeof(T) == sizeof(std::uint32_t), "masks 32-bit values");

public:
    Masked(T value = T{}) { set(value); }
    Masked& operator=(T value) {
        set(value);
        return *this;
    }
    T get() const { return std::bit_cast<T>(masked_ ^ mask_); }
    operator T() const { return get(); }

private:
    void set(T value) {
        mask_ = nextMask();
        masked_ = std::bit_cast<std::uint32_t>(value) ^ mask_;
    }
    std::uint32_t masked_ = 0;
    std::uint32_t mask_ = 0;
};
