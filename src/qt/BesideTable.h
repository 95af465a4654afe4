// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window of its own beside the table (the odds window, the practice window): its client area of a
// form's size, shown without taking the keyboard from the table, and placed where it covers none of
// the table's boxes or the dealer's row.
#include "exact/WindowPlacement.h"
#include "platform/Controls.h"

#include <optional>
#include <string>

class QWidget;

// The window's fixed client area, of the form's client size, laid into `window`.
QWidget *MakeClientBeside(QWidget &window, const TForm &form);

// Places `window` (of the form's client size within a frame like the table's) beside `table`, at
// `chosen` where the user put it before; the table moves aside where the screen is too narrow for
// both. `kept` names the table's widget that is never covered.
void PlaceBesideTable(QWidget &window, QWidget &table, const TForm &form, std::optional<TScreenPoint> chosen,
                      const std::string &kept);
