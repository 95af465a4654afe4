// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableSection.h"
#include "records/StoreFormat.h"
#include "files/TableColors.h"
#include "table/MainForm.h"
#include "odds/Types.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

namespace store {

namespace {

// The kept game holds the prompt's text by its number in the catalog, so a number kept by an older
// build must name the same text: a text the prompt can say is never moved, and texts are added
// after the last of them (the fresh shoe's), as this checks.
static_assert(static_cast<int>(TText::FreshShoeUndo) == 126, "a text was added before the prompt's texts");

constexpr int kColorMax = 0xFFFFFF;
constexpr int kNotKept = -1; // the prompt's font colour, which flashes
constexpr long long kMaxCells = 100000;

using TSeen = std::set<std::string, std::less<>>; // every record of the table's own state, once

bool Once(TSeen &seen, std::string key) {
    return seen.insert(std::move(key)).second;
}

bool IsCardCode(int code) {
    return code == cdEmpty || (code >= 1 && code <= 10) || code == cdKing || code == cdQueen ||
           code == cdJack || code == cdJoker;
}

// ---- the table's fields, each as kTableFields declares it ------------------------------------

// A card row is written up to its last card, and never shorter than it always was.
void WriteRow(TRecordWriter &record, const int *row, int size, bool cards) {
    int used = size;
    if (cards) {
        used = kKeptSlots + 1;
        for (int i = used; i < size; ++i)
            if (row[i] != cdEmpty) used = i + 1;
    }
    for (int i = 0; i < used; ++i)
        record.Int(row[i]);
    record.End();
}

// Reads `size` numbers into `row`; slot 0 of a card row is its total, the rest are card codes. A
// card row may end after its last card, once it has its kept slots; the rest are empty.
bool ReadRow(TRecordReader &in, int *row, int size, bool cards, int min, int max) {
    for (int i = 0; i < size; ++i) {
        if (cards && i > kKeptSlots && in.AtEndOfRecord()) {
            std::fill(row + i, row + size, cdEmpty);
            break;
        }
        if (cards && i > 0) {
            if (!in.Int(row[i], 0, cdJoker) || !IsCardCode(row[i])) return false;
        } else if (!in.Int(row[i], min, max)) {
            return false;
        }
    }
    return in.EndOfRecord();
}

template <class T> void WriteField(std::string &out, const TTableState &table, const TTableField<T> &field) {
    TRecordWriter(out).Word("field").Word(field.name).Int(table.*field.member).End();
}

template <size_t N>
void WriteField(std::string &out, const TTableState &table, const TTableField<int[N]> &field) {
    TRecordWriter record(out);
    WriteRow(record.Word(field.name), table.*field.member, N, field.cards);
}

template <size_t B, size_t H, size_t N>
void WriteField(std::string &out, const TTableState &table, const TTableField<int[B][H][N]> &field) {
    for (size_t b = 1; b < B; ++b)
        for (size_t h = 1; h < H; ++h) {
            TRecordWriter record(out);
            WriteRow(record.Word(field.name).Int(b).Int(h), (table.*field.member)[b][h], N, field.cards);
        }
}

// A number's or a flag's record, past "field" and its name.
bool ReadField(TRecordReader &in, TTableState &table, const TTableField<int> &field, TSeen &seen) {
    int value = 0;
    if (!in.Int(value, field.min, field.max)) return false;
    if (field.cards && !IsCardCode(value) && value != cdNone) return false;
    table.*field.member = value;
    return Once(seen, "field " + std::string(field.name)) && in.EndOfRecord();
}

bool ReadField(TRecordReader &in, TTableState &table, const TTableField<bool> &field, TSeen &seen) {
    bool flag = false;
    if (!in.Bool(flag)) return false;
    table.*field.member = flag;
    return Once(seen, "field " + std::string(field.name)) && in.EndOfRecord();
}

// A row's record, past its name.
template <size_t N>
bool ReadField(TRecordReader &in, TTableState &table, const TTableField<int[N]> &field, TSeen &seen) {
    return Once(seen, field.name) && ReadRow(in, table.*field.member, N, field.cards, field.min, field.max);
}

template <size_t B, size_t H, size_t N>
bool ReadField(TRecordReader &in, TTableState &table, const TTableField<int[B][H][N]> &field, TSeen &seen) {
    int b = 0, h = 0;
    if (!in.Int(b, 1, static_cast<int>(B) - 1) || !in.Int(h, 1, static_cast<int>(H) - 1)) return false;
    if (!Once(seen, std::string(field.name) + " " + std::to_string(b) + " " + std::to_string(h))) return false;
    return ReadRow(in, (table.*field.member)[b][h], N, field.cards, field.min, field.max);
}

template <class T> constexpr bool kIsRow = std::is_array_v<T>;

// Reads a record of the table's fields that begins with `what`; false when it is damaged. A record
// of no field this program has is a later version's, and is read past.
bool ReadTableField(TRecordReader &in, std::string_view what, TTableState &table, TSeen &seen) {
    const std::string_view name = what == "field" ? in.Word() : what;
    if (!in.Ok()) return false;
    bool known = false, ok = false;
    ForEachTableField([&](const auto &field) {
        using T = std::remove_cvref_t<decltype(table.*field.member)>;
        if (known || !field.name || name != field.name || kIsRow<T> == (what == "field")) return;
        known = true;
        ok = ReadField(in, table, field, seen);
    });
    return known ? ok : in.SkipRecord();
}

// The record of a field, as `seen` notes it.
template <class T> std::vector<std::string> RecordsOf(const TTableField<T> &field) {
    if constexpr (std::rank_v<T> == 3) {
        std::vector<std::string> keys;
        for (size_t b = 1; b < std::extent_v<T, 0>; ++b)
            for (size_t h = 1; h < std::extent_v<T, 1>; ++h)
                keys.push_back(std::string(field.name) + " " + std::to_string(b) + " " + std::to_string(h));
        return keys;
    } else if constexpr (std::rank_v<T> == 1) {
        return {field.name};
    } else {
        return {"field " + std::string(field.name)};
    }
}

// A total line's caption as the table tells it.
void LineOfCaption(TTableState &table, int place, const std::string &caption) {
    using table::TLine;
    auto set = [&](TLine line, int total) {
        table.FLines[place] = static_cast<int>(line);
        table.FLineTotals[place] = total;
        table.FLineLangs[place] = line == TLine::Blank ? 0 : table.FLang;
    };
    set(TLine::Blank, 0);
    if (caption.empty()) return;
    if (caption == "-=21=-") return set(TLine::Made21, 21);
    if (caption == "BlackJack") return set(TLine::BlackJack, 21);
    auto number = [](std::string_view text, int &value) {
        if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        value = std::stoi(std::string(text));
        return true;
    };
    int total = 0;
    for (const int lang : {kRussian, kEnglish}) {
        const std::string_view bust = Say(TText::Bust, lang);
        if (caption.rfind(bust, 0) == 0 && number(std::string_view(caption).substr(bust.size()), total)) {
            set(TLine::Bust, total);
            table.FLineLangs[place] = lang;
            return;
        }
    }
    const size_t slash = caption.find('/');
    if (slash != std::string::npos && number(std::string_view(caption).substr(0, slash), total))
        return set(TLine::Soft, total);
    if (number(caption, total)) set(TLine::Number, total);
}

// A box's advice or result line, as the table tells it, in `lang`; 0 when it is none of them.
int ToldOfCaption(const std::string &caption, int lang) {
    using table::Told;
    if (caption.empty()) return 0;
    for (const table::TResult result : {table::TResult::Win, table::TResult::Lose, table::TResult::Tie})
        if (caption == Say(table::ResultText(result), lang)) return Told::kResult + static_cast<int>(result);
    struct Advice {
        TAdvice advice;
        std::string_view text;
    };
    const Advice advices[] = {{TAdvice::Stand, "Stand!"},
                              {TAdvice::Double, "Double!"},
                              {TAdvice::Split, "Split!"},
                              {TAdvice::Surrender, "Surrender"},
                              {TAdvice::Hit, Say(TText::TakeCard, lang)}};
    for (const Advice &a : advices)
        if (caption == a.text) return Told::kAdvice + static_cast<int>(a.advice);
    return 0;
}

// A prompt's text and the values in it read back out of its caption: the first text of the catalog
// it reads as in `lang`.
void PromptOfKeys(TTableState &table, const std::string &caption, int lang) {
    for (int t = 0; t < static_cast<int>(TText::Count); ++t) {
        const auto text = static_cast<TText>(t);
        const std::string_view pattern = Say(text, lang);
        // The pattern's words in braces take numbers (a box, a hand) or one character (a key).
        TPromptArgs args;
        size_t at = 0, p = 0;
        bool match = true;
        while (match && p < pattern.size()) {
            if (pattern[p] != '{') {
                match = at < caption.size() && caption[at] == pattern[p];
                ++at;
                ++p;
                continue;
            }
            const size_t close = pattern.find('}', p);
            const std::string_view name = pattern.substr(p + 1, close - p - 1);
            p = close + 1;
            if (name == "key") {
                // One character, as many bytes as its UTF-8 takes.
                if (at >= caption.size()) return;
                const auto lead = static_cast<unsigned char>(caption[at]);
                const size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                char32_t key = size == 1 ? lead : lead & (0x3F >> (size - 1));
                for (size_t i = 1; i < size && at + i < caption.size(); ++i)
                    key = key << 6 | (static_cast<unsigned char>(caption[at + i]) & 0x3F);
                args.Key = key;
                at += size;
                continue;
            }
            int value = 0;
            const size_t from = at;
            while (at < caption.size() && caption[at] >= '0' && caption[at] <= '9' && at - from < 3)
                value = value * 10 + (caption[at++] - '0');
            match = at > from;
            (name == "box" ? args.Box : args.Hand) = value;
        }
        if (!match || at != caption.size()) continue;
        table.FPrompt = t;
        table.FPromptArgs[0] = args.Box;
        table.FPromptArgs[1] = args.Hand;
        table.FPromptArgs[2] = static_cast<int>(args.Key);
        return;
    }
}

// A file written before the table kept how far the deal lets each place take cards, or what the
// window tells of it: the window it kept tells, as it did then. A control or an item the file did
// not keep (an older build's had fewer) is taken as the window shows it now.
void TakeFromWindow(TTableState &table, const TMainForm &f, const TTableSection::TWindow &window, int formFont,
                    std::string_view name) {
    auto kept = [&](const TControl &control) {
        const auto found = window.controls.find(control.Name);
        return found != window.controls.end() ? found->second : TControlState::Of(control, ControlKindOf(control));
    };
    auto keptItem = [&](const TMenuItem &item) {
        const auto found = window.menus.find(item.Name);
        return found != window.menus.end() ? found->second : TMenuState::Of(item);
    };
    if (name == "openhands") {
        for (int b = 1; b <= kBoxes; ++b) {
            table.FOpenHands[b] = 0;
            for (int h = 1; h <= kHands; ++h)
                table.FOpenHands[b] |= kept(*f.FHandRadios[b][h]).Visible << h;
        }
    } else if (name == "takes") {
        table.FTakes[0] = kept(f.AddD).Enabled;
        for (int b = 1; b <= kBoxes; ++b)
            table.FTakes[b] = kept(*f.FAddButtons[b]).Enabled;
    } else if (name == "splitoffers") {
        for (int b = 1; b <= kBoxes; ++b)
            table.FSplitOffers[b] = kept(*f.FSplitButtons[b]).Enabled;
    } else if (name == "FChosenBox" || name == "FChosenHand") {
        table.FChosenBox = table.FChosenHand = 0;
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 1; h <= kHands; ++h)
                if (kept(*f.FHandRadios[b][h]).Checked) {
                    table.FChosenBox = b;
                    table.FChosenHand = h;
                }
    } else if (name == "FPrompt") {
        // The prompt's text in the table's language, or in the other one it was said in before.
        const std::string prompt = kept(f.Prompt).Caption;
        table.FPrompt = -1;
        table.FPromptLang = table.FLang;
        for (const int lang : {table.FLang, 1 - table.FLang}) {
            if (table.FPrompt >= 0 || prompt.empty()) break;
            table.FPromptLang = lang;
            PromptOfKeys(table, prompt, lang);
        }
        if (table.FPrompt < 0) table.FPromptLang = 0;
    } else if (name == "lines" || name == "linetotals" || name == "linealerts") {
        for (int place = 0; place <= kBoxes; ++place) {
            const TControlState line = kept(place == 0 ? f.ScopeD : *f.FScopeLabels[place]);
            LineOfCaption(table, place, line.Caption);
            table.FLineAlerts[place] = line.Font.Color == clRed;
        }
    } else if (name == "told") {
        for (int b = 1; b <= kBoxes; ++b) {
            const std::string caption = kept(*f.FStepLabels[b]).Caption;
            table.FTold[b] = 0;
            table.FToldLangs[b] = 0;
            for (const int lang : {table.FLang, 1 - table.FLang})
                if (table.FTold[b] == 0 && (table.FTold[b] = ToldOfCaption(caption, lang)) != 0) table.FToldLangs[b] = lang;
        }
    } else if (name == "handmarks") {
        for (int b = 1; b <= kBoxes; ++b) {
            table.FHandMarks[b] = 0;
            for (int h = 1; h <= kHands; ++h) {
                const std::string mark = kept(f.HandResult[b][h]).Caption;
                const table::TResult result = mark == "+"   ? table::TResult::Win
                                              : mark == "-" ? table::TResult::Lose
                                              : mark == "=" ? table::TResult::Tie
                                                            : table::TResult::None;
                table.FHandMarks[b] |= static_cast<int>(result) << 2 * h;
            }
        }
    } else if (name == "addon") {
        for (int place = 0; place <= kBoxes; ++place)
            table.FAddOn[place] = keptItem(*f.FAddItems[place]).Enabled;
    } else if (name == "editon") {
        table.FEditOn[0] = keptItem(f.Edit1).Enabled;
        for (int b = 1; b <= kBoxes; ++b)
            table.FEditOn[b] = keptItem(*f.FEditItems[b]).Enabled;
    } else if (name == "FTrueShown") {
        // The panel's figure; a count without a true count shows none.
        table.FTrueShown = 0;
        const std::string shown = kept(f.RealS).Caption;
        const bool number = !shown.empty() && shown.size() < 9 &&
                            shown.find_first_not_of("-0123456789") == std::string::npos &&
                            shown.find('-', 1) == std::string::npos && shown != "-";
        if (number) table.FTrueShown = std::stoi(shown);
    } else if (name == "FTextColor") {
        // Until the options give the table a text colour, the grid keeps its own.
        const int grid = kept(f.SG).Font.Color;
        table.FTextColor = grid == clPurple && formFont != clPurple ? -1 : formFont;
    }
    // "promptargs" comes with the prompt's text, above.
}

// ---- controls and menu items, their state taken as TControlState and TMenuState -----------------

// The files of versions 1 and 2 kept every control's state too: the word of a control's record
// tells the reader which extra values follow, so that a record of a control this program does not
// have can be read past.
struct TKindWord {
    TControlKind kind;
    std::string_view word;
};
constexpr TKindWord kKindWords[] = {
    {TControlKind::Plain, "ctl"},  {TControlKind::Image, "img"}, {TControlKind::Radio, "rad"},
    {TControlKind::Grid, "grid"},  {TControlKind::Track, "bar"}, {TControlKind::Check, "chk"},
    {TControlKind::Edit, "edit"},
};

const TControlKind *KindOfWord(std::string_view word) {
    for (const TKindWord &k : kKindWords)
        if (k.word == word) return &k.kind;
    return nullptr;
}

} // namespace

