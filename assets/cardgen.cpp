// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the fourteen card pictures, one face per rank, into every folder named on the command line.
// Usage: cardgen DIR [DIR...]   (writes DIR/a.bmp, DIR/2.bmp .. DIR/10.bmp, DIR/j.bmp, DIR/q.bmp,
// DIR/k.bmp, DIR/joker.bmp)
//
// The table shows the cards at 33 x 49 with only an 8-pixel strip of each earlier card left in
// view, the picker at 64 x 88. So the faces are drawn large and plain: a huge rank in the middle
// and a big index in the top-left corner, which is the part that stays visible when cards overlap.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 176;

struct Face {
    const char *file;
    const char *rank;
    QColor ink;
};

const QColor kBlack(0x15, 0x15, 0x15);
const QColor kRed(0xB0, 0x10, 0x20);
const QColor kBlue(0x10, 0x30, 0x90);

QFont RankFont(const QString &rank, int pixelSize) {
    // "10" needs the narrow face to stay inside the corner strip and the card.
    QFont font(rank.size() > 1 ? "Liberation Sans Narrow" : "Liberation Sans");
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// Text goes on as a filled outline rather than through QPainter::drawText: the text engine's glyph
// cache draws a large face differently the first time it is asked for it, so the pictures would
// depend on what was drawn before them (the ten came out differently in the second folder).
// Aligned in the rectangle as drawText aligns a single line.
void DrawLabel(QPainter &p, const QRectF &box, Qt::Alignment align, const QFont &font, const QString &text,
               const QColor &ink) {
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    double x = box.left();
    if (align & Qt::AlignHCenter) x += (box.width() - width) / 2;
    double baseline = box.top() + metrics.ascent();
    if (align & Qt::AlignVCenter) baseline += (box.height() - metrics.height()) / 2;
    QPainterPath outline;
    outline.addText(QPointF(x, baseline), font, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline, ink);
    p.restore();
}

void DrawBlank(QPainter &p, const QColor &fill) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(2.5, 2.5, kWidth - 5, kHeight - 5), 12, 12);
    p.fillPath(outline, fill);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 4));
    p.drawPath(outline);
}

// The index must fit the strip of an overlapped card that stays in view: 8 of 33 pixels on the
// table, so 31 of the 128 drawn here, less the border.
void DrawIndices(QPainter &p, const QString &rank, const QColor &ink) {
    QFont font("Liberation Sans Narrow");
    font.setBold(true);
    font.setPixelSize(rank.size() > 1 ? 32 : 46);
    const Qt::Alignment flags = Qt::AlignHCenter | Qt::AlignTop;
    DrawLabel(p, QRect(5, 5, 25, 48), flags, font, rank, ink);
    // The lower index stands upright too: turned over, a 9 would read as a 6 at this size.
    DrawLabel(p, QRect(kWidth - 30, kHeight - 52, 25, 48), flags, font, rank, ink);
}

QImage DrawCard(const Face &face) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawBlank(p, Qt::white);
    const QString rank = QString::fromLatin1(face.rank);
    // Court cards and the ace get an inner frame so they read as "picture" cards at a glance.
    if (rank == "J" || rank == "Q" || rank == "K" || rank == "A") {
        p.setPen(QPen(face.ink, 2));
        p.setBrush(face.ink.lighter(190));
        p.drawRoundedRect(QRectF(30, 44, kWidth - 60, kHeight - 88), 6, 6);
    }
    DrawIndices(p, rank, face.ink);
    DrawLabel(p, QRect(0, 20, kWidth, kHeight - 40), Qt::AlignCenter, RankFont(rank, rank.size() > 1 ? 88 : 96),
              rank, face.ink);
    return image;
}

QPolygonF Star(QPointF centre, double outer, double inner) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return star;
}

QImage DrawJoker() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawBlank(p, QColor(0xFF, 0xE0, 0x40));
    const QColor purple(0x70, 0x10, 0x90);
    p.setPen(QPen(purple, 3));
    p.setBrush(QColor(0xE0, 0x20, 0x30));
    p.drawPolygon(Star(QPointF(kWidth / 2.0, 78), 46, 19));
    QFont font("Liberation Sans Narrow");
    font.setBold(true);
    font.setPixelSize(34);
    DrawLabel(p, QRect(0, 124, kWidth, 40), Qt::AlignCenter, font, "JOKER", purple);
    // The corner keeps a star, the part seen when cards overlap.
    p.setBrush(purple);
    p.setPen(Qt::NoPen);
    p.drawPolygon(Star(QPointF(24, 26), 18, 7.5));
    return image;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: cardgen DIR [DIR...]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const Face faces[] = {
        {"a", "A", kRed},   {"2", "2", kBlack}, {"3", "3", kBlack}, {"4", "4", kBlack}, {"5", "5", kBlack},
        {"6", "6", kBlack}, {"7", "7", kBlack}, {"8", "8", kBlack}, {"9", "9", kBlack}, {"10", "10", kBlack},
        {"j", "J", kBlue},  {"q", "Q", kBlue},  {"k", "K", kBlue},
    };
    for (int i = 1; i < argc; ++i) {
        const QString dir = QString::fromLocal8Bit(argv[i]);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "cardgen: cannot create %s\n", argv[i]);
            return 1;
        }
        for (const Face &face : faces) {
            const QString file = dir + "/" + face.file + ".bmp";
            if (!DrawCard(face).save(file, "BMP")) {
                std::fprintf(stderr, "cardgen: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
        if (!DrawJoker().save(dir + "/joker.bmp", "BMP")) {
            std::fprintf(stderr, "cardgen: cannot write %s/joker.bmp\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
