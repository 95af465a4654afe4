// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A running table with handles on the dialogs and a way to restart it on a given options file.
#include "TableFixture.h"

// The options file of the worked example: 6 decks, surrender on, surrender against an ace off,
// jokers on, double on 9-10-11, flashing prompt on, English, teal on navy. 108 bytes.
inline const std::string kExampleOptions = "Shoe=6\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\n"
                                           "Flash=1\r\nlng=1\r\nBGColor=8421376-\r\nTextColor=8388608-\r\n";

class FileTableTest : public TableTest {
  protected:
    // Starts the program again with this "option.vnk" in the working folder.
    void RestartWith(const std::string &optionFile) {
        WriteFile("option.vnk", optionFile);
        host.messages.clear();
        Start();
    }

    TOptionsForm &Options() { return app->OptionsForm; }
    TEditForm &Edit() { return app->EditForm; }
    TAboutForm &About() { return app->AboutForm; }
};
