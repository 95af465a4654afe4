// SPDX-License-Identifier: GPL-3.0-or-later
#include "DealTexts.h"

#include <array>
#include <cstddef>

namespace {

// Serves the deal-entry texts by direct lookup: DealText turns a TDealText into an index into
// kWords and returns the Russian string for lang 0, the English one for any other value. That
// index is only right because Complete proves at compile time that row i carries id i, so the
// lookup itself searches and checks nothing. The overload with a name and a value starts from the
// same lookup and fills one placeholder in a copy. The table is constant and shared, so no call
// depends on an earlier one.
struct TWords {
    TDealText id;
    const char *russian, *english;
};

// A new row goes where its id stands in TDealText, not at a convenient place in the list. Both
// languages of a row must spell a placeholder alike, such as {box} or {key}, because the caller
// passes one name whatever the language; Complete does not compare them, so a mismatch would show
// the braces to the user.
constexpr TWords kWords[] = {
    {TDealText::WaitUpCard, "Карта бокса {box} ждёт открытую карту дилера",
     "Box {box}'s card waits for the dealer's up card"},
    {TDealText::NoUpCardYet, "Ни один бокс не берёт карту до открытой карты дилера",
     "No box takes a card before the dealer's up card"},
    {TDealText::BoxClosed, "Бокс {box} сейчас не берёт карту", "Box {box} takes no card now"},
    {TDealText::DealerClosed, "Дилер сейчас не берёт карту", "The dealer takes no card now"},
    {TDealText::NoPair, "В боксе {box} нет пары", "Box {box} holds no pair"},
    {TDealText::SplitLimit, "В боксе {box} уже четыре руки", "Box {box} has four hands already"},
    {TDealText::NothingToSplit, "Дилер не делит карты", "The dealer does not split"},
    {TDealText::NextDealStarted, "Новая сдача начата этой картой (Ctrl+Z отменит)",
     "A new deal started with this card (Ctrl+Z takes it back)"},
    {TDealText::NothingToUndo, "Отменять нечего", "Nothing to undo"},
    {TDealText::NothingToRedo, "Повторять нечего", "Nothing to redo"},
    {TDealText::Undone, "Отменено (Ctrl+Y вернёт)", "Undone (Ctrl+Y does it again)"},
    {TDealText::Redone, "Повторено", "Done again"},
    {TDealText::UndoFailed, "Этот шаг не отменить: сохранённое состояние повреждено",
     "This step cannot be taken back: its kept state is damaged"},
    {TDealText::BoxInPlay, "Бокс {box} в игре", "Box {box} is in play"},
    {TDealText::BoxOutOfPlay, "Бокс {box} не в игре", "Box {box} is out of play"},
    {TDealText::BoxesLocked, "Боксы в игре выбирают между сдачами", "Boxes in play are chosen between deals"},
    {TDealText::NoBoxInPlay, "Хотя бы один бокс остаётся в игре", "At least one box stays in play"},
    {TDealText::DealingOrder, "Ввод по &порядку сдачи", "Enter in dealing &order"},
    {TDealText::BoxOrder, "Ввод по боксам", "Entering box by box"},
    {TDealText::DealingOrderOn, "Ввод по порядку сдачи: первые карты боксов, карта дилера, вторые карты",
     "Dealing order: the boxes' first cards, the up card, the second cards"},
    {TDealText::Stood, "Бокс {box}: хватит", "Box {box} stands"},
    {TDealText::NothingToStand, "Сейчас никто не берёт карты", "No hand is taking cards now"},
    {TDealText::DoubleNeedsTwo, "Удвоить можно только руку из двух карт", "Only a two-card hand can double"},
    {TDealText::Doubled, "Бокс {box}: удвоение", "Box {box} doubled"},
    {TDealText::NoHandThere, "В боксе {box} одна рука", "Box {box} has one hand"},
    {TDealText::NoOtherPlace, "Карту больше некуда направить", "No other place takes a card now"},
    {TDealText::UndoItem, "&Отменить", "&Undo"},
    {TDealText::RedoItem, "Повтори&ть", "&Redo"},
    {TDealText::PendingCard, "Ждёт открытую карту дилера", "Waits for the dealer's up card"},
    {TDealText::FirstCards, "Первые карты боксов, затем открытая карта дилера",
     "The boxes' first cards, then the dealer's up card"},
    {TDealText::DealerNoDouble, "Дилер не удваивает", "The dealer does not double"},
    {TDealText::BoxesInPlayMenu, "Бо&ксы в игре", "Boxes in &play"},
    {TDealText::JokerOff, "Джокеров в шузе нет (см. Параметры)", "The shoe has no jokers (see Preferences)"},
    {TDealText::NoCardLeft, "Таких карт в шузе больше нет", "No card of this rank is left in the shoe"},
    {TDealText::OrderLocked, "Сначала введите открытую карту дилера", "Enter the dealer's up card first"},
    {TDealText::KeyHelp, "Клавиша {key}: карты A 2-9 T J Q K *, S делить, N сдача, F1 помощь",
     "Key {key}: cards A 2-9 T J Q K *, S split, N next deal, F1 help"},
    {TDealText::TableEmpty, "Стол уже пуст", "The table is empty already"},
};

// Every text once, in the order of the enumeration: a missing or misplaced one fails the build.
constexpr bool Complete() {
    // The loop below cannot see a row missing from the end, since all rows before it still match
    // their index; only the comparison with Count catches that.
    if (std::size(kWords) != static_cast<std::size_t>(TDealText::Count)) return false;
    // With the rows of NoUpCardYet and BoxClosed exchanged, i = 1 would meet id 2 and the result
    // would be false. Testing the first character for zero refuses an empty string in either
    // language.
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        if (static_cast<std::size_t>(kWords[i].id) != i || !kWords[i].russian[0] || !kWords[i].english[0])
            return false;
    return true;
}
static_assert(Complete(), "every deal text once, in the order of TDealText, in both languages");

} // namespace

// The text must be a real one, below Count: Count as an index would read one row past the end. The
// pointer returned is to a string literal, so it stays valid for the whole run and is not to be
// freed.
const char *DealText(TDealText text, int lang) {
    const TWords &words = kWords[static_cast<std::size_t>(text)];
    return lang == 0 ? words.russian : words.english;
}

// The name is given without braces and must not be null. A name the text does not contain leaves
// the text as it is. Only one name is filled per call.
std::string DealText(TDealText text, int lang, const char *name, const std::string &value) {
    std::string out = DealText(text, lang);
    const std::string key = std::string("{") + name + "}";
    // The search goes on behind the inserted value, so a value that itself contains the key is not
    // replaced again and cannot keep the loop running forever. For "Box {box} stands" with box =
    // 3, the key is found at 4, the text becomes "Box 3 stands" and the search resumes at 5.
    for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
        out.replace(at, key.size(), value);
    return out;
}
