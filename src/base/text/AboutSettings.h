// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Contact addresses shown in the about box. They are kept in LangTables.cpp beside the about
// box's texts, whose notice line (pair 1) is a setting of the same kind.
extern const char *const ContactMail; // shown as the mail link; opened as mailto:
extern const char *const ContactWeb;  // shown as the web link and opened as it stands
