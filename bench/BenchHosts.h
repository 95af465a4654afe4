// SPDX-License-Identifier: GPL-3.0-or-later
// The hosts the benchmarks drive the forms through, and the shoe they deal: no window, no wait.
#pragma once

#include "app/App.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace bench {

// Answers Yes to every question and shows nothing: a modal form is shown and closed at once.
class QuietHost : public IHost {
  public:
    bool AskYesNo(const std::string &, const std::string &, TAskIcon, TAskKind) override { return true; }
    void ShowMessage(const std::string &) override {}
    void ShowModal(TForm &form) override {
        form.CloseRequested = false;
        form.FormShow();
        Shown(form);
        form.FormClose();
    }
    bool OpenFile(TFileDialog &) override { return false; }
    bool SaveFile(TFileDialog &) override { return false; }
    bool ShellOpen(const std::string &) override { return true; }
    bool LoadPicture(const std::string &) override { return true; }
    void ShowError(const std::string &) override {}

  protected:
    virtual void Shown(TForm &) {}
};

// Picks the queued card in the card picker as a click would.
class PickingHost : public QuietHost {
  public:
    TAddForm1 *picker = nullptr;
    int nextCode = 0;

  protected:
    void Shown(TForm &form) override {
        if (&form != picker) return;
        TImage &image = picker->ImageFor(nextCode);
        image.OnClick(&image);
    }
};

// The cards of `decks` whole decks in one fixed order.
inline std::vector<int> ShuffledShoe(int decks) {
    std::vector<int> shoe;
    for (int d = 0; d < decks; ++d)
        for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14})
            for (int suit = 0; suit < 4; ++suit)
                shoe.push_back(code);
    std::shuffle(shoe.begin(), shoe.end(), std::mt19937(2026));
    return shoe;
}

} // namespace bench
