// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history tells the store what changed since the store last took it: the runs of those
// bytes it keeps and the steps it gained, never the whole history again. Applied to the bytes
// taken, the edits give the history as it stands, through steps taken, taken back, done again and
// dropped once the history is full; and the kept file follows the game through them.
#include "StoreFixture.h"
#include "records/UndoHistory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using TEdits = std::vector<store::ISection::TEdit>;

// A few records, each some 50 KB, so that forty steps fill the history.
class WideRecords : public store::ISection {
  public:
    static constexpr size_t kWidth = 50'000;
    explicit WideRecords(std::string name = "wide") : FName(std::move(name)) {}
    std::vector<std::string> records = std::vector<std::string>(4, std::string(kWidth, 'a'));

    std::string SectionName() const override { return FName; }
    void Save(std::string &out) const override {
        for (const std::string &record : records)
            out += record + '\n';
    }
    bool Restore(std::string_view bytes) override {
        const auto split = store::SplitRecords(bytes);
        if (!split || split->size() != records.size()) return false;
        for (size_t i = 0; i < records.size(); ++i)
            records[i] = std::string((*split)[i].substr(0, (*split)[i].size() - 1));
        return true;
    }

  private:
    std::string FName;
};

// The bytes taken with the edits applied, into `bytes`.
const std::string &Applied(const std::string &taken, const TEdits &edits, std::string &bytes) {
    bytes.clear();
    for (const store::ISection::TEdit &edit : edits) {
        if (edit.size == 0) {
            bytes += edit.bytes;
            continue;
        }
        EXPECT_LE(edit.from + edit.size, taken.size());
        if (edit.from + edit.size <= taken.size()) bytes.append(taken, edit.from, edit.size);
    }
    return bytes;
}

size_t AddedBytes(const TEdits &edits) {
    size_t added = 0;
    for (const store::ISection::TEdit &edit : edits)
        if (edit.size == 0) added += edit.bytes.size();
    return added;
}

class UndoEditsTest : public ::testing::TestWithParam<unsigned> {
  protected:
    UndoEditsTest() { undo.Track(wide, store::TUndoHistory::TRole::Step); }

    // One record changed, as an event of the table would change it.
    void Change(std::mt19937 &rng) {
        std::string &record = wide.records[rng() % wide.records.size()];
        record.assign(WideRecords::kWidth, static_cast<char>('a' + rng() % 26));
        record += std::to_string(++changes);
        undo.Commit();
    }
    // What the store does once it wrote the history.
    void Take() {
        undo.Taken();
        taken.clear();
        undo.Save(taken);
        eventsSinceTaken = 0;
    }
    // The history as it stands is the bytes taken with its edits applied, and the edits add no more
    // than the steps the events since could have made.
    void ExpectEditsGiveTheHistory(const char *what) {
        TEdits edits;
        ASSERT_TRUE(undo.Edits(edits)) << what;
        // The buffers are kept: two megabytes made afresh at every event would cost more than the rest.
        now.clear();
        undo.Save(now);
        ASSERT_TRUE(Applied(taken, edits, applied) == now) << what;
        EXPECT_LE(AddedBytes(edits), eventsSinceTaken * (WideRecords::kWidth + 200)) << what;
        EXPECT_LE(edits.size(), 2 + 2 * eventsSinceTaken) << what;
    }

    WideRecords wide;
    store::TUndoHistory undo;
    std::string taken, now, applied;
    size_t eventsSinceTaken = 0;
    int changes = 0;
};

