// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open-addressing hash map from non-zero 64-bit keys, for the engine's memo tables: a lookup is
// a hash and a short probe in one array, with no allocation per entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace odds {

template <class Value> class FlatMap {
  public:
    explicit FlatMap(std::size_t capacity = 1024) { Reset(capacity); }

    // Null when absent. The pointer lives until the next Insert.
    const Value *Find(std::uint64_t key) const {
        for (std::size_t i = Slot(key);; i = (i + 1) & FMask) {
            if (FKeys[i] == key) return &FValues[i];
            if (FKeys[i] == 0) return nullptr;
        }
    }

    Value *Find(std::uint64_t key) {
        return const_cast<Value *>(static_cast<const FlatMap &>(*this).Find(key));
    }

    // The entry of the key, made (value-initialised) when absent. The reference lives until the
    // next Insert.
    Value &Insert(std::uint64_t key) {
        if (2 * (FSize + 1) > FKeys.size()) Grow();
        std::size_t i = Slot(key);
        for (; FKeys[i] != 0; i = (i + 1) & FMask)
            if (FKeys[i] == key) return FValues[i];
        FKeys[i] = key;
        FValues[i] = Value{};
        ++FSize;
        return FValues[i];
    }

    std::size_t Size() const { return FSize; }
    std::size_t MemoryBytes() const { return FKeys.capacity() * (sizeof(std::uint64_t) + sizeof(Value)); }

    // Empties the map and gives its memory back.
    void Clear(std::size_t capacity = 1024) { Reset(capacity); }
    // Empties the map and keeps its memory for the next use.
    void Wipe() {
        std::fill(FKeys.begin(), FKeys.end(), 0);
        FSize = 0;
    }

  private:
    static std::uint64_t Mix(std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }
    std::size_t Slot(std::uint64_t key) const { return static_cast<std::size_t>(Mix(key)) & FMask; }

    void Reset(std::size_t capacity) {
        std::size_t size = 16;
        while (size < capacity)
            size *= 2;
        std::vector<std::uint64_t>(size, 0).swap(FKeys);
        std::vector<Value>(size).swap(FValues);
        FMask = size - 1;
        FSize = 0;
    }

    void Grow() {
        std::vector<std::uint64_t> keys(FKeys.size() * 2, 0);
        std::vector<Value> values(keys.size());
        const std::size_t mask = keys.size() - 1;
        for (std::size_t j = 0; j < FKeys.size(); ++j) {
            if (FKeys[j] == 0) continue;
            std::size_t i = static_cast<std::size_t>(Mix(FKeys[j])) & mask;
            while (keys[i] != 0)
                i = (i + 1) & mask;
            keys[i] = FKeys[j];
            values[i] = FValues[j];
        }
        FKeys.swap(keys);
        FValues.swap(values);
        FMask = mask;
    }

    std::vector<std::uint64_t> FKeys;
    std::vector<Value> FValues;
    std::size_t FMask = 0;
    std::size_t FSize = 0;
};

} // namespace odds
