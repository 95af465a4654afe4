// SPDX-License-Identifier: GPL-3.0-or-later
// The kept table taken back at start equals the table that wrote it, field for field, after any
// sequence of what a user does: entries, refusals, splits, hand choices, edits and removals in the
// edit window, next deals, new shuffles, preferences, language switches and timer ticks. The
// restored table then goes on exactly as the original: the same actions give the same tables.
#include "ScriptedHost.h"
#include "TableCompare.h"
#include "TempFolder.h"
#include "text/Texts.h"
#include "app/App.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// One user action, drawn once and played on every table alike.
struct Action {
    int kind = 0;
    int a = 0, b = 0, c = 0, d = 0;
    bool yes = true;
};

constexpr int kActionKinds = 16;
constexpr int kPickerCodes[] = {cdAce, 2, 3, 4, 5, 6, 7, 8, 9, cdTen, cdKing, cdQueen, cdJack, cdJoker};

Action Draw(std::mt19937 &random) {
    Action act;
    // Entries come most often, as at a real table.
    const int roll = static_cast<int>(random() % 40);
    act.kind = roll < 20 ? 0 : roll - 20 < kActionKinds ? roll - 20 : 0;
    act.a = static_cast<int>(random() % 1000);
    act.b = static_cast<int>(random() % 1000);
    act.c = static_cast<int>(random() % 1000);
    act.d = static_cast<int>(random() % 1000);
    act.yes = random() % 4 != 0;
    return act;
}

class Table {
  public:
    ScriptedHost host;
    std::unique_ptr<TBlackJackApp> app;

    TMainForm &F() { return app->MainForm; }

    // Starts the program in the working folder; a kept shoe is continued or not.
    // `rules`: the keys whose order of entry and boxes in play the rules file would give.
    void Start(bool continueShoe, const TTableKeys *rules = nullptr) {
        app = std::make_unique<TBlackJackApp>(host);
        if (rules) app->Keys.UseSettings(rules->DealingOrder(), rules->BoxesInPlay());
        host.answers.push_back(continueShoe);
        F().FormShow();
        host.answers.clear();
        // The showing is an event of its own: the keys follow and the history starts from here.
        app->Keys.Follow();
        app->Undo.Commit();
    }

    void Play(const Action &act) {
        TMainForm &f = F();
        const int box = act.a % (kBoxes + 1);
        switch (act.kind) {
        case 0: // a card through a box's Add button and a click in the picker
        case 1: // ... or through the Add card menu
            if (TButton &add = box == 0 ? f.AddD : *f.FAddButtons[box];
                act.kind == 0 && add.Enabled && add.Visible) {
                QueuePick(PairOrAny(box, act));
                add.Click();
            } else if (TMenuItem &item = *f.FAddItems[box]; act.kind == 1 && item.Enabled && item.Visible) {
                QueuePick(PairOrAny(box, act));
                item.Click();
            }
            break;
        case 2: // a picker closed from its frame
            if (TButton &add = box == 0 ? f.AddD : *f.FAddButtons[box]; add.Enabled) {
                host.modalActions.push_back([](TForm &) {});
                add.Click();
            }
            break;
        case 3: // a split wherever one is offered
            for (int b = 0; b < kBoxes; ++b)
                if (TButton &split = *f.FSplitButtons[(box + b) % kBoxes + 1]; split.Enabled) {
                    split.Click();
                    break;
                }
            break;
        case 4: // another hand of a split box
            for (int r = 0; r < kBoxes * kHands; ++r)
                if (TRadioButton &radio = *f.FHandRadios[(act.b + r) % kBoxes + 1][(act.c + r) % kHands + 1];
                    radio.Visible && !radio.Checked()) {
                    radio.Click();
                    break;
                }
            break;
        case 5: // a card changed in the edit window
        case 6: // a card given back to the shoe
            if (TImage *image = CardImage(act.b)) {
                const int slot = act.c % kSlots + 1;
                const bool change = act.kind == 5;
                host.modalActions.push_back([this, slot, change](TForm &) {
                    TEditForm &edit = app->EditForm;
                    if (change) {
                        if (edit.Image[slot].OnClick) edit.Image[slot].OnClick(&edit.Image[slot]);
                    } else {
                        edit.PopupMenu[slot].Popup();
                    }
                });
                if (change) QueuePick(act.d);
                host.answers.push_back(act.yes);
                if (act.d % 3 == 0) {
                    // Through the menu: the box's hand as the edit items choose it.
                    TMenuItem *item = f.FEditItems[box];
                    if (item->Enabled) item->Click();
                } else {
                    image->OnDblClick(image);
                }
            }
            break;
        case 7:
            host.answers.push_back(act.yes);
            if (act.b % 2)
                f.Next.Click();
            else
                f.N13.Click();
            break;
        case 8:
            host.answers.push_back(act.yes && act.c % 3 == 0);
            if (act.b % 2)
                f.NewShuffle.Click();
            else
                f.N4.Click();
            break;
        case 9: // preferences
            host.modalActions.push_back([this, act](TForm &) { ChangeOptions(act); });
            f.N10.Click();
            break;
        case 10:
            (act.b % 2 ? f.Rus : f.Eng).Click();
            break;
        case 11:
            for (int t = 0; t < act.b % 25; ++t)
                f.TimerTimer(&f.Timer);
            break;
        case 12: // a card entered while the prompt flashes
            f.TimerTimer(&f.Timer);
            if (TButton &add = box == 0 ? f.AddD : *f.FAddButtons[box]; add.Enabled) {
                QueuePick(act.b);
                add.Click();
            }
            break;
        default: // more entries
            if (TButton &add = box == 0 ? f.AddD : *f.FAddButtons[box]; add.Enabled) {
                QueuePick(act.b);
                add.Click();
            }
            break;
        }
        // What the action did not ask for is not left for the next one.
        host.answers.clear();
        host.modalActions.clear();
        // As after every event: the keys follow and a change is a step to take back.
        app->Keys.Follow();
        app->Undo.Commit();
        ASSERT_TRUE(host.unexpected.empty()) << host.unexpected.front();
    }

