// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFixture.h"

namespace {

class PickerTest : public TableTest {
  protected:
    TAddForm1 &picker() { return app->AddForm1; }

    // Opens the picker for box 1 and clicks one picture; returns the code it handed back.
    int OpenAndClick(int image) {
        host.modalActions.push_back([this, image](TForm &) {
            TImage &picture = picker().Image[image];
            picture.OnClick(&picture);
        });
        // A refused pick writes no card, so without this reset the card of an earlier call would
        // be returned as if it had just been chosen. Refusal thus shows as cdNone.
        form->FLastCard = cdNone;
        host.ShowModal(picker());
        return form->FLastCard;
    }
};

// Picture numbers are not card codes: Image[2] is the king, code 12, and Image[6] the nine. The
// places form a grid with 72 from column to column and 96 from row to row, which is a 64 x 88
// picture plus a gap of 8.
TEST_F(PickerTest, LayoutAndTheCodeOfEveryPicture) {
    struct Case {
        int image, left, top, code;
    };
    const Case cases[] = {
        {1, 80, 8, 1},    {14, 152, 8, 100}, {2, 8, 104, 12}, {3, 80, 104, 13}, {4, 152, 104, 14},
        {5, 224, 104, 10}, {6, 8, 200, 9},   {7, 80, 200, 8},  {8, 152, 200, 7}, {9, 224, 200, 6},
        {10, 8, 296, 5},  {11, 80, 296, 4},  {12, 152, 296, 3}, {13, 224, 296, 2},
    };
    EXPECT_EQ(picker().ClientWidth, 295);
    EXPECT_EQ(picker().ClientHeight, 389);
    for (const Case &c : cases) {
        const TImage &image = picker().Image[c.image];
        EXPECT_EQ(image.Left, c.left) << c.image;
        EXPECT_EQ(image.Top, c.top) << c.image;
        EXPECT_EQ(image.Width, 64);
        EXPECT_EQ(image.Height, 88);
        EXPECT_EQ(OpenAndClick(c.image), c.code) << c.image;
        EXPECT_EQ(image.PictureFile(), CardPictureFile(c.code));
    }
}

// Each card shows the keys that pick it, and every key the table takes for a card is shown on
// that card's picture: a user learns the keys from the picker.
TEST_F(PickerTest, EveryCardShowsItsKeys) {
    const std::pair<int, const char *> badges[] = {
        {cdAce, "A/1"},  {2, "2"},          {3, "3"},        {4, "4"},         {5, "5"},
        {6, "6"},        {7, "7"},          {8, "8"},        {9, "9"},         {cdTen, "T/0"},
        {cdJack, "J"},   {cdQueen, "Q"},    {cdKing, "K"},   {cdJoker, "*/X"},
    };
    for (const auto &[code, badge] : badges)
        EXPECT_EQ(picker().ImageFor(code).Badge, badge) << code;
    // Whatever key the table takes for a card, lower case too, the card's picture names it.
    for (char32_t key = U' '; key < 0x7F; ++key) {
        const int code = CardCodeForKey(key);
        if (code == 0) continue;
        // The letters on the badges are capitals, so a lower-case key is raised first: 'k' becomes
        // 'K'. Other keys are looked up as they are.
        const char shown = static_cast<char>(key >= U'a' && key <= U'z' ? key - U'a' + U'A' : key);
        EXPECT_NE(picker().ImageFor(code).Badge.find(shown), std::string::npos)
            << "key " << static_cast<char>(key) << " for card " << code;
    }
}

// The form's fields are changed directly between two showings of the same picker, so caption and
// colours must be fetched each time it opens, not once when it is built. With no card on the table
// the target is the dealer.
TEST_F(PickerTest, TakesTheTableColoursAndLanguageOnEveryShowing) {
    form->Color = clWhite;
    form->Font.Color = clMaroon;
    form->FLang = 0;
    host.ShowModal(picker());
    EXPECT_EQ(picker().Caption, "Добавление карты: дилер");
    EXPECT_EQ(picker().Color, clWhite);
    EXPECT_EQ(picker().Font.Color, clMaroon);
    form->FLang = 1;
    host.ShowModal(picker());
    EXPECT_EQ(picker().Caption, "Add card: dealer");
}

// The caption names where the card goes, so a card meant for another box is caught before it lands.
TEST_F(PickerTest, CaptionNamesTheTarget) {
    form->FLang = 1;
    Enter(0, 6);
    Enter(2, 8);
    // The queued cancel closes the picker without a card; its caption can still be read
    // afterwards, and box 2 keeps its single eight for the next step.
    QueueCancel();
    AddButton(2).Click();
    EXPECT_EQ(picker().Caption, "Add card: box 2");

    // A second eight makes the pair that is split here; from then on the caption must name the
    // hand too, in this case the one chosen by its radio button.
    Enter(2, 8);
    form->Split[2].Click();
    form->FHandRadios[2][2]->Click();
    QueueCancel();
    AddButton(2).Click();
    EXPECT_EQ(picker().Caption, "Add card: box 2, hand 2");
    form->FLang = 0;
    QueueCancel();
    AddButton(2).Click();
    EXPECT_EQ(picker().Caption, "Добавление карты: бокс 2, рука 2");
}

TEST_F(PickerTest, JokerIsOfferedOnlyWithJokersOn) {
    form->FJoker = false;
    host.ShowModal(picker());
    EXPECT_FALSE(picker().Image[14].Visible);
    // A hidden picture takes no click, so the joker cannot be entered.
    Enter(0, cdJoker);
    EXPECT_EQ(form->FDealer[1], 0);
    EXPECT_EQ(form->FCardsSeen, 0);

    form->FJoker = true;
    // Three picks in a row are taken, with no refusal like the one for a rank that ran out.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(OpenAndClick(14), cdJoker);
    EXPECT_TRUE(picker().Image[14].Visible);
}

TEST_F(PickerTest, RanksThatRanOutAreRefusedWithTheirMessage) {
    UseDecks(1);
    struct Case {
        int image, code;
        const char *english, *russian;
    };
    const Case cases[] = {
        {1, 1, "ASS", "Тузов в колоде больше нет!"},
        {2, 12, "KING", "Королей в колоде больше нет!"},
        {3, 13, "QQQQQQQ", "Дам в колоде больше нет!"},
        {4, 14, "JJJJJJJJ", "Валетов в колоде больше нет!"},
        {5, 10, "10-10-10", "Десяток в колоде больше нет!"},
        {6, 9, "9-9-9", "Девяток в колоде больше нет!"},
        {7, 8, "8-8-8", "Восьмерок в колоде больше нет!"},
        {8, 7, "7-7-7", "Семерок в колоде больше нет!"},
        {9, 6, "6-6-6", "Шестерок в колоде больше нет!"},
        {10, 5, "5-5-5", "Пятерок в колоде больше нет!"},
        {11, 4, "4-4-4", "Четверок в колоде больше нет!"},
        {12, 3, "3-3-3", "Троек в колоде больше нет!"},
        {13, 2, "2-2-2", "Двоек в колоде больше нет!"},
    };
    for (const Case &c : cases) {
        // A ten-valued code has a non-zero index into FTenRanks, for example 1 for the king's code
        // 12; 0 means that the rank is counted in FShoe under its own code. The reference lets one
        // assignment empty the right counter.
        const int tenRank = TenRankIndex(c.code);
        int &left = tenRank ? form->FTenRanks[tenRank] : form->FShoe[c.code];
        left = 0;
        for (int lang : {1, 0}) {
            form->FLang = lang;
            host.messages.clear();
            EXPECT_EQ(OpenAndClick(c.image), cdNone) << c.image;
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0], lang ? c.english : c.russian);
            EXPECT_FALSE(picker().CloseRequested) << "the picker stays open";
        }
        // Two refused clicks must not take the counter below zero.
        EXPECT_EQ(left, 0);
    }
}

