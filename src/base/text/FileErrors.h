// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be read or written, told in the table's language: the system's error
// numbers in words of our own, so that a Russian message never carries an English reason. Every
// message about a file the program cannot read or write is made by FileErrorMessage.
#include "text/Texts.h"

#include <string>
#include <string_view>

// The reason for a system error number, in Russian (lang 0) or English (lang 1), as a phrase that
// begins with a capital letter and has no full stop. Numbers without words of their own are told
// by number in Russian and in the system's words in English.
std::string FileErrorText(int error, int lang);

// The message about a file the program could not use: `text` in `lang`, its "{reason}" the reason
// for `error` in the same language and its other names filled from `values`. A failure without an
// error number gives `detail` as the reason in English, when there is one, and words of our own
// in Russian.
std::string FileErrorMessage(TText text, int lang, int error, TFill values = {},
                             std::string_view detail = {});

// The sentence that follows the message about a file the program cannot use and has moved out of
// the way (safefile::KeepAside): where it went, or, when `aside` is empty, that it could not be
// moved (for `error`) and so is never written over.
std::string KeptAsideText(int lang, const std::string &aside, int error);

// What stood in the way of a picture file, as the Qt host finds it.
struct TPictureProblem {
    enum class Kind {
        Missing,       // no file of that name in any of the folders looked in
        NotAFile,      // a folder's entry that is no regular file: a pipe, a device
        Unreadable,    // the system refused to read it (Error holds its number)
        FileTooLarge,  // more bytes than a card picture can have (Size, Limit)
        TooManyPixels, // Width x Height is more than Limit x Limit
        CutShort,      // the file ends before its pixels do (Size of Expected bytes)
        UnknownFormat, // not an image of a format the program reads
        BadData,       // the image's data cannot be decoded
    };
    Kind kind = Kind::Missing;
    int error = 0;
    long long size = 0, expected = 0, limit = 0;
    int width = 0, height = 0;
};

// The error box text for a picture that cannot be shown; empty for a missing file, whose text is
// the picture control's own.
std::string PictureProblemText(int lang, const std::string &file, const TPictureProblem &problem);
