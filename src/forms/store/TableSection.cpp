// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableSection.h"
#include "records/StoreFormat.h"
#include "table/MainForm.h"
#include "odds/Types.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

namespace store {

namespace {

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

// A file written before the table kept how far the deal lets each place take cards: the window it
// kept tells, as it did then.
void TakeFromWindow(TTableState &table, const TMainForm &f, std::string_view name) {
    if (name == "openhands") {
        for (int b = 1; b <= kBoxes; ++b) {
            table.FOpenHands[b] = 0;
            for (int h = 1; h <= kHands; ++h)
                table.FOpenHands[b] |= f.FHandRadios[b][h]->Visible << h;
        }
    } else if (name == "takes") {
        table.FTakes[0] = f.AddD.Enabled;
        for (int b = 1; b <= kBoxes; ++b)
            table.FTakes[b] = f.FAddButtons[b]->Enabled;
    } else if (name == "splitoffers") {
        for (int b = 1; b <= kBoxes; ++b)
            table.FSplitOffers[b] = f.FSplitButtons[b]->Enabled;
    } else if (name == "FChosenBox" || name == "FChosenHand") {
        table.FChosenBox = table.FChosenHand = 0;
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 1; h <= kHands; ++h)
                if (f.FHandRadios[b][h]->Checked()) {
                    table.FChosenBox = b;
                    table.FChosenHand = h;
                }
    } else if (name == "FPrompt") {
        table.FPrompt = -1;
        for (const TText text : {TText::AddUpCard, TText::AddBoxCards, TText::AddDealerCards, TText::NextDealPrompt,
                                 TText::GoodShoe, TText::BadShoe, TText::FreshShoeUndo})
            if (f.Prompt.Caption == Say(text, table.FLang)) table.FPrompt = static_cast<int>(text);
    }
}

// ---- controls and menu items, their state taken as TControlState and TMenuState -----------------

// The word of a control's record tells the reader which extra values follow, so that a record of a
// control this program does not have can be read past.
struct TKindWord {
    TControlKind kind;
    std::string_view word;
};
constexpr TKindWord kKindWords[] = {
    {TControlKind::Plain, "ctl"},  {TControlKind::Image, "img"}, {TControlKind::Radio, "rad"},
    {TControlKind::Grid, "grid"},  {TControlKind::Track, "bar"}, {TControlKind::Check, "chk"},
    {TControlKind::Edit, "edit"},
};

std::string_view WordOf(TControlKind kind) {
    for (const TKindWord &k : kKindWords)
        if (k.kind == kind) return k.word;
    return {};
}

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
        FKinds.emplace_back(control, kind);
    }
    ForEachMenuItem(form.Menu, [this](TMenuItem &item) { FMenuItems.emplace(item.Name, &item); });
}

void TTableSection::Save(std::string &out) const {
    const TMainForm &f = FForm;
    ForEachTableField([&](const auto &field) {
        if (field.name) WriteField(out, f, field);
    });
    TRecordWriter(out).Word("form").Int(f.Color).Int(f.Font.Color).Text(f.Caption).End();

    for (const auto &[control, kind] : FKinds) {
        const TControlState state = TControlState::Of(*control, kind);
        TRecordWriter record(out);
        record.Word(WordOf(kind))
            .Word(control->Name)
            .Int(state.Visible)
            .Int(state.Enabled)
            .Int(state.Color)
            .Int(control == &f.Prompt ? kNotKept : state.Font.Color)
            .Text(state.Caption);
        switch (kind) {
        case TControlKind::Image:
            record.Int(state.PictureMissing).Text(state.Picture);
            break;
        case TControlKind::Radio:
        case TControlKind::Check:
            record.Int(state.Checked);
            break;
        case TControlKind::Grid:
            record.Int(static_cast<long long>(state.Cells.size()));
            for (const std::string &cell : state.Cells)
                record.Text(cell);
            break;
        case TControlKind::Track:
            record.Int(state.Position);
            break;
        case TControlKind::Edit:
            record.Text(state.Text);
            break;
        case TControlKind::Plain:
            break;
        }
        record.End();
    }
    ForEachMenuItem(f.Menu, [&](const TMenuItem &item) {
        const TMenuState state = TMenuState::Of(item);
        TRecordWriter(out)
            .Word("menu")
            .Word(item.Name)
            .Int(state.Enabled)
            .Int(state.Checked)
            .Int(state.Visible)
            .Text(state.Caption)
            .End();
    });
}

bool TTableSection::Restore(std::string_view bytes) {
    if (!Read(bytes, false, nullptr)) return false;
    return Read(bytes, true, nullptr);
}

std::optional<TTableSummary> TTableSection::Check(std::string_view bytes) const {
    TTableSummary summary;
    if (!Read(bytes, false, &summary)) return std::nullopt;
    return summary;
}