TEST_P(UndoEditsTest, EditsGiveTheHistoryThroughStepsUndoRedoAndTheOldestDropped) {
    std::mt19937 rng(GetParam());
    undo.Commit(); // the first look
    Take();
    // Filled past its size: the oldest steps go.
    for (int event = 0; event < 60; ++event) {
        Change(rng);
        ++eventsSinceTaken;
        ExpectEditsGiveTheHistory("filling");
        if (rng() % 3 == 0) Take();
    }
    ASSERT_LT(undo.UndoSteps(), 60u) << "the history never filled up";
    const size_t full = undo.UndoSteps();

    for (int event = 0; event < 100; ++event) {
        const unsigned roll = rng() % 10;
        if (roll < 4) {
            Change(rng);
        } else if (roll < 7) {
            undo.Undo();
        } else {
            undo.Redo();
        }
        ++eventsSinceTaken;
        ExpectEditsGiveTheHistory(roll < 4 ? "a step" : roll < 7 ? "undo" : "redo");
        // The store writes after most events, and now and then after several.
        if (rng() % 4 != 0) Take();
    }
    EXPECT_LE(undo.UndoSteps() + undo.RedoSteps(), full + 1);

    // Every step taken back, and all done again.
    while (undo.Undo()) {
        ++eventsSinceTaken;
        ExpectEditsGiveTheHistory("undo all");
        Take();
    }
    EXPECT_EQ(undo.UndoSteps(), 0u);
    while (undo.Redo()) {
        ++eventsSinceTaken;
        ExpectEditsGiveTheHistory("redo all");
        Take();
    }
    EXPECT_EQ(undo.RedoSteps(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoEditsTest, ::testing::Values(1u, 2u));

// Taken back from a file, or written anew without a section it followed, the history has nothing to
// go on from: the store takes it whole, and the edits go on from there.
TEST(UndoEdits, AHistoryTakenBackOrMadeAnewIsTakenWhole) {
    WideRecords wide;
    WideRecords other("other");
    store::TUndoHistory undo;
    undo.Track(wide, store::TUndoHistory::TRole::Step);
    undo.Track(other, store::TUndoHistory::TRole::Step);
    TEdits edits;
    EXPECT_FALSE(undo.Edits(edits)) << "nothing taken yet";
    undo.Commit();
    for (int i = 0; i < 3; ++i) {
        wide.records[0] = std::string(10, static_cast<char>('b' + i));
        other.records[1] = std::string(10, static_cast<char>('b' + i));
        undo.Commit();
    }
    undo.Taken();
    EXPECT_TRUE(undo.Edits(edits));

    std::string bytes;
    undo.Save(bytes);
    ASSERT_TRUE(undo.Restore(bytes));
    EXPECT_FALSE(undo.Edits(edits)) << "taken back";
    undo.Taken();
    std::string applied;
    ASSERT_TRUE(undo.Edits(edits));
    EXPECT_EQ(Applied(bytes, edits, applied), bytes);

    undo.Untrack(other);
    EXPECT_FALSE(undo.Edits(edits)) << "every step written without the section gone";
    undo.Taken();
    std::string without;
    undo.Save(without);
    EXPECT_LT(without.size(), bytes.size());
    wide.records[2] = "c";
    undo.Commit();
    ASSERT_TRUE(undo.Edits(edits));
    std::string now;
    undo.Save(now);
    EXPECT_EQ(Applied(without, edits, applied), now);
}

// The kept file holds the game as it stands after every event while steps are taken, taken back
// and done again, each event a change added to the file, also once the game was taken back at a
// start.
TEST_F(KeptTableTest, TheKeptFileFollowsUndoAndRedoByChanges) {
    WriteOptions(6, 1);
    Start();
    auto event = [this] {
        app->Undo.Commit();
        Keep();
    };
    auto expectKept = [this](const std::string &what) {
        const store::TDecoded kept = store::DecodeKeptState(ReadFile("table.vbj"));
        ASSERT_EQ(kept.error, store::TDecodeError::None) << what;
        EXPECT_EQ(kept.sections, store::DecodeStore(Store().Snapshot()).sections) << what;
    };
    event();
    // The dealer's card, one to each box, the second to boxes 1 and 2.
    const int codes[] = {cdKing, 5, 9, 2, 7, 3, 8, 4};
    for (int i = 0; i < 8; ++i) {
        Enter(i == 0 ? 0 : 1 + (i - 1) % kBoxes, codes[i]);
        event();
    }
    // Back and forth: the redo steps lie after the undo steps, so the changes keep runs on both
    // sides of the steps that move.
    const char *moves = "uuurruuuuruurrrrrr";
    for (int round = 0; round < 2; ++round) {
        const size_t changes = Store().ChangeWrites();
        for (const char *move = moves; *move; ++move) {
            const bool undo = *move == 'u';
            ASSERT_TRUE(undo ? app->Undo.Undo() : app->Undo.Redo()) << move - moves;
            event();
            expectKept(std::string(undo ? "undo " : "redo ") + std::to_string(move - moves));
        }
        EXPECT_GT(Store().ChangeWrites(), changes + 10) << "most events are changes added to the file";
        // A step taken after some were taken back drops those.
        ASSERT_TRUE(app->Undo.Undo());
        event();
        Enter(2, 6);
        event();
        expectKept("a step after undo");
        EXPECT_EQ(app->Undo.RedoSteps(), 0u);
        // Taken back at a start, and gone on from there.
        Start({true});
        event();
    }
    EXPECT_EQ(F().FCardsSeen, 8);
}

} // namespace
