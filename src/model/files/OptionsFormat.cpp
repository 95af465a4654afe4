// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsFormat.h"
#include "platform/SafeFile.h"

namespace {

// Where the reader looks in the CR LF text. They hold because the decks and the language are
// written with exactly one digit.
constexpr size_t kDecksAt = 5;
// Each position follows from the lines FormatOptions writes: "Shoe=6" and its CR LF fill 0 to 7,
// so "Surrender=" starts at 8 and its value stands at 18. Renaming or reordering a line there
// shifts the positions behind it.
constexpr size_t kSurrenderAt = 18;
constexpr size_t kSurrenderAceAt = 32;
constexpr size_t kJokerAt = 41;
constexpr size_t kDoubleAt = 51;
constexpr size_t kFlashAt = 60;
constexpr size_t kLangAt = 67;
constexpr size_t kBGColorAt = 78;
// The text colour's "=" is searched from one character into the background number, so that the
// search cannot stop at the "=" of "BGColor=".
constexpr size_t kTextColorSearchAt = kBGColorAt + 1;

} // namespace

const std::array<TColor, 15> KnownFileColors = {
    clBlack, clMaroon, clGreen,  clOlive, clNavy,    clPurple, clSilver, clGray,
    clRed,   clLime,   clYellow, clBlue,  clFuchsia, clAqua,   clWhite,
};

// A CR takes a directly following LF with it, so CR LF stays one break and normalizing twice
// changes nothing; LF CR counts as two breaks.
std::string NormalizeLineBreaks(std::string_view raw) {
    std::string text;
    text.reserve(raw.size() + raw.size() / 8);
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

void TLineBuffer::Append(std::string_view line) {
    FText += line;
    FText += "\r\n";
}

void TLineBuffer::SetText(std::string_view raw) {
    FText = NormalizeLineBreaks(raw);
}

// On a result other than Loaded the text already held stays as it was. The limit counts raw bytes;
// lone breaks can make the normalized text up to twice as long.
TFileLoad TLineBuffer::Read(const std::string &fileName) {
    const safefile::ReadResult read = safefile::ReadSmallFile(fileName, kOptionsFileLimit);
    switch (read.status) {
    case safefile::ReadStatus::Ok: SetText(read.bytes); return TFileLoad::Loaded;
    case safefile::ReadStatus::NotRegular:
    case safefile::ReadStatus::TooLarge: return TFileLoad::NotAFile;
    case safefile::ReadStatus::Missing:
    case safefile::ReadStatus::Error: break;
    }
    return TFileLoad::CannotOpen;
}

void TLineBuffer::SaveToFile(const std::string &fileName) const {
    int error = 0;
    // An empty reason means that the write succeeded.
    const std::string reason = safefile::WriteWhole(fileName, FText, &error);
    if (!reason.empty()) throw EFCreateError("Cannot write file \"" + fileName + "\". " + reason, error);
}

TColor ColorFromText(std::string_view text, TColor fallback) {
    // The comparison is of text, so a leading zero or a space already leads to the fallback.
    for (TColor color : KnownFileColors)
        if (text == std::to_string(color)) return color;
    return fallback;
}

std::optional<TOptionsRecord> ParseOptions(std::string_view text) {
    // This one check covers every fixed index below, since kBGColorAt is the largest of them.
    if (text.size() <= kBGColorAt) return std::nullopt;

    TOptionsRecord options;
    const char decks = text[kDecksAt];
    if (decks < '1' || decks > '9') return std::nullopt;
    options.Decks = decks - '0';

    // The flags are read more leniently than decks and language: a character other than '1' means
    // no.
    options.Surrender = text[kSurrenderAt] == '1';
    options.SurrenderAce = text[kSurrenderAceAt] == '1';
    options.Joker = text[kJokerAt] == '1';
    options.DoubleAny = text[kDoubleAt] == '1';
    options.FlashPrompt = text[kFlashAt] == '1';

    const char lang = text[kLangAt];
    if (lang != '0' && lang != '1') return std::nullopt;
    options.Lang = lang - '0';

    // Colour numbers vary in length, so from here the closing "-" marks the end. With a background
    // of 255 the "-" is at 81, the "=" of "TextColor=" at 93, and the text colour starts at 94.
    const size_t bgEnd = text.find('-', kBGColorAt);
    if (bgEnd == std::string_view::npos) return std::nullopt;
    options.BGColor = ColorFromText(text.substr(kBGColorAt, bgEnd - kBGColorAt), clTeal);

    const size_t equals = text.find('=', kTextColorSearchAt);
    if (equals == std::string_view::npos) return std::nullopt;
    const size_t textEnd = text.find('-', equals + 1);
    if (textEnd == std::string_view::npos) return std::nullopt;
    options.TextColor = ColorFromText(text.substr(equals + 1, textEnd - equals - 1), clNavy);
    return options;
}

// ParseOptions can read the result back only for 1 to 9 decks and language 0 or 1. With 10 decks
// each later value would stand one place further on, and position 18 would hold the "=" of
// "Surrender=".
std::string FormatOptions(const TOptionsRecord &options) {
    auto flag = [](bool on) { return on ? "1" : "0"; };
    TLineBuffer memo;
    memo.Append("Shoe=" + std::to_string(options.Decks));
    memo.Append(std::string("Surrender=") + flag(options.Surrender));
    memo.Append(std::string("SurrenderA=") + flag(options.SurrenderAce));
    memo.Append(std::string("Joker=") + flag(options.Joker));
    memo.Append(std::string("Double=") + flag(options.DoubleAny));
    memo.Append(std::string("Flash=") + flag(options.FlashPrompt));
    memo.Append("lng=" + std::to_string(options.Lang));
    memo.Append("BGColor=" + std::to_string(options.BGColor) + "-");
    memo.Append("TextColor=" + std::to_string(options.TextColor) + "-");
    return memo.Text();
}
