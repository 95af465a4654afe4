// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutSettings.h"

// Reserved example names until the program has addresses of its own.
const char *const ContactMail = "bj@vornak.test";
const char *const ContactWeb = "http://vornak.test";
