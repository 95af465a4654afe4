// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreFormat.h"

#include <array>
#include <charconv>
#include <set>

namespace store {

namespace {

// Turns named sections into one checksummed block of bytes and back, and chains later changes
// after it. The encoder sums the header and sections and puts that sum in the closing line; each
// appended change carries the sum on from the one before, so a reader can stop at the first that
// does not fit. Decoding goes through one front reader, which reports where the store ends and the
// sum from which the changes continue. Inside a section, the record writer and reader share a
// grammar of single spaces, line ends and length-prefixed texts, and the reader stays failed after
// its first error.
constexpr std::string_view kSectionWord = "section ";
constexpr std::string_view kEndWord = "end ";
constexpr std::string_view kChangeWord = "change ";
// A text or a section longer than the whole file is refused before any allocation.
constexpr long long kMaxLength = 1LL << 30;

// Eight tables, so that the sum takes eight bytes a step (the "slicing-by-8" way): the whole
// table is summed after every change, and a byte at a time costs more than the rest of the write.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Table 0 is the usual CRC-32 table for the reflected polynomial. Table t holds what a byte
// contributes once t zero bytes have followed it, each built from the table before, so t must rise
// from 1.
CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n)
        for (size_t t = 1; t < 8; ++t)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
    return tables;
}

const CrcTables kCrc = MakeCrcTables();

// Fixed width, filled from the right: 10 gives "0000000a". The decoders rely on exactly eight
// lowercase digits, as they compare the text and expect the line break at index 8.
std::string Hex8(std::uint32_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = digits[value & 15];
    return text;
}

std::string HeaderLine() {
    return std::string(kFormatName) + " " + std::to_string(kFormatVersion) + "\n";
}

// A decimal number without sign or leading zeros, read up to `stop`.
bool TakeNumber(std::string_view &rest, char stop, long long max, long long &value) {
    // At most 18 digits are taken, so the sum below cannot overflow a long long. `rest` moves past
    // the stop character only on success, while `value` may have changed on failure.
    const size_t end = rest.find(stop);
    if (end == std::string_view::npos || end == 0 || end > 18) return false;
    if (rest[0] == '0' && end > 1) return false;
    value = 0;
    for (size_t i = 0; i < end; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        value = value * 10 + (rest[i] - '0');
    }
    if (value > max) return false;
    rest.remove_prefix(end + 1);
    return true;
}

// The whole store at the front of the bytes; where it ends and its sum in `end` and `sum`.
TDecoded DecodeFront(std::string_view bytes, std::size_t &end, std::uint32_t &sum);

} // namespace

// A space is refused because the decoder ends a name at the first one. EncodeStore does not check
// names itself, so a name refused here would give a store that cannot be read back.
bool IsSectionName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_'))
            return false;
    return true;
}

