// SPDX-License-Identifier: GPL-3.0-or-later
#include "BesideTable.h"

#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

TScreenRect ToRect(const QRect &r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

QWidget *MakeClientBeside(QWidget &window, const TForm &form) {
    window.setObjectName(QString::fromStdString(form.Name));
    // Opening the window must not take the keyboard from the table.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    auto *client = new QWidget(&window);
    client->setObjectName("client");
    client->setFixedSize(form.ClientWidth, form.ClientHeight);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

void PlaceBesideTable(QWidget &window, QWidget &table, const TForm &form, std::optional<TScreenPoint> chosen,
                      const std::string &kept) {
    const QScreen *screen = table.screen();
    if (!screen) return;
    // Before its first showing the window has no frame yet: it will get the table's.
    const QRect frame = table.frameGeometry();
    const QRect inner = table.geometry();
    const int width = form.ClientWidth + (frame.width() - inner.width());
    const int height = form.ClientHeight + (frame.height() - inner.height());
    // The table's boxes and the dealer's row, within its frame: never covered, even on a small screen.
    std::optional<TScreenRect> area;
    if (const QWidget *widget = table.findChild<QWidget *>(QString::fromStdString(kept))) {
        const QPoint at = widget->mapTo(&table, QPoint(0, 0)) + (inner.topLeft() - frame.topLeft());
        area = TScreenRect{at.x(), at.y(), widget->width(), widget->height()};
    }
    const TOddsPlacement p =
        PlaceOddsWindow(ToRect(screen->availableGeometry()), ToRect(frame), width, height, chosen, 8, area);
    if (!(p.Table == ToRect(frame))) table.move(p.Table.Left, p.Table.Top);
    window.move(p.Odds.Left, p.Odds.Top);
}
