// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kept table's file: a header line that names the format and its version, named sections of
// bytes that the table and other units write and read back, and a closing line with a CRC-32 of
// everything before it, so that a file cut short, damaged or written by someone else is known for
// what it is before a byte of it is used.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

constexpr std::string_view kFormatName = "Vornak Black Jack kept table";
// Version 3 keeps the table alone, the window being drawn from it; versions 1 and 2 kept the state
// of every control beside it (version 1 without the deal's own state), and are read and continued.
constexpr int kFormatVersion = 3;

struct TSection {
    std::string name; // letters, digits, '-' and '_'
    std::string bytes;
    bool operator==(const TSection &) const = default;
};

bool IsSectionName(std::string_view name);

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

// The whole store. Its sum (the closing line's) in *sum when asked for: the first change appended
// after it goes on from there.
std::string EncodeStore(const std::vector<TSection> &sections, std::uint32_t *sum = nullptr);

// A change kept after the whole store without writing the store again: a line with the change's
// length and a sum that goes on from the one before it (the store's own for the first), then its
// bytes. A change that is cut short, damaged, or left after a store written anew does not sum up,
// and neither it nor anything after it is read. The new sum in *sum.
std::string EncodeChange(std::string_view change, std::uint32_t *sum);

enum class TDecodeError {
    None,
    Empty,        // no bytes at all
    Foreign,      // not a file of this program
    OtherVersion, // a file of this program in a format version it does not read (none below 1)
    Damaged,      // cut short, changed, or broken in its structure
};

struct TDecoded {
    TDecodeError error = TDecodeError::Damaged;
    int version = 0; // of the file's format, once its header is read
    std::vector<TSection> sections;
};

// A whole store and nothing after it.
TDecoded DecodeStore(std::string_view bytes);

struct TDecodedKept {
    TDecoded store;                      // as DecodeStore reads the whole store at the front
    std::vector<std::string_view> changes; // the changes after it that sum up, in their order
    bool cutShort = false;               // bytes after the last of them that do not
};
// A kept file: a whole store and the changes appended after it. The views point into `bytes`.
TDecodedKept DecodeKept(std::string_view bytes);

// Records of a section: one line each, words separated by single spaces; a text is written as its
// length, a colon and its bytes, so it may hold spaces and line breaks.
class TRecordWriter {
  public:
    explicit TRecordWriter(std::string &out) : FOut(out) {}
    TRecordWriter &Word(std::string_view word);
    TRecordWriter &Int(long long value);
    TRecordWriter &Text(std::string_view text);
    void End() { FOut += '\n'; }

  private:
    void Gap();
    std::string &FOut;
    bool FFirst = true;
};

// Reads the records back. Every read checks what it finds and fails for good at the first surprise:
// Ok() is false from then on and every later read gives nothing.
class TRecordReader {
  public:
    explicit TRecordReader(std::string_view bytes) : FRest(bytes) {}
    bool AtEnd() const { return FOk && FRest.empty(); }
    bool Ok() const { return FOk; }
    std::string_view Word();
    bool Int(long long &value, long long min, long long max);
    bool Int(int &value, int min, int max);
    bool Bool(bool &value);
    bool Text(std::string &value);
    bool EndOfRecord();
    // Reads past the rest of a record this program does not know (a later version's), its texts
    // whole.
    bool SkipRecord();
    // Whether the record ends here (nothing is read).
    bool AtEndOfRecord() const { return FOk && !FRest.empty() && FRest[0] == '\n'; }
    void Fail() { FOk = false; }

  private:
    bool Gap();
    std::string_view FRest;
    bool FOk = true;
    bool FLineStart = true;
};

} // namespace store
