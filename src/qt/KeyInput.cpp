// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyInput.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The character of a key: with Ctrl held the text is a control character and the key code names
// the key; without it the text is what the layout gives (a Cyrillic letter, a keypad digit).
std::optional<char32_t> CharOf(const QKeyEvent &event, bool ctrl) {
    const QString text = event.text();
    if (!ctrl && text.size() == 1 && text.at(0).isPrint()) return text.at(0).unicode();
    const int key = event.key();
    if (key > 0 && key < 0x10000 && QChar(key).isPrint()) return static_cast<char32_t>(key);
    return std::nullopt;
}

} // namespace

std::optional<TTableKeys::TStroke> TableStrokeOf(const QKeyEvent &event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    TTableKeys::TStroke stroke;
    stroke.Ctrl = (mods & Qt::ControlModifier) != 0;
    stroke.Shift = (mods & Qt::ShiftModifier) != 0;
    const int key = event.key();
    // The keypad's digits are card keys whether NumLock gives digits or moves: with NumLock off
    // (or Shift turning it round) a digit key of the keypad comes as the move printed under it.
    if (mods & Qt::KeypadModifier)
        if (const char32_t digit = KeypadDigitOf(key)) {
            stroke.Char = digit;
            return stroke;
        }
    switch (key) {
    case Qt::Key_Left:
        stroke.Key = TTableKeys::TKey::Left;
        return stroke.Ctrl ? std::nullopt : std::optional(stroke);
    case Qt::Key_Right:
        stroke.Key = TTableKeys::TKey::Right;
        return stroke.Ctrl ? std::nullopt : std::optional(stroke);
    case Qt::Key_Up:
        stroke.Key = TTableKeys::TKey::Up;
        return stroke.Ctrl ? std::nullopt : std::optional(stroke);
    case Qt::Key_Down:
        stroke.Key = TTableKeys::TKey::Down;
        return stroke.Ctrl ? std::nullopt : std::optional(stroke);
    case Qt::Key_Delete:
        stroke.Key = TTableKeys::TKey::Delete;
        return stroke.Ctrl ? std::nullopt : std::optional(stroke);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the table they never click the button that has the focus: the table says what they do.
        stroke.Key = TTableKeys::TKey::Enter;
        return stroke.Ctrl ? std::nullopt : std::optional(stroke);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return std::nullopt;
    default:
        break;
    }
    const std::optional<char32_t> c = CharOf(event, stroke.Ctrl);
    if (!c) return std::nullopt;
    stroke.Char = *c;
    // With Shift a digit key gives a sign that depends on the layout (Shift+8 gives the joker's
    // star on many): the key's place tells the digit, and the joker keeps its own keys.
    if (stroke.Shift && !stroke.Ctrl && !(mods & Qt::KeypadModifier))
        if (const char32_t digit = DigitOfKeyPlace(event.nativeScanCode())) stroke.Char = digit;
    return stroke;
}

std::optional<TPracticeForm::TStroke> PracticeStrokeOf(const QKeyEvent &event) {
    using TKey = TPracticeForm::TKey;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    TPracticeForm::TStroke stroke;
    stroke.Ctrl = (mods & Qt::ControlModifier) != 0;
    const int key = event.key();
    if (mods & Qt::KeypadModifier)
        if (const char32_t digit = KeypadDigitOf(key)) {
            stroke.Char = digit;
            return stroke;
        }
    switch (key) {
    case Qt::Key_Escape:
        stroke.Key = TKey::Escape;
        return stroke;
    case Qt::Key_Backspace:
        stroke.Key = TKey::Backspace;
        return stroke;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        stroke.Key = TKey::Enter;
        return stroke;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        stroke.Key = TKey::Function;
        stroke.Char = static_cast<char32_t>(key - Qt::Key_F1 + 1);
        return stroke;
    }
    const std::optional<char32_t> c = CharOf(event, stroke.Ctrl);
    if (!c) return std::nullopt;
    stroke.Char = *c;
    return stroke;
}

char32_t KeypadDigitOf(int key) {
    switch (key) {
    case Qt::Key_Insert: return U'0';
    case Qt::Key_End: return U'1';
    case Qt::Key_Down: return U'2';
    case Qt::Key_PageDown: return U'3';
    case Qt::Key_Left: return U'4';
    case Qt::Key_Clear: return U'5';
    case Qt::Key_Right: return U'6';
    case Qt::Key_Home: return U'7';
    case Qt::Key_Up: return U'8';
    case Qt::Key_PageUp: return U'9';
    default: return key >= Qt::Key_0 && key <= Qt::Key_9 ? static_cast<char32_t>(U'0' + (key - Qt::Key_0)) : 0;
    }
}

char32_t DigitOfKeyPlace(quint32 scanCode) {
    // The keys 1 to 0 of the top row: scan codes 2 to 11, which X11 and Wayland give as 10 to 19.
    const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    const quint32 code = windows ? scanCode : scanCode - 8;
    if (scanCode < 8 && !windows) return 0;
    if (code >= 2 && code <= 10) return U'1' + (code - 2);
    if (code == 11) return U'0';
    return 0;
}

#include "QtHost.h"

#include <QApplication>
#include <QMenuBar>

TableKeyFilter::TableKeyFilter(TTableKeys &keys, QtHost &host, QWidget &window, TPracticeForm *practice)
    : FKeys(keys), FPractice(practice), FHost(host), FWindow(&window) {}

bool TableKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !FWindow || QApplication::activeModalWidget()) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != FWindow) return false;
    // The menu bar's own keys (Enter on a title) stay the menu bar's.
    if (qobject_cast<QMenuBar *>(widget)) return false;
    if (FPractice && FPractice->Active()) {
        const std::optional<TPracticeForm::TStroke> stroke = PracticeStrokeOf(*static_cast<QKeyEvent *>(event));
        if (!stroke) return false;
        bool taken = false;
        FHost.Run([&] { taken = FPractice->Press(*stroke); });
        return taken;
    }
    const std::optional<TTableKeys::TStroke> stroke = TableStrokeOf(*static_cast<QKeyEvent *>(event));
    if (!stroke) return false;
    bool taken = false;
    FHost.Run([&] { taken = FKeys.Press(*stroke); });
    return taken;
}
