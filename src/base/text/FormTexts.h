// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the card picker and of the options, edit and about windows.
#include "Entry.h"

// Supplies fixed wording for windows and the card picker: none of these rows has a name in braces,
// so there is nothing for a caller to fill in. Each row ties a TText key to its Russian and then
// its English string, and exchanging the two columns would compile without complaint. The thirteen
// No... rows cover one rank each, with NoTens apart from the jacks, queens and kings. The spaces
// around the English DeckNumber text are part of the string. Being inline constexpr, the array is
// one object however many sources include the header.
inline constexpr TEntry kFormTexts[] = {
    {TText::AddCardCaption, "Добавление карты", "Add card"},
    {TText::NoAces, "Тузов в колоде больше нет!", "ASS"},
    {TText::NoKings, "Королей в колоде больше нет!", "KING"},
    {TText::NoQueens, "Дам в колоде больше нет!", "QQQQQQQ"},
    {TText::NoJacks, "Валетов в колоде больше нет!", "JJJJJJJJ"},
    {TText::NoTens, "Десяток в колоде больше нет!", "10-10-10"},
    {TText::NoNines, "Девяток в колоде больше нет!", "9-9-9"},
    {TText::NoEights, "Восьмерок в колоде больше нет!", "8-8-8"},
    {TText::NoSevens, "Семерок в колоде больше нет!", "7-7-7"},
    {TText::NoSixes, "Шестерок в колоде больше нет!", "6-6-6"},
    {TText::NoFives, "Пятерок в колоде больше нет!", "5-5-5"},
    {TText::NoFours, "Четверок в колоде больше нет!", "4-4-4"},
    {TText::NoThrees, "Троек в колоде больше нет!", "3-3-3"},
    {TText::NoTwos, "Двоек в колоде больше нет!", "2-2-2"},
    {TText::PickerDealer, "дилер", "dealer"},
    {TText::PickerBox, "бокс", "box"},
    {TText::PickerHand, "рука", "hand"},
    {TText::OptionsCaption, "Настройки", "Options"},
    {TText::OptionsSave, "Сохранить", "Save"},
    {TText::SurrenderOnAce, "Surrender на тузе", "Surrender on Ace"},
    {TText::DoubleAnyTwo, "На любых 2-х картах", "On any 2 cards"},
    {TText::FlashPrompt, "Моргать подсказкой", "Flash prompt"},
    {TText::ColorSetting, "Настройка цветов", "Color setting"},
    {TText::DeckNumber, "Количество колод", " Shoe number - "},
    {TText::EditCaption, "Редактирование введённых карт", "Edit window"},
    {TText::AskReturnCard, "Вернуть карту в колоду?", "Return card to shoe?"},
    {TText::Version, "Версия - 1.0", "Version - 1.0"},
    {TText::Notice, "Бесплатная программа. Без гарантий.", "Free software. No warranty."},
    {TText::ContactUs, "Контактная информация:", "Contact us:"},
    {TText::AboutCaption, "О программе", "About program"},
};
