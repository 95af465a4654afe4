// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreTexts.h"

// Holds the message templates for a kept game and fills in their braces. A caller picks a template
// by pair and language, then passes it to FillText with the values for its names. Neighbouring
// literals without a comma between them join into one entry, so a comma lost between two texts
// would still compile, shift every later pair and leave a null at the end.
const std::array<const char *, 24> StoreLangText = {
    "Продолжить прошлую колоду?\nВведено карт: {cards}, колод: {decks}.",
    "Continue the last shoe?\n{cards} cards entered, {decks} decks.", // 0
    "Прошлая колода",
    "Last shoe", // 1
    "Сохранённую игру из файла \"{file}\" продолжить нельзя: {why}.\nНачата новая колода; файл сохранён под "
    "именем \"{aside}\".",
    "The kept game in the file \"{file}\" cannot be continued: {why}.\nA new shoe starts; the file is kept "
    "as "
    "\"{aside}\".", // 2
    "Сохранённую игру из файла \"{file}\" продолжить нельзя: {why}.\nНачата новая колода. Файл не удалось "
    "переименовать ({reason}), поэтому в этот раз игра не сохраняется.",
    "The kept game in the file \"{file}\" cannot be continued: {why}.\nA new shoe starts. The file could not "
    "be "
    "renamed ({reason}), so the game is not kept this time.", // 3
    "файл пуст",
    "the file is empty", // 4
    "это не файл этой программы",
    "it is not a file of this program", // 5
    "файл записан другой версией программы",
    "it was written by another version of the program", // 6
    "файл повреждён или обрезан",
    "the file is damaged or cut short", // 7
    "это не обычный файл, а устройство, канал или папка",
    "it is not a regular file but a device, a pipe or a folder", // 8
    "файл слишком велик",
    "the file is too large", // 9
    "файл не читается ({reason})",
    "the file cannot be read ({reason})", // 10
    "Не удалось сохранить игру в файл \"{file}\": {reason}.\nИгра продолжается, но после сбоя введённые "
    "карты "
    "не вернуть.",
    "Cannot keep the game in the file \"{file}\": {reason}.\nThe game goes on, but after a crash the cards "
    "entered could not be brought back.", // 11
};

// Scans left to right, moving finished pieces from the front of the view into the result. Inserted
// values are not scanned again, so braces inside a file name or a reason stay literal.
std::string FillText(std::string_view text,
                     std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out;
    while (!text.empty()) {
        const size_t open = text.find('{');
        // A missing opening brace makes close npos as well, so the one test below covers both no
        // brace and an unclosed one.
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out += text.substr(0, open);
        // For "a {n} b", open is 2 and close is 4: the name is the one character at 3, and " b" is
        // left for the next turn.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        bool known = false;
        // The search goes on after a match, so a key listed twice puts in both its values, in list
        // order.
        for (const auto &[key, value] : values)
            if (key == name) {
                out += value;
                known = true;
            }
        // An unknown name is copied with its braces.
        if (!known) out += text.substr(open, close - open + 1);
        text.remove_prefix(close + 1);
    }
    // The tail after the last closed pair, including any unclosed brace; empty if the text ended
    // on a placeholder.
    out += text;
    return out;
}
