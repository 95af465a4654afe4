// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's data files (card pictures, the help page) are looked for.
#include <QStringList>

// In order: the working folder (so a user's own pictures win), the folder of the executable (a
// build folder), the installed data folder beside it (<prefix>/share/vornak-blackjack for
// <prefix>/bin), then $VBJ_CARDS_DIR when it is set.
QStringList DataFolders();