// The inversions at entry and exit cancel between calls, so Crc32(b, Crc32(a)) equals the sum of a
// followed by b. The chained changes depend on this.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
    crc = ~crc;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        // The first four bytes are put together low byte first by hand, so the sum does not depend
        // on the machine's byte order.
        const std::uint32_t low = crc ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                         std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
        // Byte 0 has seven more bytes after it in this step and so uses table 7; byte 7 has none
        // and uses table 0.
        crc = kCrc[7][low & 0xFF] ^ kCrc[6][(low >> 8) & 0xFF] ^ kCrc[5][(low >> 16) & 0xFF] ^
              kCrc[4][low >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        crc = kCrc[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string EncodeStore(const std::vector<TSection> &sections, std::uint32_t *sum) {
    std::string out = HeaderLine();
    for (const TSection &section : sections) {
        // A section "a" holding "hi" becomes "section a 2", a line break, "hi" and a line break.
        // The length lets the bytes hold line breaks or even the closing word.
        out += kSectionWord;
        out += section.name;
        out += ' ';
        out += std::to_string(section.bytes.size());
        out += '\n';
        out += section.bytes;
        out += '\n';
    }
    // Taken before the closing line is added; DecodeFront sums the same span.
    const std::uint32_t crc = Crc32(out);
    out += kEndWord;
    out += std::to_string(sections.size());
    out += ' ';
    out += Hex8(crc);
    out += '\n';
    if (sum) *sum = crc;
    return out;
}

// `sum` must not be null and must hold the sum of the store or change written just before; it is
// moved on here, so changes have to be encoded in the order they are appended.
std::string EncodeChange(std::string_view change, std::uint32_t *sum) {
    *sum = Crc32(change, *sum);
    std::string out;
    out.reserve(change.size() + 32);
    out += kChangeWord;
    out += std::to_string(change.size());
    out += ' ';
    out += Hex8(*sum);
    out += '\n';
    out += change;
    out += '\n';
    return out;
}

// Stricter than DecodeKept: a single byte after the closing line makes the store Damaged and drops
// its sections.
TDecoded DecodeStore(std::string_view bytes) {
    std::size_t end = 0;
    std::uint32_t sum = 0;
    TDecoded result = DecodeFront(bytes, end, sum);
    if (result.error == TDecodeError::None && end != bytes.size()) {
        result.error = TDecodeError::Damaged;
        result.sections.clear();
    }
    return result;
}

// Changes are read only after a sound store. A bad change does not spoil the store or the changes
// before it; it only sets cutShort.
TDecodedKept DecodeKept(std::string_view bytes) {
    TDecodedKept kept;
    std::size_t end = 0;
    std::uint32_t sum = 0;
    kept.store = DecodeFront(bytes, end, sum);
    if (kept.store.error != TDecodeError::None) return kept;
    std::string_view rest = bytes.substr(end);
    while (!rest.empty()) {
        // Parsing works on a copy, and `rest` moves on only once the whole change has proved good,
        // so whatever is left at the end is what could not be read.
        std::string_view line = rest;
        long long length = 0;
        if (line.substr(0, kChangeWord.size()) != kChangeWord) break;
        line.remove_prefix(kChangeWord.size());
        if (!TakeNumber(line, ' ', kMaxLength, length)) break;
        const auto size = static_cast<std::size_t>(length);
        // Here `line` starts at the sum: eight digits, a line break at 8, the change from 9 and
        // its own line break. A change of 3 bytes needs 13 bytes, with breaks at 8 and 12.
        if (line.size() < 9 + size + 1 || line[8] != '\n' || line[9 + size] != '\n') break;
        const std::string_view change = line.substr(9, size);
        const std::uint32_t next = Crc32(change, sum);
        if (line.substr(0, 8) != Hex8(next)) break;
        sum = next;
        kept.changes.push_back(change);
        rest = line.substr(9 + size + 1);
    }
    kept.cutShort = !rest.empty();
    return kept;
}

namespace {

// The result starts out as Damaged, so each plain return below reports that. `end` and `sum` are
// set only on success, and sections read before a failure may remain in the result, so the error
// must be looked at first.
TDecoded DecodeFront(std::string_view bytes, std::size_t &end, std::uint32_t &sum) {
    TDecoded result;
    if (bytes.empty()) {
        result.error = TDecodeError::Empty;
        return result;
    }
    const std::string header = HeaderLine();
    const std::string name = std::string(kFormatName) + " ";
    // A file cut inside its own header is ours, cut short; anything else that does not begin with
    // the format's name is someone else's.
    if (bytes.size() < name.size() && name.compare(0, bytes.size(), bytes) == 0) return result;
    if (bytes.substr(0, name.size()) != name) {
        result.error = TDecodeError::Foreign;
        return result;
    }
    std::string_view rest = bytes.substr(name.size());
    long long version = 0;
    // A leading zero, a sign or a number above 1000000 counts as damage; only a plain 0 reaches
    // the version test below.
    if (!TakeNumber(rest, '\n', 1000000, version)) return result;
    // Every version keeps the same frame of sections and sum: a later version adds records to the
    // sections, which their readers pass over, so its file is read all the same.
    if (version < 1) {
        result.error = TDecodeError::OtherVersion;
        return result;
    }
    result.version = static_cast<int>(version);

    std::set<std::string, std::less<>> names;
    while (rest.substr(0, kSectionWord.size()) == kSectionWord) {
        rest.remove_prefix(kSectionWord.size());
        const size_t gap = rest.find(' ');
        if (gap == std::string_view::npos || !IsSectionName(rest.substr(0, gap))) return result;
        TSection section;
        section.name = std::string(rest.substr(0, gap));
        rest.remove_prefix(gap + 1);
        long long length = 0;
        if (!TakeNumber(rest, '\n', kMaxLength, length)) return result;
        const auto size = static_cast<size_t>(length);
        // The extra byte is the line break after the section; checking the size first keeps the
        // index in range.
        if (rest.size() < size + 1 || rest[size] != '\n') return result;
        // A name seen twice makes the store damaged, so no reader has to choose between two
        // sections.
        if (!names.insert(section.name).second) return result;
        section.bytes = std::string(rest.substr(0, size));
        rest.remove_prefix(size + 1);
        result.sections.push_back(std::move(section));
    }

    // Everything up to the closing word, the span that EncodeStore summed.
    const size_t covered = bytes.size() - rest.size();
    if (rest.substr(0, kEndWord.size()) != kEndWord) return result;
    rest.remove_prefix(kEndWord.size());
    long long count = 0;
    if (!TakeNumber(rest, ' ', kMaxLength, count) || count != static_cast<long long>(result.sections.size()))
        return result;
    if (rest.size() < 9 || rest[8] != '\n') return result;
    const std::uint32_t crc = Crc32(bytes.substr(0, covered));
    if (rest.substr(0, 8) != Hex8(crc)) return result;
    result.error = TDecodeError::None;
    // `rest` now begins at the eight digits, so 9 more bytes pass them and the line break.
    end = bytes.size() - rest.size() + 9;
    sum = crc;
    return result;
}

} // namespace

// ---- records ---------------------------------------------------------------------------------

void TRecordWriter::Gap() {
    // End does not set FFirst again, so each record takes a new writer; otherwise its line would
    // begin with a space, which the reader refuses.
    if (!FFirst) FOut += ' ';
    FFirst = false;
}

TRecordWriter &TRecordWriter::Word(std::string_view word) {
    Gap();
    FOut += word;
    return *this;
}

TRecordWriter &TRecordWriter::Int(long long value) {
    Gap();
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char text[24];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;
    FOut.append(text, end);
    return *this;
}

// "a b" is written as 3:a b and an empty text as 0: with nothing after it. The gap before it comes
// from Int.
TRecordWriter &TRecordWriter::Text(std::string_view text) {
    Int(static_cast<long long>(text.size()));
    FOut += ':';
    FOut += text;
    return *this;
}

// The first item of a record has no space before it; each later one needs exactly one, which is
// consumed here.
bool TRecordReader::Gap() {
    if (!FOk) return false;
    if (FLineStart) {
        FLineStart = false;
        return true;
    }
    if (FRest.empty() || FRest[0] != ' ') {
        FOk = false;
        return false;
    }
    FRest.remove_prefix(1);
    return true;
}

std::string_view TRecordReader::Word() {
    if (!Gap()) return {};
    size_t end = 0;
    // Stopping at a colon too lets SkipRecord see that the word was a text's length. The view
    // points into the reader's input.
    while (end < FRest.size() && FRest[end] != ' ' && FRest[end] != '\n' && FRest[end] != ':')
        ++end;
    if (end == 0) {
        FOk = false;
        return {};
    }
    const std::string_view word = FRest.substr(0, end);
    FRest.remove_prefix(end);
    return word;
}

bool TRecordReader::Int(long long &value, long long min, long long max) {
    if (!Gap()) return false;
    const char *begin = FRest.data();
    // Stops at the first character that is no digit without judging it: in "12x" the "x" is
    // refused by the next read. `value` may be overwritten even when it is out of range.
    const auto [end, error] = std::from_chars(begin, begin + FRest.size(), value);
    if (error != std::errc() || end == begin || value < min || value > max) {
        FOk = false;
        return false;
    }
    FRest.remove_prefix(static_cast<size_t>(end - begin));
    return true;
}

bool TRecordReader::Int(int &value, int min, int max) {
    long long wide = 0;
    if (!Int(wide, min, max)) return false;
    value = static_cast<int>(wide);
    return true;
}

bool TRecordReader::Bool(bool &value) {
    int number = 0;
    if (!Int(number, 0, 1)) return false;
    value = number == 1;
    return true;
}

bool TRecordReader::Text(std::string &value) {
    long long length = 0;
    if (!Int(length, 0, kMaxLength)) return false;
    const auto size = static_cast<size_t>(length);
    // The test for empty comes first, so the subtraction cannot wrap below zero.
    if (FRest.empty() || FRest[0] != ':' || FRest.size() - 1 < size) {
        FOk = false;
        return false;
    }
    value.assign(FRest.substr(1, size));
    FRest.remove_prefix(size + 1);
    return true;
}

// For the rest "5:a", a line break, "b c 7", the word "5" is followed by a colon, so five bytes
// are passed whole and the line break among them does not end the record; then "7" is read as a
// plain word.
bool TRecordReader::SkipRecord() {
    while (FOk && !AtEndOfRecord()) {
        const std::string_view word = Word();
        // A text is its length, a colon and its bytes, which may hold anything.
        if (!FOk || FRest.empty() || FRest[0] != ':') continue;
        long long length = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), length);
        // The whole word must be a number: a colon after anything else fails the reader.
        if (error != std::errc() || end != word.data() + word.size() || length < 0 || length > kMaxLength ||
            FRest.size() - 1 < static_cast<size_t>(length)) {
            FOk = false;
            break;
        }
        FRest.remove_prefix(static_cast<size_t>(length) + 1);
    }
    return EndOfRecord();
}

// Fails if words are left unread, so a reader must take each field or call SkipRecord. Setting
// FLineStart lets the next record begin without a space.
bool TRecordReader::EndOfRecord() {
    if (!FOk || FRest.empty() || FRest[0] != '\n') {
        FOk = false;
        return false;
    }
    FRest.remove_prefix(1);
    FLineStart = true;
    return true;
}

} // namespace store
