// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileErrors.h"
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Builds the messages about files in the table's language, from the inside out. FileErrorText
// turns an error number into a phrase, from kErrorWords or, for a number not listed there, from
// the catalog's SystemError text. FileErrorMessage sets that phrase into a catalog text as its
// {reason}; KeptAsideText and PictureProblemText choose the catalog text for their case and take
// the phrase from these two. Nothing is stored between calls, so the error number has to be handed
// in by the caller.
struct ErrorWords {
    int error;
    const char *russian, *english;
};

// Searched from the top, the first match winning, so two names that share one number on some
// system do no harm here, as they would as labels of a switch. The names under #ifdef are not
// defined on every system. The program's own numbers are negative, which keeps them apart from the
// positive errno values in the same column.
const ErrorWords kErrorWords[] = {
    {EACCES, "Нет прав доступа", "Permission denied"},
    {EPERM, "Операция не разрешена", "Operation not permitted"},
    {EROFS, "Файловая система доступна только для чтения", "Read-only file system"},
    {ENOSPC, "На диске не осталось места", "No space left on the disk"},
#ifdef EDQUOT
    {EDQUOT, "Превышена дисковая квота", "Disk quota exceeded"},
#endif
    {EFBIG, "Файл превысил допустимый размер", "File too large: the size limit for files is reached"},
    {EIO, "Ошибка ввода-вывода", "Input/output error"},
    {ENOENT, "Нет такого файла или папки", "No such file or folder"},
    {ENOTDIR, "Часть пути не является папкой", "A part of the path is not a folder"},
    {EISDIR, "Под этим именем находится папка", "A folder has this name"},
    {ENAMETOOLONG, "Слишком длинное имя файла", "File name too long"},
#ifdef ELOOP
    {ELOOP, "Слишком много символьных ссылок", "Too many levels of symbolic links"},
#endif
    {EMFILE, "Открыто слишком много файлов", "Too many open files"},
    {ENFILE, "Открыто слишком много файлов", "Too many open files"},
    {EBUSY, "Файл занят", "The file is busy"},
#ifdef ETXTBSY
    {ETXTBSY, "Файл занят", "The file is busy"},
#endif
    {EEXIST, "Под временным именем уже находится другой файл", "Another file has the temporary name"},
    {EXDEV, "Файл нельзя перенести на другую файловую систему",
     "The file cannot be moved to another file system"},
    {safefile::kNotRegularFile, "Это не обычный файл, а устройство, канал или сокет; он оставлен как есть",
     "It is not a regular file but a device, a pipe or a socket; it is left as it is"},
    {safefile::kDanglingLink, "Символьная ссылка указывает на несуществующий файл; она оставлена как есть",
     "The symbolic link points to no file; it is left as it is"},
    {safefile::kNoFreeName, "Все сто запасных имён для повреждённого файла уже заняты",
     "All hundred names to keep a damaged file aside under (\".damaged\" to \".damaged-100\") are taken"},
    {safefile::kSizeChanged, "Файл изменил кто-то другой: его размер не тот, каким программа его оставила",
     "Someone else changed the file: it is not the size the program left it at"},
};

} // namespace

std::string FileErrorText(int error, int lang) {
    for (const ErrorWords &words : kErrorWords)
        if (words.error == error) return lang == kRussian ? words.russian : words.english;
    // Both values are passed whatever the language, and the text picks one: the Russian wording
    // holds {number}, the English {system}. So the words of strerror, whose language is not the
    // program's to choose, stay out of the Russian message.
    return Say(TText::SystemError, lang,
               {{"number", std::to_string(error)}, {"system", std::strerror(error)}});
}

// The caller's values are copied into a vector because the reason has to be added to them before
// filling. With OptionsSaveFailed, English, ENOSPC and file = option.vnk, the second line of the
// message reads "No space left on the disk.": the phrase comes from FileErrorText and the full
// stop from the catalog text.
std::string FileErrorMessage(TText text, int lang, int error, TFill values, std::string_view detail) {
    std::vector<TValue> all(values);
    std::string reason;
    // An error number takes precedence over detail. Without a number, detail is used only when the
    // language is not Russian and it is not empty; otherwise the text is UnknownReason, so
    // {reason} gets words in each of the three cases.
    if (error != 0)
        reason = FileErrorText(error, lang);
    else if (lang != kRussian && !detail.empty())
        reason = detail;
    else
        reason = Say(TText::UnknownReason, lang);
    all.emplace_back("reason", std::move(reason));
    return Fill(Say(text, lang), all);
}

// A name in aside means the move succeeded, and error is then ignored. With aside empty, error
// must hold the reason for the failed move: kNoFreeName, for example, puts the phrase about the
// hundred taken names between the brackets of NotRenamed.
std::string KeptAsideText(int lang, const std::string &aside, int error) {
    if (!aside.empty()) return Say(TText::KeptAs, lang, {{"aside", aside}});
    return FileErrorMessage(TText::NotRenamed, lang, error);
}

// Each kind first yields a whole sentence in why, which PictureOpenFailed then places behind the
// file's name. Only the fields belonging to the kind are read, so the finder of the problem must
// set those: size and limit for FileTooLarge, size and expected for CutShort, width, height and
// limit for TooManyPixels.
std::string PictureProblemText(int lang, const std::string &file, const TPictureProblem &problem) {
    using Kind = TPictureProblem::Kind;
    // Taking long long lets one helper serve the byte counts as well as the int width and height
    // without narrowing.
    const auto number = [](long long n) { return std::to_string(n); };
    std::string why;
    switch (problem.kind) {
    case Kind::Missing:
        // Returns before anything is composed, so the caller can tell by the empty string that
        // there is no text to show from here.
        return {};
    case Kind::NotAFile:
        why = Say(TText::PictureNotAFile, lang);
        break;
    case Kind::Unreadable:
        // The full stop is added here because the phrases of FileErrorText have none, while the
        // other reasons are catalog sentences that bring their own.
        why = FileErrorText(problem.error, lang) + ".";
        break;
    case Kind::FileTooLarge:
        why = Say(TText::PictureFileTooLarge, lang,
                  {{"size", number(problem.size)}, {"limit", number(problem.limit)}});
        break;
    case Kind::TooManyPixels:
        // One limit is passed for both sides, since the text names {limit} twice: a limit of 4096
        // is told as 4096 x 4096.
        why = Say(TText::PictureTooManyPixels, lang,
                  {{"width", number(problem.width)},
                   {"height", number(problem.height)},
                   {"limit", number(problem.limit)}});
        break;
    case Kind::CutShort:
        why = Say(TText::PictureCutShort, lang,
                  {{"size", number(problem.size)}, {"expected", number(problem.expected)}});
        break;
    case Kind::UnknownFormat:
        why = Say(TText::PictureUnknownFormat, lang);
        break;
    case Kind::BadData:
        why = Say(TText::PictureBadData, lang);
        break;
    }
    return Say(TText::PictureOpenFailed, lang, {{"file", file}, {"why", why}});
}
