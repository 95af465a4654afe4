// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableSection.h"
#include "records/StoreFormat.h"
#include "table/MainForm.h"
#include "odds/Types.h"

#include <algorithm>

#include <set>

namespace store {

namespace {

struct IntField {
    const char *name;
    int TMainForm::*member;
    int min, max;
};

const IntField kIntFields[] = {
    {"FDecks", &TMainForm::FDecks, 1, 9},
    {"FCurBox", &TMainForm::FCurBox, 0, kBoxes},
    {"FCurHand", &TMainForm::FCurHand, 0, kHands},
    {"FLastCard", &TMainForm::FLastCard, 0, cdJoker},
    {"FRunCount", &TMainForm::FRunCount, -1000000, 1000000},
    {"FCardsSeen", &TMainForm::FCardsSeen, 0, 100000000},
    {"FLang", &TMainForm::FLang, 0, 1},
};

struct BoolField {
    const char *name;
    bool TMainForm::*member;
};

const BoolField kBoolFields[] = {
    {"FSurrender", &TMainForm::FSurrender},       {"FJoker", &TMainForm::FJoker},
    {"FSurrenderAce", &TMainForm::FSurrenderAce}, {"FDoubleAny", &TMainForm::FDoubleAny},
    {"FFlashPrompt", &TMainForm::FFlashPrompt},
};

// A slot's total may be anything the evaluation leaves there; the cards are codes of the table.
constexpr int kTotalLimit = 1000;
// The shoe's counters move only by single cards, a joker shoe past nine decks included.
constexpr int kCountLimit = 100000;
constexpr int kColorMax = 0xFFFFFF;
constexpr int kNotKept = -1; // the prompt's font colour, which flashes
constexpr long long kMaxCells = 100000;

bool IsCardCode(int code) {
    return code == cdEmpty || (code >= 1 && code <= 10) || code == cdKing || code == cdQueen ||
           code == cdJack || code == cdJoker;
}

void WriteRow(TRecordWriter &record, const int *row, int size) {
    for (int i = 0; i < size; ++i)
        record.Int(row[i]);
    record.End();
}

// Reads `size` numbers into `row`; slot 0 of a card row is its total, the rest are card codes.
bool ReadRow(TRecordReader &in, int *row, int size, bool cards, int min, int max) {
    for (int i = 0; i < size; ++i) {
        if (cards && i > 0) {
            if (!in.Int(row[i], 0, cdJoker) || !IsCardCode(row[i])) return false;
        } else if (!in.Int(row[i], min, max)) {
            return false;
        }
    }
    return in.EndOfRecord();
}

// The kinds of control records; the word tells the reader which extra values follow, so that a
// record of a control this program does not have can be read past.
constexpr std::string_view kPlain = "ctl", kImage = "img", kRadio = "rad", kGrid = "grid", kBar = "bar";

std::string_view KindOf(const TControl &control) {
    if (dynamic_cast<const TImage *>(&control)) return kImage;
    if (dynamic_cast<const TRadioButton *>(&control)) return kRadio;
    if (dynamic_cast<const TStringGrid *>(&control)) return kGrid;
    if (dynamic_cast<const TTrackBar *>(&control)) return kBar;
    return kPlain;
}

void WriteMenu(std::string &out, const std::vector<TMenuItem *> &items) {
    for (const TMenuItem *item : items) {
        TRecordWriter(out)
            .Word("menu")
            .Word(item->Name)
            .Int(item->Enabled)
            .Int(item->Checked)
            .Int(item->Visible)
            .Text(item->Caption)
            .End();
        WriteMenu(out, item->Items);
    }
}

void IndexMenu(std::map<std::string, TMenuItem *, std::less<>> &index,
               const std::vector<TMenuItem *> &items) {
    for (TMenuItem *item : items) {
        index.emplace(item->Name, item);
        IndexMenu(index, item->Items);
    }
}

} // namespace

TTableSection::TTableSection(TMainForm &form) : FForm(form) {
    for (TControl *control : form.Controls) {
        FControls.emplace(control->Name, control);
        FKinds.emplace_back(control, KindOf(*control));
    }
    IndexMenu(FMenuItems, form.Menu);
}

void TTableSection::Save(std::string &out) const {
    const TMainForm &f = FForm;
    for (const IntField &field : kIntFields)
        TRecordWriter(out).Word("field").Word(field.name).Int(f.*field.member).End();
    for (const BoolField &field : kBoolFields)
        TRecordWriter(out).Word("field").Word(field.name).Int(f.*field.member).End();
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h) {
            TRecordWriter record(out);
            WriteRow(record.Word("hand").Int(b).Int(h), f.FHands[b][h], kSlots + 1);
        }
    const std::pair<const char *, std::pair<const int *, int>> rows[] = {{"dealer", {f.FDealer, kSlots + 1}},
                                                                         {"shoe", {f.FShoe, 11}},
                                                                         {"out", {f.FOut, 11}},
                                                                         {"tenranks", {f.FTenRanks, 5}}};
    for (const auto &[name, row] : rows) {
        TRecordWriter record(out);
        WriteRow(record.Word(name), row.first, row.second);
    }
    TRecordWriter(out).Word("form").Int(f.Color).Int(f.Font.Color).Text(f.Caption).End();

