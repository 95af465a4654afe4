// SPDX-License-Identifier: GPL-3.0-or-later
// The kept game grows by its changes: each event adds what changed at the end of the file, and the
// whole game is written again once the changes add up to it. The file always holds the game as it
// stands; a change cut short costs only itself; a file of whole states only, as older builds left
// it, is read and continued.
#include "StoreFixture.h"
#include "platform/SafeFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace fs = std::filesystem;
using store::TDecodeError;

namespace {

// The sections of a file that holds one whole state and nothing after it.
std::vector<store::TSection> WholeSections(const std::string &bytes) {
    const store::TDecoded decoded = store::DecodeStore(bytes);
    EXPECT_EQ(decoded.error, TDecodeError::None);
    return decoded.sections;
}

} // namespace

TEST(StoreChanges, ChangesAreReadUpToTheFirstThatDoesNotSumUp) {
    std::uint32_t sum = 0;
    const std::string whole = store::EncodeStore({{"table", "t\n"}}, &sum);
    const std::string first = store::EncodeChange("one", &sum);
    const std::string second = store::EncodeChange("two\nlines", &sum);
    const std::string file = whole + first + second;

    const store::TDecodedKept kept = store::DecodeKept(file);
    ASSERT_EQ(kept.store.error, TDecodeError::None);
    EXPECT_EQ(kept.store.sections, WholeSections(whole));
    EXPECT_EQ(kept.changes, (std::vector<std::string_view>{"one", "two\nlines"}));
    EXPECT_FALSE(kept.cutShort);
    // A reader of whole states alone takes nothing after one for part of it.
    EXPECT_EQ(store::DecodeStore(whole + first).error, TDecodeError::Damaged);

    // Cut anywhere after the whole state: the changes that are there whole, and no more.
    for (size_t n = whole.size(); n < file.size(); ++n) {
        const store::TDecodedKept cut = store::DecodeKept(std::string_view(file).substr(0, n));
        const size_t whole_changes = n >= whole.size() + first.size() ? 1 : 0;
        ASSERT_EQ(cut.store.error, TDecodeError::None) << n;
        EXPECT_EQ(cut.changes.size(), whole_changes) << n;
        EXPECT_EQ(cut.cutShort, n != whole.size() && n != whole.size() + first.size()) << n;
    }

    struct Case {
        std::string bytes;
        size_t changes;
        const char *what;
    };
    std::uint32_t otherSum = 0;
    const std::string otherWhole = store::EncodeStore({{"table", "u\n"}}, &otherSum);
    std::string flipped = file;
    flipped[whole.size() + first.size() - 2] ^= 1; // inside the first change's bytes
    std::string longer = file;
    longer.replace(whole.size(), 8, "change 4"); // the first change's length one more
    const Case cases[] = {
        {flipped, 0, "a byte of the first change changed"},
        {longer, 0, "the first change's length changed"},
        {whole + second, 0, "the second change without the first"},
        {otherWhole + first, 0, "a change left after a whole state written anew"},
        {whole + first + "garbage\n", 1, "bytes that are no change"},
    };
    for (const Case &c : cases) {
        const store::TDecodedKept read = store::DecodeKept(c.bytes);
        EXPECT_EQ(read.store.error, TDecodeError::None) << c.what;
        EXPECT_EQ(read.changes.size(), c.changes) << c.what;
        EXPECT_TRUE(read.cutShort) << c.what;
    }
}

TEST(StoreChanges, AddingToAFileOnlyWhenItIsAsItWasLeft) {
    TempFolder folder;
    WriteFile("kept", "0123");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    struct Case {
        const char *file;
        std::uint64_t size;
        int error;
        const char *after;
    };
    const Case cases[] = {
        {"kept", 4, 0, "0123ab"},
        {"kept", 6, 0, "0123abab"},
        {"kept", 7, safefile::kSizeChanged, "0123abab"}, // someone else's change
        {"kept", 3, safefile::kSizeChanged, "0123abab"},
        {"missing", 0, ENOENT, nullptr},
        {"pipe", 0, safefile::kNotRegularFile, nullptr}, // refused at once, nobody reads it
    };
    for (const Case &c : cases) {
        int error = -1;
        const std::string reason = safefile::AppendTo(c.file, "ab", c.size, &error);
        EXPECT_EQ(error, c.error) << c.file << " " << c.size;
        EXPECT_EQ(reason.empty(), c.error == 0) << c.file << " " << c.size;
        if (c.after) {
            EXPECT_EQ(ReadFile(c.file), c.after) << c.file << " " << c.size;
        }
    }
    EXPECT_FALSE(fs::exists("missing"));
}