// One deck holds 16 ten-valued cards, four per rank. With the four kings dealt the pool still has
// 16 - 4 = 12, so only the king is refused, while queen, jack and ten can be picked.
TEST_F(PickerTest, FourKingsOfOneDeckThenOtherTensStillGo) {
    UseDecks(1);
    Enter(0, 12);
    for (int i = 0; i < 3; ++i) Enter(1, 12);
    EXPECT_EQ(form->FTenRanks[1], 0);
    EXPECT_EQ(form->FShoe[10], 12);
    EXPECT_EQ(OpenAndClick(2), cdNone);
    EXPECT_EQ(host.messages.back(), "KING");
    for (int image : {3, 4, 5}) EXPECT_NE(OpenAndClick(image), cdNone) << image;
}

TEST_F(PickerTest, TenValuedRanksAreCheckedOnTheirOwnCounters) {
    // The ten-valued pictures look at their rank's counter, not at the pooled FShoe[10].
    form->FShoe[10] = 0;
    EXPECT_EQ(OpenAndClick(5), cdTen);
    EXPECT_EQ(form->FTenRanks[4], 24) << "a card leaves the shoe once it is entered, not when it is picked";
    form->FShoe[10] = 96;
    form->FTenRanks[3] = 0;
    // The reverse case: 96 in the pool does not help a jack whose own counter is empty.
    EXPECT_EQ(OpenAndClick(4), cdNone);
}

// Both missing files must be named in a single error, not one error each. The ace is picked
// although its own picture is among them: choosing a card does not depend on its bitmap having
// loaded.
TEST_F(PickerTest, MissingPicturesAreReportedOnceAndCardsCanStillBeChosen) {
    host.missingPictures = {"cards//a.bmp", "cards//7.bmp"};
    EXPECT_EQ(OpenAndClick(1), cdAce);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("cards//a.bmp"), std::string::npos);
    EXPECT_NE(host.errors[0].find("cards//7.bmp"), std::string::npos);
    EXPECT_TRUE(picker().Image[1].PictureMissing());
    EXPECT_FALSE(picker().Image[2].PictureMissing());
}

} // namespace
