// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the table has always shown the same in either language, spelled as it always has.
#include "Entry.h"

// Gives each key the same string in both columns, so these texts go through the same two-language
// entries as the rest and the choice of language changes nothing. A change of wording has to be
// made in both columns, or the text starts to differ by language. ColorsHint is the row that is
// Russian in either. In OptionsFilter the bar separates the label from the file pattern, whose
// ending matches the default options file, option.vnk.
inline constexpr TEntry kSameTexts[] = {
    {TText::Made21, "-=21=-", "-=21=-"},
    {TText::BlackJack, "BlackJack", "BlackJack"},
    {TText::AdviceStand, "Stand!", "Stand!"},
    {TText::AdviceDouble, "Double!", "Double!"},
    {TText::AdviceSplit, "Split!", "Split!"},
    {TText::AdviceSurrender, "Surrender", "Surrender"},
    {TText::SplitButton, "Split", "Split"},
    {TText::LanguageMenu, "Language", "Language"},
    {TText::EnglishItem, "English", "English"},
    {TText::NewShuffleCaption, "New Shuffle", "New Shuffle"},
    {TText::ExtractCardCaption, "Extract the card", "Extract the card"},
    {TText::EditSlotHint, "Left click for change and right click for delete",
     "Left click for change and right click for delete"},
    {TText::SurrenderPass, "Surrender(Pass)", "Surrender(Pass)"},
    {TText::JokerBox, "Joker", "Joker"},
    {TText::DoubleFrame, "Double", "Double"},
    {TText::DoubleNineToEleven, "9,10,11", "9,10,11"},
    {TText::ColorsHint, "Настройка цветов", "Настройка цветов"},
    {TText::OkButton, "OK", "OK"},
    {TText::CancelButton, "Cancel", "Cancel"},
    {TText::SaveOptionsTitle, "Save BlackJack options", "Save BlackJack options"},
    {TText::OptionsFilter, "VNK Options|*.vnk", "VNK Options|*.vnk"},
};
