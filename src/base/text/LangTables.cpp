// SPDX-License-Identifier: GPL-3.0-or-later
#include "LangTables.h"
#include "AboutSettings.h"

const std::array<const char *, 80> LangText = {
    "Нов&ая игра", "New &game",                       // 0
    "След&ующая", "N&ext deal",                       // 1
    "Доба&вить карту", "A&dd card...",                // 2
    "&Дилеру", "Dea&ler",                             // 3
    "&1-й бокс", "&1st box",                          // 4
    "&2-й бокс", "&2nd box",                          // 5
    "&3-й бокс", "&3rd box",                          // 6
    "&4-й бокс", "&4th box",                          // 7
    "&5-й бокс", "&5th box",                          // 8
    "Вы&ход", "E&xit",                                // 9
    "Нас&тройки", "Optio&ns",                         // 10
    "П&араметры", "Pre&ferences",                     // 11
    "&Сохранить", "&Save",                            // 12
    "&Загрузить", "&Load",                            // 13
    "&Помощь", "&Help",                               // 14
    "О программ&е", "Abou&t",                         // 15
    "&Игра", "G&ame",                                 // 16
    "Изменить карт&ы", "Edit card&s",                 // 17
    "Дилер", "Dealer",                                // 18
    "Подсказки", "Prompt",                            // 19
    "Добавить карту", "Add card",                     // 20
    "Добавьте в боксы ваши карты", "Add cards in your boxes", // 21
    "Когда на боксах будут введены все карты добавьте карты, набранные дилером.", "Add card in dealer box", // 22
    "ВНИМАНИЕ! Сложилась БЛАГОПРИЯТНАЯ композиция колоды!!!", "Attantion! Composition is good!!!", // 23
    "ВНИМАНИЕ! Колода не благоприятная! Большое количество мелких карт!", "Attantion! Composition is bad!!!", // 24
    "Добавьте открытую карту дилера", "Add dealer's card", // 25
    "Много-", "Bust-",                                // 26
    "Следующая сдача...", "Next deal...",             // 27
    "Отсутствует файл настроек!", "Options file is not exist!", // 28
    "Берите карту!", "Take the card!",                // 29
    "Файл настроек был поврежден или изменен!", "Options file is damage or change!", // 30
    "Вы выиграли", "You win!",                        // 31
    "Вы проиграли", "You lose!",                      // 32
    "Ничья", "Tie",                                   // 33
    "Колода", "Shoe",                                 // 34
    "Счетчик карт", "Counter",                        // 35
    "Общий счет -", "Main count -",                   // 36
    "Реальный счет -", "True count -",                // 37
    "Русский", "Russian",                             // 38
    "Точные шансы", "Exact odds",                     // 39
};

const std::array<const char *, 10> LangAsk = {
    "Сбросить счетчики?", "Reset all counts?",
    "Введена только одна карты дилера.Продолжить?", "Dealer's card is alone.Continue?",
    "Новая сдача", "New deal",
    "Текущие настройки и игра будут заменены", "Options and game will be change",
    "Загрузка новых настроек", "Load new options",
};

const std::array<const char *, 28> AddLangText = {
    "Добавление карты", "Add card",
    "Тузов в колоде больше нет!", "ASS",
    "Королей в колоде больше нет!", "KING",
    "Дам в колоде больше нет!", "QQQQQQQ",
    "Валетов в колоде больше нет!", "JJJJJJJJ",
    "Десяток в колоде больше нет!", "10-10-10",
    "Девяток в колоде больше нет!", "9-9-9",
    "Восьмерок в колоде больше нет!", "8-8-8",
    "Семерок в колоде больше нет!", "7-7-7",
    "Шестерок в колоде больше нет!", "6-6-6",
    "Пятерок в колоде больше нет!", "5-5-5",
    "Четверок в колоде больше нет!", "4-4-4",
    "Троек в колоде больше нет!", "3-3-3",
    "Двоек в колоде больше нет!", "2-2-2",
};

const std::array<const char *, 14> OptionsLangText = {
    "Настройки", "Options",
    "Сохранить", "Save",
    "Surrender на тузе", "Surrender on Ace",
    "На любых 2-х картах", "On any 2 cards",
    "Моргать подсказкой", "Flash prompt",
    "Настройка цветов", "Color setting",
    "Количество колод", " Shoe number - ",
};

const std::array<const char *, 2> EditLangText = {"Редактирование введённых карт", "Edit window"};

const std::array<const char *, 2> EditLangAsk = {"Вернуть карту в колоду?", "Return card to shoe?"};

// Pair 1 is the notice line of the about box, a setting of ours like the two contact addresses
// below it.
const std::array<const char *, 8> AboutLangText = {
    "Версия - 1.0", "Version - 1.0",
    "Бесплатная программа. Без гарантий.", "Free software. No warranty.",
    "Контактная информация:", "Contact us:",
    "О программе", "About program",
};

// Reserved example names until the program has addresses of its own.
const char *const ContactMail = "bj@vornak.test";
const char *const ContactWeb = "http://vornak.test";

const std::array<const char *, 6> KeysLangText = {
    "дилер", "dealer",
    "бокс", "box",
    "рука", "hand",
};
