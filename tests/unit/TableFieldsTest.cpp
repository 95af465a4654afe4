// SPDX-License-Identifier: GPL-3.0-or-later
// The table's fields, declared once: the declaration names every field of the table, every field
// it declares comes back whole from the undo snapshot and from the kept game, and a kept game of
// the first file version is read as it was written and written again byte for byte.
#include "KeptTableVersion1.h"
#include "KeptTableVersion2.h"
#include "StoreFixture.h"
#include "TableCompare.h"
#include "TableSnapshot.h"
#include "store/TableSection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct TFieldBytes {
    const void *address;
    size_t size;
};

// Every field of TTableState, bound one by one: a field added to the struct stops this from
// building until it is bound here too, and the test below then finds whether it is declared.
std::vector<TFieldBytes> EveryField(const TTableState &t) {
    const auto &[hands, dealer, shoe, out, tenRanks, decks, surrender, joker, surrenderAce, doubleAny,
                 flashPrompt, curBox, lastCard, curHand, runCount, cardsSeen, flashTicks, lang, openHands, takes,
                 splitOffers, chosenBox, chosenHand, prompt, promptArgs, lines, lineTotals, lineAlerts, told,
                 handMarks, promptLang, lineLangs, toldLangs, addOn, editOn, trueShown, textColor] = t;
    return {{&hands, sizeof hands},         {&dealer, sizeof dealer},
            {&shoe, sizeof shoe},           {&out, sizeof out},
            {&tenRanks, sizeof tenRanks},   {&decks, sizeof decks},
            {&surrender, sizeof surrender}, {&joker, sizeof joker},
            {&surrenderAce, sizeof surrenderAce}, {&doubleAny, sizeof doubleAny},
            {&flashPrompt, sizeof flashPrompt},   {&curBox, sizeof curBox},
            {&lastCard, sizeof lastCard},   {&curHand, sizeof curHand},
            {&runCount, sizeof runCount},   {&cardsSeen, sizeof cardsSeen},
            {&flashTicks, sizeof flashTicks}, {&lang, sizeof lang},
            {&openHands, sizeof openHands}, {&takes, sizeof takes},
            {&splitOffers, sizeof splitOffers}, {&chosenBox, sizeof chosenBox},
            {&chosenHand, sizeof chosenHand}, {&prompt, sizeof prompt},
            {&promptArgs, sizeof promptArgs}, {&lines, sizeof lines},
            {&lineTotals, sizeof lineTotals}, {&lineAlerts, sizeof lineAlerts},
            {&told, sizeof told},           {&handMarks, sizeof handMarks},
            {&promptLang, sizeof promptLang}, {&lineLangs, sizeof lineLangs},
            {&toldLangs, sizeof toldLangs},
            {&addOn, sizeof addOn},         {&editOn, sizeof editOn},
            {&trueShown, sizeof trueShown}, {&textColor, sizeof textColor}};
}

TEST(TableFieldsTest, DeclarationNamesEveryFieldOnce) {
    const TTableState table;
    std::vector<TFieldBytes> declared;
    ForEachTableField([&](const auto &field) {
        const auto &value = table.*field.member;
        declared.push_back({&value, sizeof value});
    });
    const std::vector<TFieldBytes> fields = EveryField(table);
    for (size_t i = 0; i < fields.size(); ++i) {
        int times = 0;
        for (const TFieldBytes &d : declared)
            if (d.address == fields[i].address && d.size == fields[i].size) ++times;
        EXPECT_EQ(times, 1) << "field " << i << " of TTableState";
    }
    EXPECT_EQ(declared.size(), fields.size()) << "a field declared twice";
}

std::string Label(const char *name, int index) {
    return name ? std::string(name) : "unnamed field " + std::to_string(index);
}

