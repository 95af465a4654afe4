// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyInput.h"

#include <QKeyEvent>

std::optional<TTableKeys::TStroke> TableStrokeOf(const QKeyEvent &event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    TTableKeys::TStroke stroke;
    stroke.Ctrl = (mods & Qt::ControlModifier) != 0;
    const int key = event.key();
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
    case Qt::Key_Space:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return std::nullopt;
    default:
        break;
    }
    // With Ctrl held the text is a control character; the key code names the key. Without it the
    // text is what the layout gives (a Cyrillic letter, a keypad digit).
    const QString text = event.text();
    if (!stroke.Ctrl && text.size() == 1 && text.at(0).isPrint()) {
        stroke.Char = text.at(0).unicode();
    } else if (key > 0 && key < 0x10000 && QChar(key).isPrint()) {
        stroke.Char = static_cast<char32_t>(key);
    } else {
        return std::nullopt;
    }
    return stroke;
}

#include "QtHost.h"

#include <QApplication>

TableKeyFilter::TableKeyFilter(TTableKeys &keys, QtHost &host, QWidget &window)
    : FKeys(keys), FHost(host), FWindow(&window) {}

bool TableKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !FWindow || QApplication::activeModalWidget()) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != FWindow) return false;
    const std::optional<TTableKeys::TStroke> stroke = TableStrokeOf(*static_cast<QKeyEvent *>(event));
    if (!stroke) return false;
    bool taken = false;
    FHost.Run([&] { taken = FKeys.Press(*stroke); });
    return taken;
}
