// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host for headless tests: answers questions from a queue, plays scripted actions inside modal
// forms and records everything it was asked to show.
#include "platform/Controls.h"
#include "platform/Host.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

class ScriptedHost : public IHost {
  public:
    struct Question {
        std::string text, caption;
        TAskIcon icon;
        TAskKind kind = TAskKind::Plain;
    };

    // Answers to Yes/No questions, in order; a question with no answer left fails the test.
    std::deque<bool> answers;
    // One action per modal showing, in order; each runs after FormShow. An action that does not
    // close the form leaves it to be closed from its frame, as a user would.
    std::deque<std::function<void(TForm &)>> modalActions;
    std::deque<TFileDialog> fileAnswers; // chosen names for file dialogs; empty name = Cancel
    std::set<std::string> missingPictures;

    std::vector<Question> questions;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> shellOpened;
    std::vector<std::string> modalShown; // names of the forms shown
    std::vector<TFileDialog> fileDialogs;
    int picturesLoaded = 0;

    bool AskYesNo(const std::string &text, const std::string &caption, TAskIcon icon, TAskKind kind) override {
        questions.push_back({text, caption, icon, kind});
        if (answers.empty()) {
            unexpected.push_back("unanswered question: " + text);
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Runs while a message box is open, as the window's events do meanwhile.
    std::function<void()> duringMessage;
    void ShowMessage(const std::string &text) override {
        messages.push_back(text);
        if (duringMessage) duringMessage();
    }
    void ShowModal(TForm &form) override {
        modalShown.push_back(form.Name);
        form.CloseRequested = false;
        form.FormShow();
        if (!modalActions.empty()) {
            auto action = std::move(modalActions.front());
            modalActions.pop_front();
            action(form);
        }
        form.FormClose();
    }
    bool OpenFile(TFileDialog &dialog) override { return Answer(dialog); }
    bool SaveFile(TFileDialog &dialog) override { return Answer(dialog); }
    // No desktop handler at all when false: nothing is opened.
    bool shellWorks = true;
    bool ShellOpen(const std::string &target) override {
        if (!shellWorks) return false;
        shellOpened.push_back(target);
        return true;
    }
    std::string ShellPlace(const std::string &target) override { return "/scripted/" + target; }
    bool LoadPicture(const std::string &file) override {
        ++picturesLoaded;
        return missingPictures.count(file) == 0;
    }
    void ShowError(const std::string &text) override { errors.push_back(text); }

    std::vector<std::string> unexpected;

  private:
    bool Answer(TFileDialog &dialog) {
        fileDialogs.push_back(dialog);
        if (fileAnswers.empty()) return false;
        const std::string name = fileAnswers.front().FileName;
        fileAnswers.pop_front();
        if (name.empty()) return false;
        dialog.FileName = name;
        return true;
    }
};
