// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the options files, and the Options > Save and Load commands.
#include "OptionsFile.h"
#include "text/FileErrors.h"
#include "OptionsDialogLink.h"
#include "files/OptionsFormat.h"
#include "files/TableColors.h"
#include "MainForm.h"
#include "platform/SafeFile.h"

#include <optional>

namespace {

// What a read found, before anything of it is taken.
struct TOptionsRead {
    enum class Status { Loaded, Missing, NotAFile, TooLarge, Damaged, Unreadable };
    Status status = Status::Missing;
    std::optional<TOptionsRecord> options;
    int error = 0; // Unreadable
};

TOptionsRead ReadOptionsFile(const std::string &fileName) {
    using Status = TOptionsRead::Status;
    TOptionsRead read;
    const safefile::ReadResult file = safefile::ReadSmallFile(fileName, kOptionsFileLimit);
    switch (file.status) {
    case safefile::ReadStatus::Missing:
        read.status = Status::Missing;
        return read;
    case safefile::ReadStatus::NotRegular:
        read.status = Status::NotAFile;
        return read;
    case safefile::ReadStatus::TooLarge:
        read.status = Status::TooLarge;
        return read;
    case safefile::ReadStatus::Error:
        read.status = Status::Unreadable;
        read.error = file.error;
        return read;
    case safefile::ReadStatus::Ok:
        break;
    }
    // The whole text is judged before anything is taken from it, so a damaged file leaves no
    // half-read options behind.
    TLineBuffer memo;
    memo.SetText(file.bytes);
    read.options = ParseOptions(memo.Text());
    read.status = read.options ? Status::Loaded : Status::Damaged;
    return read;
}

// The message for a file that was not read, in the table's language as it stands. A pipe, a device
// or an oversized file is damaged without being read; a file the user may not read says so.
std::string ReadFailureText(const TMainForm &form, const TOptionsRead &read) {
    using Status = TOptionsRead::Status;
    switch (read.status) {
    case Status::Missing:
        return Say(TText::NoOptionsFile, form.FLang);
    case Status::Unreadable:
        return FileErrorMessage(TText::OptionsUnreadable, form.FLang, read.error);
    default:
        return Say(TText::DamagedOptionsFile, form.FLang);
    }
}

void ShowDecksInDialog(TMainForm &form) {
    if (IOptionsDialog *dialog = form.OptionsDialog) dialog->ShowDecks(form.FDecks);
}

// After a failed read the built-in options take effect as read ones would; the colours stay. In
// the user's own folders the table speaks the desktop's language instead of the defaults'.
void UseDefaults(TMainForm &form, std::optional<int> lang = std::nullopt) {
    form.SetDefaultOptions();
    if (lang) form.FLang = *lang;
    form.ApplyLanguage();
    ShowDecksInDialog(form);
}

void UseOptions(TMainForm &form, const TOptionsRecord &options) {
    form.FDecks = options.Decks;
    form.FSurrender = options.Surrender;
    form.FSurrenderAce = options.SurrenderAce;
    form.FJoker = options.Joker;
    form.FDoubleAny = options.DoubleAny;
    form.FFlashPrompt = options.FlashPrompt;
    form.FLang = options.Lang;
    form.ApplyLanguage();
    ApplyTableBackground(form, options.BGColor);
    ApplyTableTextColor(form, options.TextColor);
    ShowDecksInDialog(form);
}

} // namespace

void TMainForm::SaveOptions(const std::string &fileName) {
    TOptionsRecord options;
    options.Decks = FDecks;
    options.Surrender = FSurrender;
    options.SurrenderAce = FSurrenderAce;
    options.Joker = FJoker;
    options.DoubleAny = FDoubleAny;
    options.FlashPrompt = FFlashPrompt;
    options.Lang = FLang;
    options.BGColor = Color;
    options.TextColor = Font.Color;

    TLineBuffer memo;
    memo.SetText(FormatOptions(options));
    memo.SaveToFile(fileName);
}

void TMainForm::LoadOptions(const std::string &fileName) {
    const TOptionsRead read = ReadOptionsFile(fileName);
    if (!read.options) {
        Host.ShowMessage(ReadFailureText(*this, read));
        UseDefaults(*this);
        return;
    }
    UseOptions(*this, *read.options);
}

void LoadStartOptions(TMainForm &form) {
    using Status = TOptionsRead::Status;
    TTableFiles &files = form.Files;
    const TOptionsRead read = ReadOptionsFile(files.Options);
    if (read.options) {
        UseOptions(form, *read.options);
        return;
    }
    // Nothing is said yet: the message speaks the language the table is about to speak.
    form.SetDefaultOptions();
    if (files.FirstStartLang) form.FLang = *files.FirstStartLang;
    if (read.status == Status::Missing && files.FirstStartLang) {
        UseDefaults(form, files.FirstStartLang);
        return;
    }
    std::string message = ReadFailureText(form, read);
    // What the user wrote, or a file he may not read, is moved out of the way before the exit
    // writes the options over it. A device or a pipe is left where it is, and never written.
    if (read.status == Status::Damaged || read.status == Status::TooLarge ||
        read.status == Status::Unreadable) {
        int error = 0;
        const std::string aside = safefile::KeepAside(files.Options, &error);
        files.OptionsHeld = aside.empty();
        message += "\n" + KeptAsideText(form.FLang, aside, error);
    }
    form.Host.ShowMessage(message);
    UseDefaults(form, files.FirstStartLang);
}

void TMainForm::N15Click(TObject *Sender) {
    if (IOptionsDialog *dialog = OptionsDialog) dialog->BitBtn3Click(Sender);
}

void TMainForm::N16Click(TObject *) {
    if (!Host.AskYesNo(Say(TText::AskLoadWarning, FLang), Say(TText::LoadCaption, FLang), TAskIcon::Warning,
                       TAskKind::Discards))
        return;

    TFileDialog openDialog;
    openDialog.Title = "Open BlackJack options";
    openDialog.Filter = "VNK options|*.vnk";
    if (!Host.OpenFile(openDialog)) return;

    // A file that cannot be used is told of, and the table and its options stay as they are.
    const TOptionsRead read = ReadOptionsFile(openDialog.FileName);
    if (!read.options) {
        Host.ShowMessage(ReadFailureText(*this, read));
        return;
    }
    UseOptions(*this, *read.options);
    NextClick(&N16);
    ResetShoe();
}

bool TrySaveOptions(TMainForm &form, const std::string &fileName) {
    const auto failed = [&](int error, std::string_view detail) {
        form.Host.ShowError(
            FileErrorMessage(TText::OptionsSaveFailed, form.FLang, error, {{"file", fileName}}, detail));
    };
    try {
        form.SaveOptions(fileName);
        return true;
    } catch (const EFCreateError &e) {
        // The system's reason in the table's language: the whole message speaks one language.
        failed(e.Error, e.what());
        return false;
    } catch (const std::exception &e) {
        failed(0, e.what());
        return false;
    }
}