  private:
    // Pairs come often, so that splits are played: the second card of a box's hand is, one time
    // in two, the rank of its first.
    int PairOrAny(int box, const Action &act) {
        const TMainForm &f = F();
        if (box == 0 || act.c % 2 == 0) return act.b;
        const int *hand = f.FHands[box][f.FCurHand >= 1 ? f.FCurHand : 1];
        if (hand[1] == cdEmpty || hand[2] != cdEmpty) return act.b;
        for (size_t i = 0; i < std::size(kPickerCodes); ++i)
            if (kPickerCodes[i] == hand[1]) return static_cast<int>(i);
        return act.b;
    }

    void QueuePick(int n) {
        const int code = kPickerCodes[n % std::size(kPickerCodes)];
        host.modalActions.push_back([this, code](TForm &) {
            TImage &image = app->AddForm1.ImageFor(code);
            if (image.Visible && image.OnClick) image.OnClick(&image);
        });
    }

    // The n-th picture of a card on the table, if any.
    TImage *CardImage(int n) {
        std::vector<TImage *> cards;
        TMainForm &f = F();
        for (int s = 1; s <= kSlots; ++s)
            if (f.FDealer[s] != cdEmpty) cards.push_back(f.FDealerImages[s]);
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 1; h <= kHands; ++h)
                for (int s = 1; s <= kSlots; ++s)
                    if (f.FHands[b][h][s] != cdEmpty) cards.push_back(f.FImages[b][h][s]);
        return cards.empty() ? nullptr : cards[static_cast<size_t>(n) % cards.size()];
    }

    void ChangeOptions(const Action &act) {
        TOptionsForm &o = app->OptionsForm;
        if (act.b % 3 == 0) o.CheckBox1.Click();
        if (act.b % 5 == 0) o.CheckBox3.Click();
        if (act.b % 7 == 0) o.JokerCB.Click();
        if (act.b % 11 == 0) o.CheckBox2.Click();
        if (act.c % 2) (act.c % 4 == 1 ? o.RadioButton1 : o.RadioButton2).Click();
        if (act.c % 9 == 0)
            o.UpDown.Click(act.d % 2 ? TUpDown::TButtonKind::Next : TUpDown::TButtonKind::Prev);
        if (act.d % 5 == 0)
            o.CColorGrid.Pick(act.a % TColorGrid::NoPick,
                              act.a % 2 ? TMouseButton::Left : TMouseButton::Right);
        // A change of decks asks for a new shuffle once the dialog closes.
        host.answers.push_back(act.yes);
        o.BitBtn1.Click();
    }
};

void ExpectSame(Table &a, Table &b) {
    tablecompare::ExpectSameTable(a.F(), b.F());
    EXPECT_EQ(a.app->OptionsForm.EditShoe.Text(), b.app->OptionsForm.EditShoe.Text());
    EXPECT_EQ(a.app->OptionsForm.UpDown.Position(), b.app->OptionsForm.UpDown.Position());
    EXPECT_EQ(a.app->Store.Snapshot(), b.app->Store.Snapshot());
}

class StoreRestoreTest : public ::testing::TestWithParam<unsigned> {
  protected:
    TempFolder folder;
};

TEST_P(StoreRestoreTest, RestoredTableEqualsTheOriginalAndGoesOnAlike) {
    std::mt19937 random(GetParam());
    Table original;
    original.Start(true);
    // Few decks run ranks out, so refusals are played too.
    if (GetParam() % 2) {
        original.app->OptionsForm.ShowDecks(1);
        original.F().ResetShoe();
    }
    std::unique_ptr<Table> restored;
    int restores = 0;
    for (int step = 0; step < 240; ++step) {
        const Action act = Draw(random);
        SCOPED_TRACE("step " + std::to_string(step) + " kind " + std::to_string(act.kind));
        original.Play(act);
        original.app->Store.Keep();
        if (restored) {
            // The restored table plays the same action to the same table.
            restored->Play(act);
            ExpectSame(original, *restored);
            if (step % 30 == 20) restored.reset();
        }
        if (step % 30 == 9 && original.F().FCardsSeen != 0) {
            original.app->Store.Flush();
            restored = std::make_unique<Table>();
            restored->Start(true, &original.app->Keys);
            ASSERT_EQ(restored->host.questions.size(), 1u);
            ExpectSame(original, *restored);
            ++restores;
        }
        if (HasFailure()) return;
    }
    EXPECT_GE(restores, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoreRestoreTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