    for (const auto &[control, kind] : FKinds) {
        TRecordWriter record(out);
        record.Word(kind)
            .Word(control->Name)
            .Int(control->Visible)
            .Int(control->Enabled)
            .Int(control->Color)
            .Int(control == &f.Prompt ? kNotKept : control->Font.Color)
            .Text(control->Caption);
        if (kind == kImage) {
            const auto &image = static_cast<const TImage &>(*control);
            record.Int(image.PictureMissing()).Text(image.PictureFile());
        } else if (kind == kRadio) {
            record.Int(static_cast<const TRadioButton &>(*control).Checked());
        } else if (kind == kGrid) {
            const auto &grid = static_cast<const TStringGrid &>(*control);
            record.Int(static_cast<long long>(grid.ColCount) * grid.RowCount);
            for (int r = 0; r < grid.RowCount; ++r)
                for (int c = 0; c < grid.ColCount; ++c)
                    record.Text(grid.Cells(c, r));
        } else if (kind == kBar) {
            record.Int(static_cast<const TTrackBar &>(*control).Position());
        }
        record.End();
    }
    WriteMenu(out, f.Menu);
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
    std::set<std::string, std::less<>> seen; // every record of the table's own state, once
    auto once = [&seen](std::string key) { return seen.insert(std::move(key)).second; };

    int hands[kBoxes + 1][kHands + 1][kSlots + 1] = {};
    int dealer[kSlots + 1] = {}, shoe[11] = {}, out[11] = {}, tenRanks[5] = {};

