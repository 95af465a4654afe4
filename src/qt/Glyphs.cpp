// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>
#include <utility>

namespace {

constexpr int kGlyph = 16;

QPixmap Canvas(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Arrow(QPainter &p, QPointF tip, qreal angleDegrees, qreal length) {
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    p.drawPolygon(QPolygonF{{0, 0}, {-length, -length * 0.6}, {-length, length * 0.6}});
    p.restore();
}

QPixmap Draw(const std::string &name) {
    QPixmap pixmap = Canvas(kGlyph);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == "add") {
        // A card with a plus.
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1.5, 0.5, 10, 14), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x10, 0x90, 0x20));
        p.drawEllipse(QRectF(7, 7, 9, 9));
        p.setPen(QPen(Qt::white, 1.6));
        p.drawLine(QPointF(11.5, 8.8), QPointF(11.5, 14.2));
        p.drawLine(QPointF(8.8, 11.5), QPointF(14.2, 11.5));
    } else if (name == "shuffle") {
        // Two arrows chasing each other round.
        const QColor blue(0x10, 0x40, 0xB0);
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 140 * 16);
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        Arrow(p, QPointF(2.2, 10.5), 100, 4);
        Arrow(p, QPointF(13.8, 5.5), -80, 4);
    } else if (name == "next") {
        const QColor green(0x10, 0x80, 0x30);
        p.setPen(QPen(green, 2.4));
        p.drawLine(QPointF(2, 8), QPointF(10, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        Arrow(p, QPointF(15, 8), 0, 6);
    } else if (name == "split") {
        // One line forking into two.
        const QColor orange(0xD0, 0x60, 0x00);
        p.setPen(QPen(orange, 2));
        p.drawLine(QPointF(8, 15), QPointF(8, 9));
        p.drawLine(QPointF(8, 9), QPointF(3.5, 4.5));
        p.drawLine(QPointF(8, 9), QPointF(12.5, 4.5));
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        Arrow(p, QPointF(1.5, 2.5), -135, 4.5);
        Arrow(p, QPointF(14.5, 2.5), -45, 4.5);
    } else if (name == "ok") {
        p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}});
    } else if (name == "cancel") {
        p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    } else {
        return {};
    }
    return pixmap;
}

QPixmap DrawIcon(int size) {
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // The ace, leaning a little.
    p.save();
    p.translate(24, 30);
    p.rotate(-12);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-17, -25, 34, 48), 4, 4);
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(30);
    p.setFont(font);
    p.setPen(QColor(0xB0, 0x10, 0x20));
    p.drawText(QRectF(-17, -25, 34, 48), Qt::AlignCenter, "A");
    p.restore();
    // The chip, red with white notches.
    const QPointF centre(45, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x10, 0x20));
    p.drawEllipse(centre, 17, 17);
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 60);
        p.drawRect(QRectF(-2.5, -17, 5, 5));
        p.restore();
    }
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.setBrush(QColor(0xC0, 0x10, 0x20));
    p.drawEllipse(centre, 10, 10);
    return pixmap;
}

// An icon made when it is first wanted: its pictures are drawn or read then, not when it is handed
// to a window. A window system that shows the program's icon wants it with the first window; an
// offscreen start never does.
class LaterIconEngine : public QIconEngine {
  public:
    explicit LaterIconEngine(std::function<QIcon()> make) : FMake(std::move(make)) {}
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return Made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Made().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Made().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new LaterIconEngine(*this); }

  private:
    const QIcon &Made() {
        if (FMake) FIcon = std::exchange(FMake, nullptr)();
        return FIcon;
    }
    std::function<QIcon()> FMake;
    QIcon FIcon;
};

QIcon DrawnProgramIcon() {
    // Drawn once for the application and its windows. Never destroyed: a static's destructor runs
    // after the application has gone, when no pixmap may be freed any more.
    static const QIcon *const icon = [] {
        auto *drawn = new QIcon;
        for (int size : {16, 32, 48, 64, 128})
            drawn->addPixmap(DrawIcon(size));
        return drawn;
    }();
    return *icon;
}

} // namespace

QIcon ButtonGlyph(const std::string &name) {
    // Drawn once a name, for all the buttons that show it; never destroyed, as a static's destructor
    // runs after the application has gone.
    static auto *const drawn = new std::map<std::string, QIcon, std::less<>>;
    if (const auto found = drawn->find(name); found != drawn->end()) return found->second;
    const QPixmap pixmap = Draw(name);
    return drawn->emplace(name, pixmap.isNull() ? QIcon() : QIcon(pixmap)).first->second;
}

QPixmap ProgramIconPixmap(int size) {
    return DrawIcon(size);
}

QIcon LaterIcon(std::function<QIcon()> make) {
    return QIcon(new LaterIconEngine(std::move(make)));
}

QIcon ProgramIcon() {
    return LaterIcon(DrawnProgramIcon);
}
