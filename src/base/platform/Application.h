// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "Controls.h"
#include "Host.h"

#include <exception>

// Runs one event handler the way the application's message loop does: an error that escapes the
// handler abandons it and is shown in the error box; the program goes on.
template <class Handler> void Dispatch(IHost &host, Handler &&handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        host.ShowError(e.what());
    }
}
