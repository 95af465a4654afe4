// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything that leaves the table logic goes through this one interface: questions, messages,
// modal windows, file dialogs, the desktop shell, picture files and the error box.
#include <string>

class TForm;

struct TFileDialog {
    std::string Title;
    std::string Filter;     // "Options files (*.vnk)|*.vnk"
    std::string DefaultExt; // "vnk"
    std::string FileName;   // in: proposed name; out: the name the user chose
};

// The icon a Yes/No question shows: a warning where Yes throws something away.
enum class TAskIcon { Question, Warning };

// What a question answers when the user does not choose. Plain: Enter is Yes, Esc is No. Discards
// (Yes throws the shoe away): Enter and Space are No, and so is Esc. Keeps (No throws something
// away): Enter is Yes, and so are Esc and closing the box.
enum class TAskKind { Plain, Discards, Keeps };

class IHost {
  public:
    virtual ~IHost() = default;
    // A Yes/No question, modal to the whole program. True for Yes.
    virtual bool AskYesNo(const std::string &text, const std::string &caption,
                          TAskIcon icon = TAskIcon::Question, TAskKind kind = TAskKind::Plain) = 0;
    // A plain message box with one OK button.
    virtual void ShowMessage(const std::string &text) = 0;
    // Shows the form modally: runs its FormShow, then waits until the form calls Close() or the
    // user closes it from its frame; runs FormClose on the way out.
    virtual void ShowModal(TForm &form) = 0;
    virtual bool OpenFile(TFileDialog &dialog) = 0;
    virtual bool SaveFile(TFileDialog &dialog) = 0;
    // Hands a file or link (a file's name may end in "#part") to the desktop's default handler.
    // False when no handler could be started for it.
    virtual bool ShellOpen(const std::string &target) = 0;
    // Where a file that ShellOpen would open is, in full, for telling the user.
    virtual std::string ShellPlace(const std::string &target) { return target; }
    // Reads a picture file; false when it cannot be read.
    virtual bool LoadPicture(const std::string &file) = 0;
    // Why the last LoadPicture of this file failed, as the whole text of the error box in the
    // table's language; empty for a missing file, which keeps the picture control's own text.
    virtual std::string PictureFailure(const std::string &file) {
        (void)file;
        return {};
    }
    // The application's error box, for an error that escapes a handler.
    virtual void ShowError(const std::string &text) = 0;
};
