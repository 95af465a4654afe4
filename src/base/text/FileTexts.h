// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kept game's texts, the messages about files the program cannot use, and the start's.
#include "Entry.h"

// Holds wording whose pieces are made to fit into one another, so punctuation matters as much as
// the words. The Why... phrases for a kept game begin in lower case and have no full stop, because
// they follow a colon in StoreDamaged and StoreDamagedKept. A {reason} also comes without a full
// stop, so the text around it supplies one, whereas the Picture... reasons are whole sentences, as
// PictureOpenFailed ends with its {why}. NoDisplay and OfPlatform end in a space that has to stay,
// for words to follow. Names in braces must match those the callers fill.
inline constexpr TEntry kFileTexts[] = {
    {TText::AskContinue, "Продолжить прошлую колоду?\nВведено карт: {cards}, колод: {decks}.",
     "Continue the last shoe?\n{cards} cards entered, {decks} decks."},
    {TText::AskContinueCaption, "Прошлая колода", "Last shoe"},
    {TText::StoreDamaged,
     "Сохранённую игру из файла \"{file}\" продолжить нельзя: {why}.\nНачата новая колода; файл сохранён под "
     "именем \"{aside}\".",
     "The kept game in the file \"{file}\" cannot be continued: {why}.\nA new shoe starts; the file is kept "
     "as "
     "\"{aside}\"."},
    {TText::StoreDamagedKept,
     "Сохранённую игру из файла \"{file}\" продолжить нельзя: {why}.\nНачата новая колода. Файл не удалось "
     "переименовать ({reason}), поэтому в этот раз игра не сохраняется.",
     "The kept game in the file \"{file}\" cannot be continued: {why}.\nA new shoe starts. The file could "
     "not "
     "be "
     "renamed ({reason}), so the game is not kept this time."},
    {TText::WhyEmpty, "файл пуст", "the file is empty"},
    {TText::WhyForeign, "это не файл этой программы", "it is not a file of this program"},
    {TText::WhyOtherVersion, "файл записан другой версией программы",
     "it was written by another version of the program"},
    {TText::WhyDamaged, "файл повреждён или обрезан", "the file is damaged or cut short"},
    {TText::WhyNotAFile, "это не обычный файл, а устройство, канал или папка",
     "it is not a regular file but a device, a pipe or a folder"},
    {TText::WhyTooLarge, "файл слишком велик", "the file is too large"},
    {TText::WhyUnreadable, "файл не читается ({reason})", "the file cannot be read ({reason})"},
    {TText::StoreWriteFailed,
     "Не удалось сохранить игру в файл \"{file}\": {reason}.\nИгра продолжается, но после сбоя введённые "
     "карты "
     "не вернуть.",
     "Cannot keep the game in the file \"{file}\": {reason}.\nThe game goes on, but after a crash the cards "
     "entered could not be brought back."},
    {TText::OptionsUnreadable, "Файл настроек не читается: {reason}.",
     "The options file cannot be read: {reason}."},
    {TText::OptionsSaveFailed, "Не удалось сохранить настройки в файл \"{file}\".\n{reason}.",
     "Cannot save the options to the file \"{file}\".\n{reason}."},
    {TText::KeptAs, "Файл сохранён под именем \"{aside}\".", "The file is kept as \"{aside}\"."},
    {TText::NotRenamed,
     "Файл не удалось переименовать ({reason}), поэтому в этот раз он не перезаписывается.",
     "The file could not be renamed ({reason}), so it is not written over this time."},
    // An error number without words of its own: by number in Russian, in the system's words in English.
    {TText::SystemError, "Системная ошибка номер {number}", "{system}"},
    // A failure that came with no error number at all.
    {TText::UnknownReason, "Причина не сообщена системой", "The system gave no reason"},
    {TText::PictureOpenFailed, "Не удалось открыть файл \"{file}\". {why}",
     "Cannot open file \"{file}\". {why}"},
    {TText::PictureNotAFile, "Это не обычный файл, а устройство или канал.",
     "It is not a regular file but a device or a pipe."},
    {TText::PictureFileTooLarge, "Файл картинки слишком велик: {size} байт при пределе {limit} байт.",
     "The picture file is too large: {size} bytes, the limit is {limit} bytes."},
    {TText::PictureTooManyPixels,
     "Картинка слишком велика: {width} x {height} точек при пределе {limit} x {limit}.",
     "The picture is too large: {width} x {height} pixels, the limit is {limit} x {limit}."},
    {TText::PictureCutShort, "Файл картинки обрывается: в нём {size} байт из {expected} байт.",
     "The picture file is cut short: it has {size} bytes of {expected} bytes."},
    {TText::PictureUnknownFormat, "Файл не является картинкой известного формата.",
     "The file is not a picture of a format the program reads."},
    {TText::PictureBadData, "Данные картинки повреждены и не читаются.",
     "The picture's data is damaged and cannot be decoded."},
    {TText::OtherWindow,
     "Стол в папке \"{folder}\" уже открыт в другом окне Vornak Black Jack.\nЭто окно закрывается; файлы "
     "стола не тронуты.",
     "The table in the folder \"{folder}\" is open in another Vornak Black Jack window.\nThis window closes; "
     "the table's files are left as they are."},
    {TText::LockKeptAside,
     "На месте файла блокировки \"{file}\" лежал не обычный файл, а папка, канал, устройство или ссылка, и "
     "стол могли бы открыть два окна сразу.\nТо, что там лежало, сохранено под именем \"{aside}\".",
     "Something other than a plain file (a folder, a pipe, a device or a link) lay in place of the lock file "
     "\"{file}\", which would have let two windows open the table at once.\nIt is kept as \"{aside}\"."},
    {TText::LockBlocked,
     "Стол в папке \"{folder}\" открыть нельзя: на месте файла блокировки \"{file}\" лежит то, что нельзя ни "
     "заблокировать, ни переименовать ({reason}).\nУберите его и запустите программу снова; файлы стола не "
     "тронуты.",
     "The table in the folder \"{folder}\" cannot be opened: in place of the lock file \"{file}\" lies "
     "something that can be neither locked nor moved aside ({reason}).\nRemove it and start the program "
     "again; the table's files are left as they are."},
    {TText::NoDisplay, "Vornak Black Jack не может запуститься: не удаётся открыть дисплей ",
     "Vornak Black Jack cannot start: cannot open the display "},
    {TText::DisplayEmpty, "(переменная DISPLAY пуста)", "(DISPLAY is empty)"},
    {TText::OfPlatform, "платформы ", "of the platform "},
    {TText::HelpNotOpened,
     "Не удалось открыть справку: не найден браузер.\nСправка находится в файле \"{file}\"; откройте его "
     "в любом браузере, раздел \"По-русски\".",
     "The help could not be opened: no browser was found.\nThe help is in the file \"{file}\"; open it in "
     "any browser."},
};