class KeptChangesTest : public KeptTableTest {
  protected:
    // What the program does after every event.
    void AfterEvent() {
        app->Undo.Commit();
        Keep();
    }
    // The game the file holds, as the next start reads it.
    static std::vector<store::TSection> KeptState() {
        const store::TDecoded decoded = store::DecodeKeptState(ReadFile("table.vbj"));
        EXPECT_EQ(decoded.error, TDecodeError::None);
        return decoded.sections;
    }
    // Cards dealt as at a table: the dealer's, two to each box, the dealer's second, then the
    // next deal (an event of its own).
    void EnterCards(int count) {
        for (int i = 0; i < count;) {
            if (step == 12) {
                F().NextClick(&F().Next);
                AfterEvent();
                step = 0;
                continue;
            }
            const int box = step == 0 || step == 11 ? 0 : 1 + (step - 1) % kBoxes;
            Enter(box, 2 + code++ % 8);
            AfterEvent();
            ++step;
            ++i;
        }
    }
    size_t Writes() const { return app->Store.WholeWrites() + app->Store.ChangeWrites(); }

    int step = 0, code = 0;
};

TEST_F(KeptChangesTest, EachEventAddsItsChangeAndTheFileHoldsTheGameAsItStands) {
    WriteOptions(6, 1);
    Start();
    AfterEvent();
    for (int card = 0; card < 30; ++card) {
        const size_t writes = Writes();
        EnterCards(1);
        ASSERT_EQ(KeptState(), WholeSections(Store().Snapshot())) << card;
        EXPECT_GT(Writes(), writes) << card;
    }
    // After the first whole state, nearly every event was a change of its own.
    EXPECT_GE(Store().ChangeWrites(), 5 * Store().WholeWrites());
    // Undo goes back through the kept steps after a start.
    const std::string last = Store().Snapshot();
    Start({true});
    EXPECT_EQ(Store().Snapshot(), last);
    EXPECT_EQ(F().FCardsSeen, 30);
    ASSERT_TRUE(app->Undo.Undo());
    AfterEvent();
    EXPECT_EQ(F().FCardsSeen, 29);
    EXPECT_EQ(KeptState(), WholeSections(Store().Snapshot()));
}

TEST_F(KeptChangesTest, AChangeCutShortCostsOnlyItself) {
    WriteOptions(6, 1);
    Start();
    EnterCards(3);
    const std::string three = ReadFile("table.vbj");
    const std::string threeState = Store().Snapshot();
    EnterCards(1);
    const std::string four = ReadFile("table.vbj");
    ASSERT_GT(four.size(), three.size());
    ASSERT_EQ(four.compare(0, three.size(), three), 0) << "the fourth card is added, not written whole";
    const std::string fourState = Store().Snapshot();
    for (size_t n = three.size(); n <= four.size(); n += n + 9 < four.size() ? 37 : 1) {
        SCOPED_TRACE(n);
        WriteFile("table.vbj", four.substr(0, n));
        Start({true});
        const bool whole = n == four.size();
        EXPECT_EQ(F().FCardsSeen, whole ? 4 : 3);
        EXPECT_EQ(Store().Snapshot(), whole ? fourState : threeState);
        // The next change starts a whole state again: what was cut short is gone for good. The
        // deal goes on from the cards the table holds (all of the first deal's).
        step = F().FCardsSeen;
        EnterCards(1);
        EXPECT_EQ(store::DecodeStore(ReadFile("table.vbj")).error, TDecodeError::None);
        EXPECT_EQ(KeptState(), WholeSections(Store().Snapshot()));
    }
}

TEST_F(KeptChangesTest, AWholeStateAsOlderBuildsWroteIsContinuedAndAddedTo) {
    WriteOptions(6, 1);
    Start();
    EnterCards(5);
    // Every section as one whole state, nothing after it.
    const std::string whole = Store().Snapshot();
    WriteFile("table.vbj", whole);
    Start({true});
    EXPECT_EQ(F().FCardsSeen, 5);
    EXPECT_EQ(Store().Snapshot(), whole);
    AfterEvent();
    EXPECT_EQ(ReadFile("table.vbj"), whole) << "nothing changed, nothing written";
    EnterCards(2);
    EXPECT_EQ(KeptState(), WholeSections(Store().Snapshot()));
    Start({true});
    EXPECT_EQ(F().FCardsSeen, 7);
}

TEST_F(KeptChangesTest, TheWholeStateIsWrittenAgainOnceTheChangesAddUpToIt) {
    WriteOptions(6, 1);
    Start();
    EnterCards(1);
    size_t largest = 0;
    for (int card = 0; card < 400 && Store().WholeWrites() < 3; ++card) {
        EnterCards(1);
        const std::string file = ReadFile("table.vbj");
        largest = std::max(largest, file.size());
        // Right after a whole write the file is that whole state alone.
        if (Store().ChangeWrites() > 0 && store::DecodeStore(file).error == TDecodeError::None) {
            EXPECT_EQ(file, Store().Snapshot());
        }
    }
    EXPECT_EQ(Store().WholeWrites(), 3U) << "the changes never added up to a whole state";
    // The changes grow to the whole state's size or the least allowed, and one change past it.
    EXPECT_LT(largest, 2 * Store().Snapshot().size() + store::TTableStore::kLeastChanges + (64 << 10));
}
