// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Contact addresses shown in the about box: settings of the same kind as its notice line
// (TText::Notice).
extern const char *const ContactMail; // shown as the mail link; opened as mailto:
extern const char *const ContactWeb;  // shown as the web link and opened as it stands