// One pass reads and checks every record; with `apply` it also sets what it read. Restore makes a
// checking pass first, so that a file that fails half-way changes nothing.
bool TTableSection::Read(std::string_view bytes, bool apply, TTableSummary *summary) const {
    TMainForm &f = FForm;
    TRecordReader in(bytes);
    TSeen seen;
    // The fields are read into a copy and set together once the whole table has been read. The
    // rows of box 0 and of hand 0 are kept nowhere: they come back empty.
    TTableState table = f;
    ForEachTableField([&](const auto &field) {
        auto &value = table.*field.member;
        if constexpr (std::rank_v<std::remove_cvref_t<decltype(value)>> == 3) std::memset(&value, 0, sizeof value);
    });

    while (!in.AtEnd()) {
        const std::string_view what = in.Word();
        if (!in.Ok()) return false;
        if (what == "form") {
            int color = 0, font = 0;
            std::string caption;
            if (!Once(seen, "form") || !in.Int(color, 0, kColorMax) || !in.Int(font, 0, kColorMax) ||
                !in.Text(caption) || !in.EndOfRecord())
                return false;
            if (apply) {
                f.Color = color;
                f.Font.Color = font;
                f.Caption = caption;
            }
        } else if (const TControlKind *kind = KindOfWord(what)) {
            const std::string_view name = in.Word();
            TControlState read;
            int font = 0;
            if (!in.Bool(read.Visible) || !in.Bool(read.Enabled) || !in.Int(read.Color, 0, kColorMax) ||
                !in.Int(font, kNotKept, kColorMax) || !in.Text(read.Caption))
                return false;
            const auto found = FControls.find(name);
            // A control this program does not have (the file of another build) is read past; one
            // it has under another kind is a damaged record.
            TControl *control = found == FControls.end() ? nullptr : found->second.first;
            if (control && found->second.second != *kind) return false;
            if (control && !Once(seen, "control " + std::string(name))) return false;
            TControlState state = control ? TControlState::Of(*control, *kind) : TControlState{};

            switch (*kind) {
            case TControlKind::Image:
                if (!in.Bool(read.PictureMissing) || !in.Text(read.Picture)) return false;
                break;
            case TControlKind::Radio:
            case TControlKind::Check:
                if (!in.Bool(read.Checked)) return false;
                break;
            case TControlKind::Grid: {
                long long count = 0;
                if (!in.Int(count, 0, kMaxCells)) return false;
                if (control && count != static_cast<long long>(state.Cells.size())) return false;
                read.Cells.resize(static_cast<size_t>(count));
                for (std::string &cell : read.Cells)
                    if (!in.Text(cell)) return false;
                break;
            }
            case TControlKind::Track:
                if (!in.Int(read.Position, -kCountLimit, kCountLimit)) return false;
                break;
            case TControlKind::Edit:
                if (!in.Text(read.Text)) return false;
                break;
            case TControlKind::Plain:
                break;
            }
            if (!in.EndOfRecord()) return false;
            if (!apply || !control) continue;

            // Only what the file keeps is set; the hint, the cursor and the rest of the font stay.
            state.Visible = read.Visible;
            state.Enabled = read.Enabled;
            state.Color = read.Color;
            if (font != kNotKept) state.Font.Color = font;
            state.Caption = std::move(read.Caption);
            state.Checked = read.Checked;
            state.Picture = std::move(read.Picture);
            state.PictureMissing = read.PictureMissing;
            state.Position = read.Position;
            state.Cells = std::move(read.Cells);
            state.Text = std::move(read.Text);
            state.ApplyTo(*control, *kind);
        } else if (what == "menu") {
            const std::string_view name = in.Word();
            TMenuState read;
            if (!in.Bool(read.Enabled) || !in.Bool(read.Checked) || !in.Bool(read.Visible) ||
                !in.Text(read.Caption) || !in.EndOfRecord())
                return false;
            const auto found = FMenuItems.find(name);
            if (found == FMenuItems.end()) continue;
            if (!Once(seen, "menu " + std::string(name))) return false;
            if (apply) read.ApplyTo(*found->second);
        } else if (!ReadTableField(in, what, table, seen)) {
            return false;
        }
    }

    // The shoe goes to the odds engine as it stands: counts no shoe of the table can have are
    // refused here, not left for the engine to overflow on.
    odds::Counts left{}, dealt{};
    std::copy(std::begin(table.FShoe), std::end(table.FShoe), left.begin());
    std::copy(std::begin(table.FOut), std::end(table.FOut), dealt.begin());
    if (!odds::PlayableCounts(left) || !odds::PlayableCounts(dealt)) return false;
    // The cards left and out make, value by value, the decks of the last new shuffle: a shoe of
    // one number of decks. That number may differ from FDecks, which a change of the options sets
    // at once while the shoe waits for the next shuffle.
    const int shuffled = (left[1] + dealt[1]) / 4;
    if (shuffled < 1) return false;
    for (int v = 1; v <= 10; ++v)
        if (left[static_cast<size_t>(v)] + dealt[static_cast<size_t>(v)] != (v == 10 ? 16 : 4) * shuffled) return false;
    for (int k = 0; k < 5; ++k)
        if (table.FTenRanks[k] < 0 || table.FTenRanks[k] > (k == 0 ? 0 : 4 * shuffled)) return false;

    // The table's own state must be there whole, but for the fields added since the first version
    // of the file: a file without them is an older one's, and what it kept of the window gives them
    // (once that is set below). Controls and menu items may be fewer (a file of an older build),
    // and those missing stay as they are.
    if (!seen.count("form")) return false;
    std::vector<std::string_view> fromWindow;
    bool whole = true;
    ForEachTableField([&](const auto &field) {
        if (!field.name) return;
        const std::vector<std::string> keys = RecordsOf(field);
        const bool any = std::any_of(keys.begin(), keys.end(), [&](const std::string &k) { return seen.count(k); });
        const bool all = std::all_of(keys.begin(), keys.end(), [&](const std::string &k) { return seen.count(k); });
        if (!all && (any || !field.added)) whole = false;
        if (!any && field.added) fromWindow.push_back(field.name);
    });
    if (!whole) return false;

    if (summary) {
        summary->cardsSeen = table.FCardsSeen;
        summary->decks = table.FDecks;
    }
    if (apply) {
        for (const std::string_view name : fromWindow)
            TakeFromWindow(table, f, name);
        static_cast<TTableState &>(f) = table;
        f.ShowLongRows();
        // The counter panel shows the count chosen now: a step taken back, or a kept game, may have
        // been written under another.
        f.SetCount(f.FCount);
    }
    return true;
}

} // namespace store