TTableSection::TTableSection(TMainForm &form) : FForm(form) {
    // The pictures past a row's kept slots are drawn again from its cards.
    std::set<const TControl *> pastKept;
    for (int s = kKeptSlots + 1; s <= kSlots; ++s) {
        pastKept.insert(form.FDealerImages[s]);
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 1; h <= kHands; ++h)
                pastKept.insert(form.FImages[b][h][s]);
    }
    for (TControl *control : form.Controls) {
        // The ace side count is read off the cards out whenever the panel is shown, and a kept game
        // written before it had none.
        if (control == &form.AceLine || pastKept.count(control)) continue;
        const TControlKind kind = ControlKindOf(*control);
        FControls.emplace(control->Name, std::pair(control, kind));
    }
    ForEachMenuItem(form.Menu, [this](TMenuItem &item) { FMenuItems.emplace(item.Name, &item); });
}

void TTableSection::Save(std::string &out) const {
    const TMainForm &f = FForm;
    Write(out, f, f.Color, f.Font.Color, f.Caption);
}

void TTableSection::Write(std::string &out, const TTableState &table, int color, int font, std::string_view caption) {
    ForEachTableField([&](const auto &field) {
        if (field.name) WriteField(out, table, field);
    });
    TRecordWriter(out).Word("form").Int(color).Int(font).Text(caption).End();
}

