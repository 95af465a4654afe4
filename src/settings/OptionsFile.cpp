// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the options files, and the Options > Save and Load commands.
#include "OptionsFile.h"
#include "FileErrors.h"
#include "LangTables.h"
#include "OptionsDialogLink.h"
#include "OptionsFormat.h"
#include "TableColors.h"
#include "core/MainForm.h"

namespace {

const std::array<const char *, 2> SaveFailedText = {"Не удалось сохранить настройки в файл",
                                                    "Cannot save the options to the file"};

void ShowDecksInDialog(TMainForm &form) {
    if (auto *dialog = dynamic_cast<IOptionsDialog *>(form.OptionsForm)) dialog->ShowDecks(form.FDecks);
}

// After a failed read the built-in options take effect as read ones would; the colours stay.
void UseDefaults(TMainForm &form) {
    form.SetDefaultOptions();
    form.ApplyLanguage();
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
    TLineBuffer memo;
    const TFileLoad load = memo.Read(fileName);
    if (load == TFileLoad::CannotOpen) {
        Host.ShowMessage(Text(LangText, ltNoOptionsFile));
        UseDefaults(*this);
        return;
    }
    // The whole text is judged before anything is taken from it, so a damaged file leaves no
    // half-read options behind and the message speaks the language that was in force. A pipe, a
    // device or an oversized file is damaged without being read.
    const std::optional<TOptionsRecord> options =
        load == TFileLoad::Loaded ? ParseOptions(memo.Text()) : std::nullopt;
    memo.Clear();
    if (!options) {
        Host.ShowMessage(Text(LangText, ltDamagedOptionsFile));
        UseDefaults(*this);
        return;
    }

    FDecks = options->Decks;
    FSurrender = options->Surrender;
    FSurrenderAce = options->SurrenderAce;
    FJoker = options->Joker;
    FDoubleAny = options->DoubleAny;
    FFlashPrompt = options->FlashPrompt;
    FLang = options->Lang;
    ApplyLanguage();
    ApplyTableBackground(*this, options->BGColor);
    ApplyTableTextColor(*this, options->TextColor);
    ShowDecksInDialog(*this);
}

void TMainForm::N15Click(TObject *Sender) {
    if (auto *dialog = dynamic_cast<IOptionsDialog *>(OptionsForm)) dialog->BitBtn3Click(Sender);
}

void TMainForm::N16Click(TObject *) {
    if (!Host.AskYesNo(Text(LangAsk, laLoadWarning), Text(LangAsk, laLoadCaption), TAskIcon::Warning,
                       TAskKind::Discards))
        return;

    TFileDialog openDialog;
    openDialog.Title = "Open BlackJack options";
    openDialog.Filter = "VNK options|*.vnk";
    if (!Host.OpenFile(openDialog)) return;

    LoadOptions(openDialog.FileName);
    NextClick(&N16);
    ResetShoe();
}

bool TrySaveOptions(TMainForm &form, const std::string &fileName) {
    const std::string failed = std::string(form.Text(SaveFailedText, 0)) + " \"" + fileName + "\".\n";
    try {
        form.SaveOptions(fileName);
        return true;
    } catch (const EFCreateError &e) {
        // The system's reason in the table's language: the whole message speaks one language.
        form.Host.ShowError(failed + (e.Error != 0 ? FileErrorText(e.Error, form.FLang) + "." : e.what()));
        return false;
    } catch (const std::exception &e) {
        form.Host.ShowError(failed + e.what());
        return false;
    }
}
