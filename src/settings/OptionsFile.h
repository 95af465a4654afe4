// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class TMainForm;

// Writes the options; a file that cannot be written is reported in the error box, in the
// language in force, and the caller goes on. False when nothing was written.
bool TrySaveOptions(TMainForm &form, const std::string &fileName);