bool TTableSection::Restore(std::string_view bytes) {
    std::optional<TKeptTable> kept = Read(bytes);
    if (!kept) return false;
    TMainForm &f = FForm;
    static_cast<TTableState &>(f) = kept->Table;
    f.Color = kept->Color;
    f.Font.Color = kept->Font;
    f.Caption = kept->Caption;
    // The window is drawn from the table: its words in the table's language and colours, every
    // line, card and button.
    ApplyTableBackground(f, f.Color);
    if (f.FTextColor >= 0) {
        ApplyTableTextColor(f, f.FTextColor);
    } else {
        // No text colour given yet: the layout's own, the grid's apart.
        ApplyTableTextColor(f, f.Font.Color);
        f.SG.Font.Color = clPurple;
        f.FTextColor = -1;
    }
    f.ApplyLanguage();
    f.ShowTable();
    // The counter panel shows the count chosen now: a step taken back, or a kept game, may have
    // been written under another.
    f.ShowCountNames();
    f.ShowCountValues();
    return true;
}

std::optional<TTableSummary> TTableSection::Check(std::string_view bytes) const {
    const std::optional<TKeptTable> kept = Read(bytes);
    if (!kept) return std::nullopt;
    return TTableSummary{kept->Table.FCardsSeen, kept->Table.FDecks};
}

