#pragma once
// The program's windows, created once in this order and kept for the whole run.
#include "AddForm.h"
#include "core/MainForm.h"

class TBlackJackApp {
  public:
    explicit TBlackJackApp(IHost &host) : MainForm(host), AddForm1(MainForm) {
        MainForm.AddForm1 = &AddForm1;
    }
    TMainForm MainForm;
    TAddForm1 AddForm1;
};