    while (!in.AtEnd()) {
        const std::string_view what = in.Word();
        if (!in.Ok()) return false;
        if (what == "field") {
            const std::string_view name = in.Word();
            int value = 0;
            bool known = false;
            for (const IntField &field : kIntFields) {
                if (name != field.name) continue;
                known = true;
                if (!in.Int(value, field.min, field.max)) return false;
                if (field.member == &TMainForm::FLastCard && !IsCardCode(value) && value != cdNone)
                    return false;
                if (apply) f.*field.member = value;
                if (summary && field.member == &TMainForm::FCardsSeen) summary->cardsSeen = value;
                if (summary && field.member == &TMainForm::FDecks) summary->decks = value;
            }
            for (const BoolField &field : kBoolFields) {
                if (name != field.name) continue;
                known = true;
                bool flag = false;
                if (!in.Bool(flag)) return false;
                if (apply) f.*field.member = flag;
            }
            if (!known || !once("field " + std::string(name)) || !in.EndOfRecord()) return false;
        } else if (what == "hand") {
            int b = 0, h = 0;
            if (!in.Int(b, 1, kBoxes) || !in.Int(h, 1, kHands)) return false;
            if (!once("hand " + std::to_string(b) + " " + std::to_string(h))) return false;
            if (!ReadRow(in, hands[b][h], kSlots + 1, true, -kTotalLimit, kTotalLimit)) return false;
        } else if (what == "dealer") {
            if (!once("dealer") || !ReadRow(in, dealer, kSlots + 1, true, -kTotalLimit, kTotalLimit))
                return false;
        } else if (what == "shoe") {
            if (!once("shoe") || !ReadRow(in, shoe, 11, false, -kCountLimit, kCountLimit)) return false;
        } else if (what == "out") {
            if (!once("out") || !ReadRow(in, out, 11, false, -kCountLimit, kCountLimit)) return false;
        } else if (what == "tenranks") {
            if (!once("tenranks") || !ReadRow(in, tenRanks, 5, false, -kCountLimit, kCountLimit))
                return false;
        } else if (what == "form") {
            int color = 0, font = 0;
            std::string caption;
            if (!once("form") || !in.Int(color, 0, kColorMax) || !in.Int(font, 0, kColorMax) ||
                !in.Text(caption) || !in.EndOfRecord())
                return false;
            if (apply) {
                f.Color = color;
                f.Font.Color = font;
                f.Caption = caption;
            }
        } else if (what == kPlain || what == kImage || what == kRadio || what == kGrid || what == kBar) {
            const std::string_view name = in.Word();
            bool visible = false, enabled = false;
            int color = 0, font = 0;
            std::string caption;
            if (!in.Bool(visible) || !in.Bool(enabled) || !in.Int(color, 0, kColorMax) ||
                !in.Int(font, kNotKept, kColorMax) || !in.Text(caption))
                return false;
            const auto found = FControls.find(name);
            // A control this program does not have (the file of another build) is read past; one
            // it has under another kind is a damaged record.
            TControl *control = found == FControls.end() ? nullptr : found->second;
            if (control && KindOf(*control) != what) return false;
            if (control && !once("control " + std::string(name))) return false;

            bool missing = false, checked = false;
            std::string file;
            std::vector<std::string> cells;
            int position = 0;
            if (what == kImage) {
                if (!in.Bool(missing) || !in.Text(file)) return false;
            } else if (what == kRadio) {
                if (!in.Bool(checked)) return false;
            } else if (what == kGrid) {
                long long count = 0;
                if (!in.Int(count, 0, kMaxCells)) return false;
                if (control) {
                    const auto &grid = static_cast<const TStringGrid &>(*control);
                    if (count != static_cast<long long>(grid.ColCount) * grid.RowCount) return false;
                }
                cells.resize(static_cast<size_t>(count));
                for (std::string &cell : cells)
                    if (!in.Text(cell)) return false;
            } else if (what == kBar) {
                if (!in.Int(position, -kCountLimit, kCountLimit)) return false;
            }
            if (!in.EndOfRecord()) return false;
            if (!apply || !control) continue;

            control->Visible = visible;
            control->Enabled = enabled;
            control->Color = color;
            if (font != kNotKept) control->Font.Color = font;
            control->Caption = caption;
            if (what == kImage) {
                static_cast<TImage &>(*control).Restore(file, missing);
            } else if (what == kRadio) {
                static_cast<TRadioButton &>(*control).RestoreChecked(checked);
            } else if (what == kGrid) {
                auto &grid = static_cast<TStringGrid &>(*control);
                size_t i = 0;
                for (int r = 0; r < grid.RowCount; ++r)
                    for (int c = 0; c < grid.ColCount; ++c)
                        grid.Cells(c, r) = std::move(cells[i++]);
            } else if (what == kBar) {
                static_cast<TTrackBar &>(*control).SetPosition(position);
            }
        } else if (what == "menu") {
            const std::string_view name = in.Word();
            bool enabled = false, checked = false, visible = false;
            std::string caption;
            if (!in.Bool(enabled) || !in.Bool(checked) || !in.Bool(visible) || !in.Text(caption) ||
                !in.EndOfRecord())
                return false;
            const auto found = FMenuItems.find(name);
            if (found == FMenuItems.end()) continue;
            if (!once("menu " + std::string(name))) return false;
            if (!apply) continue;
            TMenuItem &item = *found->second;
            item.Enabled = enabled;
            item.Checked = checked;
            item.Visible = visible;
            item.Caption = caption;
        } else {
            return false;
        }
    }

    // The shoe goes to the odds engine as it stands: counts no shoe of the table can have are
    // refused here, not left for the engine to overflow on.
    odds::Counts left{}, dealt{};
    std::copy(std::begin(shoe), std::end(shoe), left.begin());
    std::copy(std::begin(out), std::end(out), dealt.begin());
    if (!odds::PlayableCounts(left) || !odds::PlayableCounts(dealt)) return false;
    for (int k = 0; k < 5; ++k)
        if (tenRanks[k] < 0 || tenRanks[k] > (k == 0 ? 0 : odds::MostOfValue(1))) return false;

    // The table's own state must be there whole; controls and menu items may be fewer (a file of
    // an older build), and those missing stay as they are.
    const size_t required = std::size(kIntFields) + std::size(kBoolFields) + kBoxes * kHands + 5;
    size_t found = 0;
    for (const std::string &key : seen)
        if (key.rfind("control ", 0) != 0 && key.rfind("menu ", 0) != 0) ++found;
    if (found != required) return false;

    if (apply) {
        std::copy(&hands[0][0][0], &hands[0][0][0] + sizeof hands / sizeof(int), &f.FHands[0][0][0]);
        std::copy(std::begin(dealer), std::end(dealer), f.FDealer);
        std::copy(std::begin(shoe), std::end(shoe), f.FShoe);
        std::copy(std::begin(out), std::end(out), f.FOut);
        std::copy(std::begin(tenRanks), std::end(tenRanks), f.FTenRanks);
    }
    return true;
}

} // namespace store