bool TTableSection::KeptWindow(std::string_view bytes) {
    TRecordReader in(bytes);
    while (!in.AtEnd()) {
        const std::string_view what = in.Word();
        if (!in.Ok()) return false;
        if (KindOfWord(what) || what == "menu") return true;
        if (!in.SkipRecord()) return false;
    }
    return false;
}

std::optional<std::string> TTableSection::Upgrade(std::string_view bytes) const {
    const std::optional<TKeptTable> kept = Read(bytes);
    if (!kept) return std::nullopt;
    std::string out;
    Write(out, kept->Table, kept->Color, kept->Font, kept->Caption);
    return out;
}

// Reads and checks every record, and gives the table they hold; nothing when any is damaged.
// Fields the bytes do not have come from the window they kept (the files of versions 1 and 2) or
// take a fresh table's values; the window's state itself is no longer taken.
std::optional<TTableSection::TKeptTable> TTableSection::Read(std::string_view bytes) const {
    const TMainForm &f = FForm;
    TRecordReader in(bytes);
    TSeen seen;
    TWindow window; // the controls and menu items the file kept, as versions 1 and 2 did
    TKeptTable kept;
    // The fields are read into a copy of the table as it is. The rows of box 0 and of hand 0 are
    // kept nowhere: they come back empty.
    TTableState &table = kept.Table;
    table = f;
    ForEachTableField([&](const auto &field) {
        auto &value = table.*field.member;
        if constexpr (std::rank_v<std::remove_cvref_t<decltype(value)>> == 3) std::memset(&value, 0, sizeof value);
    });

    while (!in.AtEnd()) {
        const std::string_view what = in.Word();
        if (!in.Ok()) return std::nullopt;
        if (what == "form") {
            if (!Once(seen, "form") || !in.Int(kept.Color, 0, kColorMax) || !in.Int(kept.Font, 0, kColorMax) ||
                !in.Text(kept.Caption) || !in.EndOfRecord())
                return std::nullopt;
        } else if (const TControlKind *kind = KindOfWord(what)) {
            const std::string_view name = in.Word();
            TControlState read;
            int font = 0;
            if (!in.Bool(read.Visible) || !in.Bool(read.Enabled) || !in.Int(read.Color, 0, kColorMax) ||
                !in.Int(font, kNotKept, kColorMax) || !in.Text(read.Caption))
                return std::nullopt;
            read.Font.Color = font;
            const auto found = FControls.find(name);
            // A control this program does not have (the file of another build) is read past; one
            // it has under another kind is a damaged record.
            const TControl *control = found == FControls.end() ? nullptr : found->second.first;
            if (control && found->second.second != *kind) return std::nullopt;
            if (control && !Once(seen, "control " + std::string(name))) return std::nullopt;

            switch (*kind) {
            case TControlKind::Image:
                if (!in.Bool(read.PictureMissing) || !in.Text(read.Picture)) return std::nullopt;
                break;
            case TControlKind::Radio:
            case TControlKind::Check:
                if (!in.Bool(read.Checked)) return std::nullopt;
                break;
            case TControlKind::Grid: {
                long long count = 0;
                if (!in.Int(count, 0, kMaxCells)) return std::nullopt;
                if (control && count != static_cast<long long>(TControlState::Of(*control, *kind).Cells.size()))
                    return std::nullopt;
                read.Cells.resize(static_cast<size_t>(count));
                for (std::string &cell : read.Cells)
                    if (!in.Text(cell)) return std::nullopt;
                break;
            }
            case TControlKind::Track:
                if (!in.Int(read.Position, -kCountLimit, kCountLimit)) return std::nullopt;
                break;
            case TControlKind::Edit:
                if (!in.Text(read.Text)) return std::nullopt;
                break;
            case TControlKind::Plain:
                break;
            }
            if (!in.EndOfRecord()) return std::nullopt;
            if (control) window.controls.emplace(std::string(name), std::move(read));
            window.kept = true;
        } else if (what == "menu") {
            const std::string_view name = in.Word();
            TMenuState read;
            if (!in.Bool(read.Enabled) || !in.Bool(read.Checked) || !in.Bool(read.Visible) ||
                !in.Text(read.Caption) || !in.EndOfRecord())
                return std::nullopt;
            window.kept = true;
            if (FMenuItems.find(name) == FMenuItems.end()) continue;
            if (!Once(seen, "menu " + std::string(name))) return std::nullopt;
            window.menus.emplace(std::string(name), std::move(read));
        } else if (!ReadTableField(in, what, table, seen)) {
            return std::nullopt;
        }
    }

    // The shoe goes to the odds engine as it stands: counts no shoe of the table can have are
    // refused here, not left for the engine to overflow on.
    odds::Counts left{}, dealt{};
    std::copy(std::begin(table.FShoe), std::end(table.FShoe), left.begin());
    std::copy(std::begin(table.FOut), std::end(table.FOut), dealt.begin());
    if (!odds::PlayableCounts(left) || !odds::PlayableCounts(dealt)) return std::nullopt;
    // The cards left and out make, value by value, the decks of the last new shuffle: a shoe of
    // one number of decks. That number may differ from FDecks, which a change of the options sets
    // at once while the shoe waits for the next shuffle.
    const int shuffled = (left[1] + dealt[1]) / 4;
    if (shuffled < 1) return std::nullopt;
    for (int v = 1; v <= 10; ++v)
        if (left[static_cast<size_t>(v)] + dealt[static_cast<size_t>(v)] != (v == 10 ? 16 : 4) * shuffled)
            return std::nullopt;
    for (int k = 0; k < 5; ++k)
        if (table.FTenRanks[k] < 0 || table.FTenRanks[k] > (k == 0 ? 0 : 4 * shuffled)) return std::nullopt;

    // The table's own state must be there whole, but for the fields added since the first version
    // of the file: a file without them is an older one's, and what it kept of the window gives
    // them, or a fresh table's value where it kept no window.
    if (!seen.count("form")) return std::nullopt;
    std::vector<std::string_view> missing;
    bool whole = true;
    ForEachTableField([&](const auto &field) {
        if (!field.name) return;
        const std::vector<std::string> keys = RecordsOf(field);
        const bool any = std::any_of(keys.begin(), keys.end(), [&](const std::string &k) { return seen.count(k); });
        const bool all = std::all_of(keys.begin(), keys.end(), [&](const std::string &k) { return seen.count(k); });
        if (!all && (any || !field.added)) whole = false;
        if (!any && field.added) missing.push_back(field.name);
    });
    if (!whole) return std::nullopt;

    const TTableState fresh;
    ForEachTableField([&](const auto &field) {
        if (!field.name || std::find(missing.begin(), missing.end(), field.name) == missing.end()) return;
        if (window.kept)
            TakeFromWindow(table, f, window, kept.Font, field.name);
        else
            std::memcpy(&(table.*field.member), &(fresh.*field.member), sizeof(fresh.*field.member));
    });
    return kept;
}

} // namespace store
