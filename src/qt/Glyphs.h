// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small pictures on the buttons and the program's icon, drawn in code.
#include <QIcon>
#include <QPixmap>

#include <functional>
#include <string>

// The glyph of a button by name: "add", "shuffle", "next", "split", "ok", "cancel"; a null icon
// for any other name.
QIcon ButtonGlyph(const std::string &name);

// An ace with a gaming chip, drawn when it is first wanted.
QIcon ProgramIcon();
// An icon made by `make` when it is first wanted, not when it is handed to a widget.
QIcon LaterIcon(std::function<QIcon()> make);
// The same drawing at any size, for the icons installed beside the program.
QPixmap ProgramIconPixmap(int size);