template <class T> bool Same(const T &a, const T &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Another value of every entry, one the kept file's limits allow: a flag turned, a number or a total
// moved by one within its limits, a card changed for another, a count lowered (a count at 0 stays,
// so that the shoe stays one the odds engine can take) and the cards out raised to match, so that
// shoe and cards out still make whole decks.
int Other(int value, int max) {
    return value < max ? value + 1 : value - 1;
}
int OtherCard(int code) {
    return code == cdKing ? cdQueen : cdKing;
}
template <class T> void Vary(const TTableField<T> &field, T &value) {
    if constexpr (std::is_same_v<T, bool>) value = !value;
    else value = field.cards ? OtherCard(value) : Other(value, field.max);
}
template <size_t N> void Vary(const TTableField<int[N]> &field, int (&row)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (field.cards) row[i] = i == 0 ? Other(row[i], field.max) : OtherCard(row[i]);
        else if (field.name && std::string_view(field.name) == "out") row[i] += i > 0;
        else if (field.added) row[i] = Other(row[i], field.max);
        else if (row[i] > 0) --row[i];
    }
}
template <size_t B, size_t H, size_t N> void Vary(const TTableField<int[B][H][N]> &field, int (&rows)[B][H][N]) {
    // Box 0 and hand 0 are no box and no hand: they are left empty.
    const TTableField<int[N]> row{field.name, nullptr, field.min, field.max, field.cards, field.entry, field.added};
    for (size_t b = 1; b < B; ++b)
        for (size_t h = 1; h < H; ++h)
            Vary(row, rows[b][h]);
}

