// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's data files (card pictures, the help page) are looked for.
#include <QStringList>

// In order: the working folder (so a user's own pictures win), the folder of the executable (a
// build folder), the installed data folder beside it (<prefix>/share/vornak-blackjack for
// <prefix>/bin), then $VBJ_CARDS_DIR when it is set.
QStringList DataFolders();

// Where the table's files are kept, from the command line, the working folder and the desktop's
// own folders (see settings/TableFolders.h); makes the folders it chooses.
struct TFolderChoice;
TFolderChoice ChooseFolders(const QStringList &arguments);
