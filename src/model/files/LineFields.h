// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of one line of a small text file the program writes, separated by single spaces: each
// read takes the next field whole, and fails on an empty one, a field that is not all number, or a
// number outside its limits.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

// A whole field as a finite number.
inline bool ParseReal(std::string_view field, double &v) {
    const auto [at, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    return ec == std::errc() && at == field.data() + field.size() && std::isfinite(v);
}

class TLineFields {
  public:
    explicit TLineFields(std::string_view line) : FLine(line) {}
    std::optional<std::string_view> Next() {
        if (FLine.empty()) return std::nullopt;
        const size_t space = FLine.find(' ');
        const std::string_view field = FLine.substr(0, space);
        FLine = space == std::string_view::npos ? std::string_view() : FLine.substr(space + 1);
        if (field.empty()) return std::nullopt;
        return field;
    }
    template <class T> bool Whole(T &v) {
        const auto f = Next();
        if (!f) return false;
        const auto [at, ec] = std::from_chars(f->data(), f->data() + f->size(), v);
        return ec == std::errc() && at == f->data() + f->size();
    }
    template <class T> bool Whole(T &v, T low, T high) { return Whole(v) && v >= low && v <= high; }
    bool Real(double &v, double low, double high) {
        const auto f = Next();
        return f && ParseReal(*f, v) && v >= low && v <= high;
    }
    bool AtEnd() const { return FLine.empty(); }

  private:
    std::string_view FLine;
};