// Every declared field of the table changed at once (from a game in progress, so that the shoe
// has cards out), put through the undo snapshot and the kept game onto a table that differs in
// every field, comes back whole; only a field the kept file leaves out stays as it was there.
TEST_F(KeptTableTest, EveryDeclaredFieldComesBackFromTheUndoSnapshotAndTheKeptGame) {
    WriteOptions(2, 1);
    Start();
    PlayThreeCards();
    const TTableState before = F();
    TTableState changed = before;
    ForEachTableField([&](const auto &field) { Vary(field, changed.*field.member); });

    struct Way {
        const char *name;
        bool keepsAll; // every field, or only those with a record in the kept file
        std::function<void()> roundTrip;
    };
    const Way ways[] = {
        {"undo snapshot", true,
         [&] {
             const TTableSnapshot snapshot = TTableSnapshot::Of(F());
             static_cast<TTableState &>(F()) = before;
             snapshot.ApplyTo(F());
         }},
        {"kept game", false,
         [&] {
             std::string bytes;
             Store().Table().Save(bytes);
             static_cast<TTableState &>(F()) = before;
             ASSERT_TRUE(Store().Table().Restore(bytes));
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        static_cast<TTableState &>(F()) = changed;
        way.roundTrip();
        const TTableState &back = F();
        int index = 0;
        ForEachTableField([&](const auto &field) {
            const std::string label = Label(field.name, index++);
            EXPECT_FALSE(Same(before.*field.member, changed.*field.member)) << label << " was not changed";
            const auto &expected = way.keepsAll || field.name ? changed.*field.member : before.*field.member;
            EXPECT_TRUE(Same(back.*field.member, expected)) << label;
        });
    }
}

// The records of a kept table section, one per line.
std::vector<std::string> RecordsOf(const std::string &section) {
    std::vector<std::string> records;
    for (size_t at = 0; at < section.size();) {
        const size_t end = section.find('\n', at);
        records.push_back(section.substr(at, end - at));
        at = end + 1;
    }
    return records;
}

// A record of the window's controls or menu items, as the files of versions 1 and 2 kept them.
bool WindowRecord(const std::string &record) {
    for (const char *word : {"ctl ", "img ", "rad ", "grid ", "bar ", "chk ", "edit ", "menu "})
        if (record.rfind(word, 0) == 0) return true;
    return false;
}

// The kept game holds the table, not its window: no control's state is written, and a window
// scribbled over comes back as the table says, drawn as a table played alike draws it.
TEST_F(KeptTableTest, TheKeptGameHoldsTheTableAndTheWindowIsDrawnFromIt) {
    WriteOptions(2, 1);
    Start();
    PlayThreeCards();
    Enter(2, 8);
    Enter(2, 8);
    F().FSplitButtons[2]->Click();
    std::string bytes;
    Store().Table().Save(bytes);
    for (const std::string &record : RecordsOf(bytes))
        EXPECT_FALSE(WindowRecord(record)) << record;

    ScriptedHost otherHost;
    TBlackJackApp other(otherHost);
    other.MainForm.FormShow();
    for (const auto &[box, card] : {std::pair{0, cdKing}, {1, 5}, {1, 9}, {2, 8}, {2, 8}}) {
        other.MainForm.BeginEntry(box);
        other.MainForm.FLastCard = card;
        other.MainForm.FinishEntry();
    }
    other.MainForm.FSplitButtons[2]->Click();

    TMainForm &f = F();
    f.Step[1].Caption = "scribbled";
    f.Scope[1].Font.Color = clLime;
    f.Add[3].Enabled = !f.Add[3].Enabled;
    f.Radio[2][1].Visible = false;
    f.BoxImage[1][1][2].Clear();
    f.N21.Enabled = !f.N21.Enabled;
    f.MainS.Caption = "99";
    f.SG.Cells(1, 1) = "   0";
    ASSERT_TRUE(Store().Table().Restore(bytes));
    tablecompare::ExpectSameTable(other.MainForm, f);
}

// Two kept files alike byte for byte; where they part, the record of each where they do.
::testing::AssertionResult SameBytes(const std::string &written, const std::string &kept) {
    const auto [w, k] = std::mismatch(written.begin(), written.end(), kept.begin(), kept.end());
    if (w == written.end() && k == kept.end()) return ::testing::AssertionSuccess();
    auto record = [](const std::string &bytes, size_t at) {
        const size_t start = at == 0 ? 0 : bytes.rfind('\n', at - 1) + 1;
        return bytes.substr(start, bytes.find('\n', start) - start);
    };
    const auto at = static_cast<size_t>(w - written.begin());
    return ::testing::AssertionFailure() << "they part at byte " << at << ": written \"" << record(written, at)
                                         << "\", kept \"" << record(kept, at) << "\"";
}

// The records of a kept file's table section, one per line.
std::vector<std::string> TableRecords(const std::string &file) {
    const auto decoded = store::DecodeStore(file);
    std::vector<std::string> records;
    for (const store::TSection &section : decoded.sections) {
        if (section.name != "table") continue;
        for (size_t at = 0; at < section.bytes.size();) {
            const size_t end = section.bytes.find('\n', at);
            records.push_back(section.bytes.substr(at, end - at));
            at = end + 1;
        }
    }
    return records;
}

// The first file version's kept game: the same game played now is written as the first version
// wrote it, with the table's own state added and without the window's; the first version's file
// taken back at start gives the same table, field for field and control for control, and goes on
// as this version writes it.
TEST_F(KeptTableTest, KeptGameOfTheFirstFileVersionIsReadAsWrittenAndWrittenAgainTheSame) {
    TOptionsRecord options;
    options.Decks = 2;
    options.Surrender = options.SurrenderAce = options.Joker = options.DoubleAny = options.FlashPrompt = true;
    options.Lang = 0;
    WriteFile("option.vnk", FormatOptions(options));
    Start();
    Enter(0, cdKing);
    Enter(1, 8);
    Enter(1, 8);
    F().FSplitButtons[1]->Click();
    Enter(1, 3);
    Enter(2, cdAce);
    Enter(2, 6);
    const std::string kept = KeptTableVersion1();
    const std::string now = Store().Snapshot();
    app->Keys.ShowMarks(); // the keys' marks as the program draws them after an event
    EXPECT_EQ(now.substr(0, now.find('\n')), "Vornak Black Jack kept table " + std::to_string(store::kFormatVersion));
    std::vector<std::string> withoutAdded;
    for (const std::string &record : TableRecords(now)) {
        bool added = false;
        ForEachTableField([&](const auto &field) {
            const std::string name = field.name ? field.name : "";
            added = added || (field.added && (record.rfind(name + " ", 0) == 0 || record.rfind("field " + name + " ", 0) == 0));
        });
        if (!added) withoutAdded.push_back(record);
    }
    std::vector<std::string> ownOfKept;
    for (const std::string &record : TableRecords(kept))
        if (!WindowRecord(record)) ownOfKept.push_back(record);
    EXPECT_EQ(withoutAdded, ownOfKept) << "the same game is written as before, with the added fields and no window";
    std::unique_ptr<ScriptedHost> playedHost = std::move(host);
    std::unique_ptr<TBlackJackApp> played = std::move(app);

    WriteFile("table.vbj", kept);
    Start({true});
    ASSERT_EQ(host->questions.size(), 1u);
    tablecompare::ExpectSameTable(played->MainForm, F());
    EXPECT_TRUE(static_cast<const TTableState &>(played->MainForm) == F()) << "the added fields from the window";
    EXPECT_TRUE(SameBytes(Store().Snapshot(), now));
    // It goes on as the game played now does.
    for (TMainForm *f : {&played->MainForm, &F()}) {
        f->FHandRadios[1][2]->Click();
        for (const auto &[box, card] : {std::pair{1, 9}, {0, 5}, {0, 9}}) {
            f->BeginEntry(box);
            f->FLastCard = card;
            f->FinishEntry();
        }
    }
    EXPECT_TRUE(static_cast<const TTableState &>(played->MainForm) == F());
    tablecompare::ExpectSameTable(played->MainForm, F());
    EXPECT_TRUE(playedHost->unexpected.empty());
    played.reset();
}

// The second file version's kept game, the window's state beside the table and the changes of
// each event after it, as the last build wrote it: continued, it is the same game played now, field
// for field and control for control; every step taken before the upgrade is taken back and done
// again as the game played now takes it; and it goes on alike.
TEST_F(KeptTableTest, KeptGameOfTheSecondFileVersionIsContinuedWithEveryStepOfItsHistory) {
    TOptionsRecord options;
    options.Decks = 2;
    options.Surrender = options.SurrenderAce = options.Joker = options.FlashPrompt = true;
    options.DoubleAny = false;
    options.Lang = 1;
    WriteFile("option.vnk", FormatOptions(options));
    Start();
    auto after = [this] { app->AfterEvent(); };
    for (const auto &[box, card] : {std::pair{0, 6}, {1, 8}, {1, 8}}) {
        Enter(box, card);
        after();
    }
    F().FSplitButtons[1]->Click();
    after();
    Enter(1, 3);
    after();
    F().FHandRadios[1][2]->Click();
    after();
    for (const auto &[box, card] : {std::pair{1, cdTen}, {2, cdAce}, {2, 6}, {3, cdTen}, {3, 6}, {3, 9}, {0, cdTen},
                                    {0, 5}}) {
        Enter(box, card);
        after();
    }
    F().NextClick(&F().Next);
    after();
    for (const auto &[box, card] : {std::pair{0, cdAce}, {1, cdKing}, {1, cdQueen}, {2, 5}, {2, 4}}) {
        Enter(box, card);
        after();
    }
    std::unique_ptr<ScriptedHost> playedHost = std::move(host);
    std::unique_ptr<TBlackJackApp> played = std::move(app);

    WriteFile("table.vbj", KeptTableVersion2());
    Start({true});
    ASSERT_EQ(host->questions.size(), 1u);
    ASSERT_EQ(F().FCardsSeen, 17);
    // The boxes in play are the rules file's, which the deal played kept there.
    app->Keys.UseSettings(false, played->Keys.BoxesInPlay());
    EXPECT_TRUE(static_cast<const TTableState &>(played->MainForm) == F());
    tablecompare::ExpectSameTable(played->MainForm, F());

    const size_t steps = played->Undo.UndoSteps();
    ASSERT_GE(steps, 17u); // a card is a step
    EXPECT_EQ(app->Undo.UndoSteps(), steps);
    for (const bool back : {true, false}) {
        for (size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE((back ? "undo " : "redo ") + std::to_string(step));
            for (TBlackJackApp *a : {played.get(), app.get()}) {
                if (back)
                    a->Keys.Press({TTableKeys::TKey::Char, U'z', true});
                else
                    a->Keys.Press({TTableKeys::TKey::Char, U'y', true});
                a->AfterEvent();
            }
            ASSERT_TRUE(static_cast<const TTableState &>(played->MainForm) == F());
            tablecompare::ExpectSameTable(played->MainForm, F());
        }
        if (back)
            EXPECT_EQ(app->Undo.UndoSteps(), 0u);
        else
            EXPECT_EQ(F().FCardsSeen, 17);
    }
    // It goes on as the game played now does.
    for (TBlackJackApp *a : {played.get(), app.get()}) {
        for (const auto &[box, card] : {std::pair{2, 9}, {0, 7}}) {
            a->MainForm.BeginEntry(box);
            a->MainForm.FLastCard = card;
            a->MainForm.FinishEntry();
            a->AfterEvent();
        }
    }
    EXPECT_TRUE(static_cast<const TTableState &>(played->MainForm) == F());
    tablecompare::ExpectSameTable(played->MainForm, F());
    EXPECT_TRUE(playedHost->unexpected.empty());
    played.reset();
}

// The same file with its table section's records changed, under another version number, summed
// again as the program writes it.
std::string Rewritten(const std::string &file, int version, const std::function<void(std::string &)> &change) {
    store::TDecoded decoded = store::DecodeStore(file);
    for (store::TSection &section : decoded.sections)
        if (section.name == "table") change(section.bytes);
    std::string out = store::EncodeStore(decoded.sections);
    const size_t header = out.find('\n');
    out = "Vornak Black Jack kept table " + std::to_string(version) + out.substr(header);
    const size_t end = out.rfind("end ");
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", store::Crc32(std::string_view(out).substr(0, end)));
    return out.substr(0, end) + "end " + std::to_string(decoded.sections.size()) + " " + sum + "\n";
}

void Drop(std::string &bytes, const std::string &record) {
    const size_t at = bytes.rfind(record, 0) == 0 ? 0 : bytes.find("\n" + record) + 1;
    ASSERT_TRUE(at != 0 || bytes.rfind(record, 0) == 0) << record;
    bytes.erase(at, bytes.find('\n', at) + 1 - at);
}

// A later version may add fields of its own and leave out none of the first version's: a file
// without a field this version added is continued (the field takes a fresh table's value), and so
// is a file of a later version with fields and records this one does not know. A file without a
// field of the first version is no whole table.
TEST_F(KeptTableTest, FilesWithoutAnAddedFieldOrWithALaterVersionsFieldsAreContinued) {
    WriteOptions(2, 1);
    Start();
    Enter(0, 7);
    Enter(1, 8);
    Enter(1, 8);
    F().FSplitButtons[1]->Click();
    Enter(1, 10);
    Enter(2, 5);
    Keep();
    const TTableState played = F();
    ASSERT_NE(played.FOpenHands[1], 0);
    const std::string file = ReadFile("table.vbj");

    struct Case {
        const char *name;
        int version;
        std::function<void(std::string &)> change;
        bool continued;
    };
    const int version = store::kFormatVersion;
    const Case cases[] = {
        {"as written", version, [](std::string &) {}, true},
        // A field added after the file was written: a fresh table's value (no advice yet).
        {"no advice or result lines", version, [](std::string &b) { Drop(b, "told "); }, true},
        {"a later version's fields", version + 1,
         [](std::string &b) {
             b.insert(0, "field FLater 7\n");
             b += "laterrow 1 2 -3\nlater 12:two\nlines x! 9\n";
         },
         true},
        {"no decks", version, [](std::string &b) { Drop(b, "field FDecks "); }, false},
        {"no hand 3 4", version + 1, [](std::string &b) { Drop(b, "hand 3 4 "); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("table.vbj", Rewritten(file, c.version, c.change));
        Start({true, false});
        if (!c.continued) {
            EXPECT_EQ(F().FCardsSeen, 0) << "a fresh shoe";
            continue;
        }
        TTableState expected = played;
        if (std::string_view(c.name) == "no advice or result lines") std::fill(std::begin(expected.FTold), std::end(expected.FTold), 0);
        EXPECT_TRUE(static_cast<const TTableState &>(F()) == expected);
        // The table goes on: hand 2 of box 1 takes its card.
        F().FHandRadios[1][2]->Click();
        Enter(1, 9);
        EXPECT_EQ(F().FHands[1][2][2], 9);
        EXPECT_EQ(F().FHands[1][2][0], 17);
    }
}

} // namespace
