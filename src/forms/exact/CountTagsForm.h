// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's own count: a modal window that asks for his ten tags, ace to ten, as table.rules
// keeps them. OK takes them only when they read as ten tags, and says what is wanted otherwise.
#include "count/CountSystems.h"
#include "table/MainForm.h"

#include <optional>
#include <string_view>

class TCountTagsForm : public TForm {
  public:
    explicit TCountTagsForm(TMainForm &mainForm);
    TMainForm &MainForm;

    // Opens the window on `tags`; the tags the user accepted, or nothing when he cancelled.
    std::optional<count::THalfTags> Ask(const count::THalfTags &tags);

    void FormShow() override;

    TLabel Prompt{"TagsPrompt"};
    TEdit Tags{"TagsEdit"};
    TButton OkButton{"OkButton"};
    TButton CancelButton{"CancelButton"};

  private:
    void OkClick();
    count::THalfTags FShown{};
    std::optional<count::THalfTags> FResult;
};

// Tags as a user types them: the file's form, with blanks anywhere, "+" allowed and a half also as ".5".
std::optional<count::THalfTags> ParseUserTags(std::string_view text);
