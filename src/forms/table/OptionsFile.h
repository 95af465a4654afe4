// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

class TMainForm;

// Writes the options; a file that cannot be written is reported in the error box, in the
// language in force, and the caller goes on. False when nothing was written.
bool TrySaveOptions(TMainForm &form, const std::string &fileName);

// Reads the options file at start. A first start in the user's own folders is quiet and speaks the
// desktop's language; a damaged or unreadable file is reported, kept aside and replaced by the
// defaults.
void LoadStartOptions(TMainForm &form);
