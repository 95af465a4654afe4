// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's windows, created once in this order and kept for the whole run.
#include "dialogs/AboutForm.h"
#include "dialogs/AddForm.h"
#include "dialogs/EditForm.h"
#include "dialogs/OptionsForm.h"
#include "practice/PracticeForm.h"
#include "table/TableKeys.h"
#include "table/MainForm.h"
#include "store/TableStore.h"
#include "records/UndoHistory.h"

class TBlackJackApp {
  public:
    explicit TBlackJackApp(IHost &host, const TTableFiles &files = {})
        : MainForm(host), AddForm1(MainForm), OptionsForm(MainForm), EditForm(MainForm), AboutForm(MainForm),
          Keys(MainForm, AddForm1), Store(MainForm, files.Table), Practice(MainForm, Keys) {
        MainForm.Files = files;
        MainForm.AddForm1 = &AddForm1;
        MainForm.OptionsForm = &OptionsForm;
        MainForm.OptionsDialog = &OptionsForm;
        MainForm.EditForm = &EditForm;
        MainForm.AboutForm = &AboutForm;
        EditForm.UsePicker(AddForm1);
        MainForm.OnTableReady = [this] { Store.Start(); };
        // The prompt line changes with every step but is no step by itself; nor is the true count
        // the counter panel shows under a newly chosen count, read off the cards.
        Undo.Track(Store.Table(), store::TUndoHistory::TRole::Step,
                   {"field FPrompt ", "promptargs ", "field FTrueShown "});
        Undo.Track(Keys, store::TUndoHistory::TRole::Step, {"target "});
        Keys.UseHistory(Undo);
        Store.AddSection(Keys);
        Store.AddSection(Undo);
        Store.OnDiscarded = [this](const std::vector<store::TSection> &kept) { Undo.KeepDiscarded(kept); };
        Store.OnRestored = [this] {
            Undo.Rebase();
            Keys.ShowMarks(); // the window is drawn from the table and the keys taken back
        };
        // A change in the edit window is a step of its own, though the window is still open.
        MainForm.OnStepDone = [this] { Undo.Commit(); };
    }
    TMainForm MainForm;
    TAddForm1 AddForm1;
    TOptionsForm OptionsForm;
    TEditForm EditForm;
    TAboutForm AboutForm;
    TTableKeys Keys; // the keyboard's way into the table; brought in line after every event
    // The game kept on disk; the view calls Store.Keep() after every event.
    store::TTableStore Store;
    // Every step of the shoe in progress, to take back and do again; kept with the table.
    store::TUndoHistory Undo;
    // A practice shoe dealt on the table; while it runs the live shoe is set aside, and nothing of
    // the table is followed, taken as a step or kept.
    TPracticeForm Practice;

    // What follows every user event once its handler is done: the target follows the table, a
    // change becomes a step, and the table is kept on disk. The view runs the two halves apart:
    // the target follows every handler, a modal window's inside one included, while a step and the
    // file wait for the outermost handler, when the table is whole.
    void FollowEvent() {
        if (!Practice.Active()) Keys.Follow();
    }
    void EndEvent() {
        if (Practice.Active()) return;
        Undo.Commit();
        Store.Keep();
    }
    void AfterEvent() {
        FollowEvent();
        EndEvent();
    }
};
