// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the options reader: any bytes in, no crash, no read past the end, and
// every value read lies inside the options model.
#include "platform/MoreControls.h"
#include "files/OptionsFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Require(bool condition, const char *what) {
    if (condition) return;
    std::fprintf(stderr, "options reader: %s\n", what);
    std::abort();
}

bool IsGridColor(TColor color) {
    return std::find(TColorGrid::Palette.begin(), TColorGrid::Palette.end(), color) != TColorGrid::Palette.end();
}

// The reader gets a heap block of exactly the text's size, so the address sanitizer sees any read
// past its end.
std::optional<TOptionsRecord> ParseExact(const std::string &text) {
    auto block = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), block.get());
    return ParseOptions(std::string_view(block.get(), text.size()));
}

void Check(const std::optional<TOptionsRecord> &options) {
    if (!options) return;
    Require(options->Decks >= 1 && options->Decks <= 9, "decks outside 1..9");
    Require(options->Lang == 0 || options->Lang == 1, "language other than 0 or 1");
    Require(IsGridColor(options->BGColor), "background is not one of the sixteen colours");
    Require(IsGridColor(options->TextColor) && options->TextColor != clTeal,
            "text colour is not one of the fifteen colours the reader knows");
    // Whatever was read is written and read back unchanged.
    Require(ParseExact(FormatOptions(*options)) == options, "written options read back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char *>(data), size);
    // As a file is read: through the line buffer.
    TLineBuffer memo;
    memo.SetText(raw);
    Check(ParseExact(memo.Text()));
    // And the bare bytes, which may hold lone CR or LF where the buffer never leaves one.
    Check(ParseExact(raw));
    return 0;
}
