// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options file format on its own, without any window: the line buffer, the reader that takes
// the values at their fixed positions and the writer. Kept free of the forms so that the reader
// can be fed arbitrary bytes by the fuzzer.
#include "platform/Colors.h"
#include "platform/Controls.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// What an options file carries. The defaults are the program's built-in options and starting
// colours.
struct TOptionsRecord {
    int Decks = 6;
    bool Surrender = true;
    bool SurrenderAce = false;
    bool Joker = true;
    bool DoubleAny = false;
    bool FlashPrompt = true;
    int Lang = 1;
    TColor BGColor = clTeal;
    TColor TextColor = clNavy;
    bool operator==(const TOptionsRecord &) const = default;
};

// Raised when a file cannot be created or written; Error is the system's error number, 0 when
// there is none.
class EFCreateError : public Exception {
  public:
    explicit EFCreateError(const std::string &text, int error = 0) : Exception(text), Error(error) {}
    int Error;
};

// An options file is a few lines of about 110 bytes; anything much larger is no options file, and
// a reader that took it whole could be made to read for ever.
constexpr size_t kOptionsFileLimit = 4096;

enum class TFileLoad {
    Loaded,
    CannotOpen, // missing, a folder, or not readable
    NotAFile,   // a device, a pipe or a file too large: no options file, and never read
};

// A text kept as lines joined by CR LF, the way the options files are read and written.
class TLineBuffer {
  public:
    void Clear() { FText.clear(); }
    // Appends the line and a CR LF behind the text already there.
    void Append(std::string_view line);
    // Takes a raw text; every lone CR and every lone LF becomes CR LF.
    void SetText(std::string_view raw);
    const std::string &Text() const { return FText; }
    // Reads at most kOptionsFileLimit bytes of a regular file; nothing else is opened.
    TFileLoad Read(const std::string &fileName);
    // The same; false when the file was not read.
    bool LoadFromFile(const std::string &fileName) { return Read(fileName) == TFileLoad::Loaded; }
    // Writes the text unchanged, replacing the file through a temporary one, so a write that fails
    // leaves the old file as it was; raises EFCreateError on any failure.
    void SaveToFile(const std::string &fileName) const;

  private:
    std::string FText;
};

std::string NormalizeLineBreaks(std::string_view raw);

// The colours that the reader knows by number: the standard ones without teal, which comes back
// through the fall-backs (as a background teal, as a text colour navy).
extern const std::array<TColor, 15> KnownFileColors;

// The colour whose decimal number is exactly `text`, or `fallback`.
TColor ColorFromText(std::string_view text, TColor fallback);

// Reads the values at their fixed positions of a CR LF text. Empty when the text is damaged: too
// short, a decks character other than 1..9, a language character other than 0 or 1, or a colour
// number without its closing "-".
std::optional<TOptionsRecord> ParseOptions(std::string_view text);

// The nine CR LF lines of an options file.
std::string FormatOptions(const TOptionsRecord &options);
