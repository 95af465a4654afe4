// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFixture.h"

namespace {

using LanguageTest = TableTest;

// A snapshot of the window's language state, compared as a whole, so a single check covers every
// caption and both language marks.
struct Captions {
    std::vector<std::string> texts;
    bool rusChecked, engChecked;
    // The defaulted comparison needs the same number of texts in the same order, so a caption left
    // out, added or swapped fails just as a wrong word does.
    bool operator==(const Captions &) const = default;
};

// Every caption that the language switch owns, in a fixed order.
Captions CaptionsOf(TMainForm &f) {
    Captions c;
    // The order here is the order of the two expected lists below: 30 menu items, 9 controls, the
    // Add and Split buttons box by box, two grid cells and the window title. A caption added here
    // needs its text at the same place in both lists.
    for (TMenuItem *item : {&f.N1, &f.N4, &f.N13, &f.N17, &f.N18, &f.N110, &f.N21, &f.N31, &f.N41, &f.N51,
                            &f.Edit1, &f.N24, &f.Dealer1, &f.N1st, &f.N2nd, &f.N3rd, &f.N4th, &f.N5th, &f.N22, &f.N9,
                            &f.Language1, &f.Eng, &f.Rus, &f.N10, &f.N15, &f.N16, &f.N2, &f.N5, &f.N7, &f.N3})
        c.texts.push_back(item->Caption);
    // The casts give the braced list one element type; pointers to different control classes would
    // not let the loop deduce one.
    for (TControl *control : {static_cast<TControl *>(&f.Label5), static_cast<TControl *>(&f.GroupBox3),
                              static_cast<TControl *>(&f.Next), static_cast<TControl *>(&f.NewShuffle),
                              static_cast<TControl *>(&f.AddD), static_cast<TControl *>(&f.GroupBox1),
                              static_cast<TControl *>(&f.GroupBox4), static_cast<TControl *>(&f.Label3),
                              static_cast<TControl *>(&f.Label13)})
        c.texts.push_back(control->Caption);
    // Boxes count from 1; place 0 belongs to the dealer, whose own add button is AddD above.
    for (int b = 1; b <= kBoxes; ++b) c.texts.push_back(f.FAddButtons[b]->Caption);
    for (int b = 1; b <= kBoxes; ++b) c.texts.push_back(f.FSplitButtons[b]->Caption);
    c.texts.push_back(f.SG.Cells(1, 0));
    c.texts.push_back(f.SG.Cells(2, 0));
    c.texts.push_back(f.Caption);
    c.rusChecked = f.Rus.Checked;
    c.engChecked = f.Eng.Checked;
    return c;
}

// Texts are matched to the byte, the & marks and leading spaces included: " Вышло" starts with a
// space, while the grid's "Колода" does not. "Language", "English", "Split" and the title read the
// same in both languages.
const Captions kRussianCaptions = {
    {"&Игра", "Нов&ая игра", "След&ующая", "Доба&вить карту", "&Дилеру", "&1-й бокс", "&2-й бокс",
     "&3-й бокс", "&4-й бокс", "&5-й бокс", "Изменить карт&ы", "Точные шансы", "&Дилеру", "&1-й бокс", "&2-й бокс",
     "&3-й бокс", "&4-й бокс", "&5-й бокс", "Вы&ход", "Нас&тройки", "Language", "English", "Русский",
     "П&араметры", "&Сохранить", "&Загрузить", "&Помощь", "&Помощь", "О программ&е", "Вы&ход",
     "Дилер", "Подсказки", "След&ующая", "Нов&ая игра", "Добавить карту", "Колода", "Счетчик карт",
     "Общий счет -", "Реальный счет -", "Добавить карту", "Добавить карту", "Добавить карту",
     "Добавить карту", "Добавить карту", "Split", "Split", "Split", "Split", "Split", "Колода", " Вышло",
     "Vornak Black Jack"},
    true,
    false,
};

// Each entry stands at the same position as its Russian counterpart above.
const Captions kEnglishCaptions = {
    {"G&ame", "New &game", "N&ext deal", "A&dd card...", "Dea&ler", "&1st box", "&2nd box", "&3rd box",
     "&4th box", "&5th box", "Edit card&s", "Exact odds", "Dea&ler", "&1st box", "&2nd box", "&3rd box", "&4th box",
     "&5th box", "E&xit", "Optio&ns", "Language", "English", "Russian", "Pre&ferences", "&Save", "&Load",
     "&Help", "&Help", "Abou&t", "E&xit", "Dealer", "Prompt", "N&ext deal", "New &game", "Add card",
     "Shoe", "Counter", "Main count -", "True count -", "Add card", "Add card", "Add card", "Add card",
     "Add card", "Split", "Split", "Split", "Split", "Split", " Shoe", " Exit", "Vornak Black Jack"},
    false,
    true,
};

// Only the constructor runs for this second program, so the check sees the window's built-in
// state, language 0, and not the English that the fixture's started table shows.
TEST_F(LanguageTest, WindowIsCreatedInRussian) {
    TBlackJackApp fresh(host);
    EXPECT_EQ(fresh.MainForm.FLang, 0);
    EXPECT_EQ(CaptionsOf(fresh.MainForm), kRussianCaptions);
}

// Going there and back catches a caption that is switched in one direction only.
TEST_F(LanguageTest, SwitchingBackAndForthRestoresEveryCaption) {
    EXPECT_EQ(CaptionsOf(*form), kEnglishCaptions); // the defaults are English
    form->Rus.Click();
    EXPECT_EQ(form->FLang, 0);
    EXPECT_EQ(CaptionsOf(*form), kRussianCaptions);
    form->Eng.Click();
    EXPECT_EQ(form->FLang, 1);
    EXPECT_EQ(CaptionsOf(*form), kEnglishCaptions);
    // The mark must stay on: a click that merely flipped it would clear engChecked and fail the
    // comparison.
    form->Eng.Click(); // the checked item again
    EXPECT_EQ(CaptionsOf(*form), kEnglishCaptions);
}

// The view puts its toolkit's own words (standard buttons, file dialogs) in the table's language:
// every way the language changes must tell it, the menu as well as a loaded or damaged file.
TEST_F(LanguageTest, EveryChangeOfLanguageIsAnnounced) {
    std::vector<int> heard;
    // The language is read inside the callback, so the new value must already be set when the
    // change is announced.
    form->OnLanguageChanged = [&] { heard.push_back(form->FLang); };
    form->Rus.Click();
    form->Eng.Click();
    // The table is in English by now, so lng=0 makes loading this file a real change.
    WriteFile("russian.vnk", "Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=1\r\n"
                             "lng=0\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n");
    WriteFile("damaged.vnk", "nonsense");
    for (const char *file : {"russian.vnk", "damaged.vnk"}) {
        // The answers are queued before the click, because the menu command asks its questions
        // while it runs.
        host.answers.push_back(true);
        host.fileAnswers.push_back({{}, {}, {}, file});
        form->N16.Click();
    }
    // Loaded through the menu, the damaged file changes nothing; read as the options file, it
    // brings back the built-in options, English among them.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 0}));
    // The language is still 0 from russian.vnk, so the return to English is a change and adds the
    // fourth entry, 1.
    form->LoadOptions("damaged.vnk");
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(form->FLang, 1);
}

// The prompt is no part of the snapshot above: the switch leaves its English text standing, and
// only the dealer's 9, which calls for a new prompt, brings Russian.
TEST_F(LanguageTest, ShownTextsKeepTheirLanguageUntilRewritten) {
    form->Rus.Click();
    EXPECT_EQ(form->Prompt.Caption, "Add dealer's card");
    Enter(0, 9);
    EXPECT_EQ(form->Prompt.Caption, "Добавьте в боксы ваши карты");
}

TEST_F(LanguageTest, MenuShortcutsAndStartStates) {
    EXPECT_EQ(form->N4.ShortCut, "F2");
    EXPECT_EQ(form->N5.ShortCut, "F1");
    EXPECT_EQ(form->N24.ShortCut, "F3");
    ASSERT_EQ(form->Menu.size(), 4u);
    EXPECT_EQ(form->Menu[3], &form->N3);
    EXPECT_TRUE(form->Dealer1.Enabled);
    for (TMenuItem *item : {&form->N1, &form->N4, &form->N13, &form->N17, &form->N18, &form->N22, &form->N9,
                            &form->Language1, &form->Eng, &form->Rus, &form->N10, &form->N15, &form->N16,
                            &form->N2, &form->N5, &form->N7, &form->N3})
        EXPECT_TRUE(item->Enabled) << item->Name;
    std::vector<std::string> game;
    for (TMenuItem *item : form->N1.Items) game.push_back(item->Name);
    // Both the members and their order are fixed, so an item added to this menu must be named here
    // in its place.
    EXPECT_EQ(game, (std::vector<std::string>{"N4", "N8", "N13", "N17", "Edit1", "N24", "UndoItem", "RedoItem",
                                              "DealingOrderItem", "InPlayMenu", "PracticeItem", "N20", "N22"}));
    EXPECT_EQ(form->UndoItem.ShortCut, "Ctrl+Z");
    EXPECT_EQ(form->RedoItem.ShortCut, "Ctrl+Y");
    EXPECT_EQ(form->DealingOrderItem.ShortCut, "F4");
    EXPECT_EQ(form->PracticeItem.ShortCut, "F12");
    // Spelled out: built as "F" + a number, the optimised GCC 12 warns of a copy past any object's size.
    const char *const inPlayKeys[kBoxes + 1] = {"", "F5", "F6", "F7", "F8", "F9"};
    // The empty string at place 0 lets the box number index the keys directly: box 1 has F5, box 5
    // has F9.
    for (int b = 1; b <= kBoxes; ++b)
        EXPECT_EQ(form->InPlayItems[b].ShortCut, inPlayKeys[b]) << "box " << b;
}

TEST_F(LanguageTest, ExitFromEitherItemClosesTheWindow) {
    for (TMenuItem *item : {&form->N22, &form->N3}) {
        // Cleared for each item, or the first exit's request would let the second pass without
        // doing anything.
        form->CloseRequested = false;
        item->Click();
        EXPECT_TRUE(form->CloseRequested) << item->Name;
    }
}

} // namespace
