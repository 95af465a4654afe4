// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileErrors.h"
#include "platform/SafeFile.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace {

struct ErrorWords {
    int error;
    const char *russian, *english;
};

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
};

const std::array<const char *, 24> kPictureText = {
    "Не удалось открыть файл \"",
    "Cannot open file \"", // 0
    "\". ",
    "\". ", // 1
    "Это не обычный файл, а устройство или канал.",
    "It is not a regular file but a device or a pipe.", // 2
    "Файл картинки слишком велик: ",
    "The picture file is too large: ", // 3
    " байт при пределе ",
    " bytes, the limit is ", // 4
    " байт.",
    " bytes.", // 5
    "Картинка слишком велика: ",
    "The picture is too large: ", // 6
    " точек при пределе ",
    " pixels, the limit is ", // 7
    "Файл картинки обрывается: в нём ",
    "The picture file is cut short: it has ", // 8
    " байт из ",
    " bytes of ", // 9
    "Файл не является картинкой известного формата.",
    "The file is not a picture of a format the program reads.", // 10
    "Данные картинки повреждены и не читаются.",
    "The picture's data is damaged and cannot be decoded.", // 11
};

std::string Say(int pair, int lang) {
    return kPictureText.at(static_cast<size_t>(2 * pair + (lang == 0 ? 0 : 1)));
}

} // namespace

std::string FileErrorText(int error, int lang) {
    for (const ErrorWords &words : kErrorWords)
        if (words.error == error) return lang == 0 ? words.russian : words.english;
    if (lang == 0) return "Системная ошибка номер " + std::to_string(error);
    return std::strerror(error);
}

std::string KeptAsideText(int lang, const std::string &aside, int error) {
    if (!aside.empty())
        return (lang == 0 ? "Файл сохранён под именем \"" : "The file is kept as \"") + aside + "\".";
    return (lang == 0 ? "Файл не удалось переименовать (" : "The file could not be renamed (") +
           FileErrorText(error, lang) +
           (lang == 0 ? "), поэтому в этот раз он не перезаписывается." : "), so it is not written over this time.");
}

std::string PictureProblemText(int lang, const std::string &file, const TPictureProblem &problem) {
    using Kind = TPictureProblem::Kind;
    std::string why;
    switch (problem.kind) {
    case Kind::Missing:
        return {};
    case Kind::NotAFile:
        why = Say(2, lang);
        break;
    case Kind::Unreadable:
        why = FileErrorText(problem.error, lang) + ".";
        break;
    case Kind::FileTooLarge:
        why = Say(3, lang) + std::to_string(problem.size) + Say(4, lang) + std::to_string(problem.limit) +
              Say(5, lang);
        break;
    case Kind::TooManyPixels:
        why = Say(6, lang) + std::to_string(problem.width) + " x " + std::to_string(problem.height) +
              Say(7, lang) + std::to_string(problem.limit) + " x " + std::to_string(problem.limit) + ".";
        break;
    case Kind::CutShort:
        why = Say(8, lang) + std::to_string(problem.size) + Say(9, lang) + std::to_string(problem.expected) +
              Say(5, lang);
        break;
    case Kind::UnknownFormat:
        why = Say(10, lang);
        break;
    case Kind::BadData:
        why = Say(11, lang);
        break;
    }
    return Say(0, lang) + file + Say(1, lang) + why;
}
