#pragma once
// The program's windows, created once in this order and kept for the whole run.
#include "AboutForm.h"
#include "AddForm.h"
#include "EditForm.h"
#include "OptionsForm.h"
#include "TableKeys.h"
#include "core/MainForm.h"
#include "store/TableStore.h"

class TBlackJackApp {
  public:
    explicit TBlackJackApp(IHost &host, const TTableFiles &files = {})
        : MainForm(host), AddForm1(MainForm), OptionsForm(MainForm), EditForm(MainForm), AboutForm(MainForm),
          Keys(MainForm, AddForm1), Store(MainForm, files.Table) {
        MainForm.Files = files;
        MainForm.AddForm1 = &AddForm1;
        MainForm.OptionsForm = &OptionsForm;
        MainForm.EditForm = &EditForm;
        MainForm.AboutForm = &AboutForm;
        MainForm.OnTableReady = [this] { Store.Start(); };
    }
    TMainForm MainForm;
    TAddForm1 AddForm1;
    TOptionsForm OptionsForm;
    TEditForm EditForm;
    TAboutForm AboutForm;
    TTableKeys Keys; // the keyboard's way into the table; brought in line after every event
    // The game kept on disk; the view calls Store.Keep() after every event.
    store::TTableStore Store;
};
