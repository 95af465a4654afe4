// SPDX-License-Identifier: GPL-3.0-or-later
#include "Widgets.h"
#include "Pictures.h"

#include <algorithm>
#include <utility>

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <vector>

void FrameBox::SetBackground(const QColor &color) {
    if (color == FBackground) return;
    FBackground = color;
    update();
}

void FrameBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    // The frame line runs through the middle of the caption, whether there is one or not.
    const int top = metrics.height() / 2;
    const int w = width(), h = height();
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(1, top + 1, w - 2, h - top - 2);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, top, w - 2, h - top - 2);
    if (title().isEmpty()) return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QRect text = metrics.boundingRect(QRect(8, 0, w - 16, metrics.height()), flags, title());
    if (FBackground.isValid()) p.fillRect(text, FBackground);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(text, flags, title());
}

void CardImage::SetPicture(const QString &file, std::function<QPixmap()> load, const QString &plainRank) {
    FFile = file;
    FRank = plainRank;
    FLoad = std::move(load);
    FPixmap = QPixmap();
    FScaled = QPixmap();
    update();
}

const QPixmap &CardImage::Picture() const {
    if (FLoad) FPixmap = std::exchange(FLoad, nullptr)();
    return FPixmap;
}

void CardImage::SetBadge(const QString &badge) {
    if (badge == FBadge) return;
    FBadge = badge;
    update();
}

namespace {

// A little smaller than the window's text, and bold, to stay short and still read.
QFont BadgeFont(const QFont &font) {
    QFont badge = font;
    if (font.pixelSize() > 0) badge.setPixelSize(std::max(9, font.pixelSize() - 2));
    badge.setBold(true);
    return badge;
}

} // namespace

QRect CardImage::BadgeRect() const {
    if (FBadge.isEmpty()) return {};
    const QFontMetrics metrics(BadgeFont(font()));
    const int w = metrics.horizontalAdvance(FBadge) + 6, h = metrics.height() + 2;
    // Inside the card's frame, in the upper right corner that the card's own corners leave free.
    const int shown = std::min(w, width() - 8);
    return QRect(width() - shown - 4, 4, shown, h);
}

void CardImage::paintEvent(QPaintEvent *) {
    if (FFile.isEmpty()) return;
    QPainter p(this);
    if (Picture().isNull()) {
        // Plain face in the proportions of a card, centred.
        QSize face = QSize(64, 88).scaled(size(), Qt::KeepAspectRatio);
        const QRect rect((width() - face.width()) / 2, (height() - face.height()) / 2, face.width(),
                         face.height());
        DrawPlainCard(p, rect, FRank);
    } else {
        if (FScaled.isNull()) {
            // Only a picture too big for the control is scaled, and then down to fit, in proportion.
            const bool fits = FPixmap.width() <= width() && FPixmap.height() <= height();
            FScaled = fits ? FPixmap : FPixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        p.drawPixmap((width() - FScaled.width()) / 2, (height() - FScaled.height()) / 2, FScaled);
    }
    if (FBadge.isEmpty()) return;
    // Light letters on a dark key cap: they read on the white card and on its coloured pictures.
    const QRect badge = BadgeRect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(badge, 3, 3);
    p.setPen(Qt::white);
    p.setFont(BadgeFont(font()));
    p.drawText(badge, Qt::AlignCenter, FBadge);
}

void CardImage::resizeEvent(QResizeEvent *) {
    FScaled = QPixmap();
}

void CardImage::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) FPressed = true;
}

void CardImage::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const bool pressed = FPressed;
    FPressed = false;
    if (FSwallowRelease) {
        FSwallowRelease = false;
        return;
    }
    if (pressed && rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

void CardImage::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    FSwallowRelease = true;
    if (OnDoubleClick) OnDoubleClick();
}

void CardImage::contextMenuEvent(QContextMenuEvent *event) {
    event->accept();
    if (OnContextPopup) OnContextPopup();
}

void GridBox::SetShape(int cols, int rows, const std::vector<int> &widths, int rowHeight, int fixedCols,
                       int fixedRows) {
    FCols = cols;
    FRows = rows;
    FWidths = widths;
    FWidths.resize(static_cast<size_t>(cols), 64);
    FRowHeight = rowHeight;
    FFixedCols = fixedCols;
    FFixedRows = fixedRows;
    FCells.assign(static_cast<size_t>(cols * rows), QString());
    update();
}

void GridBox::SetCell(int col, int row, const QString &text) {
    if (col < 0 || row < 0 || col >= FCols || row >= FRows) return;
    QString &cell = FCells[static_cast<size_t>(row * FCols + col)];
    if (cell == text) return;
    cell = text;
    update();
}

QString GridBox::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= FCols || row >= FRows) return {};
    return FCells[static_cast<size_t>(row * FCols + col)];
}

void GridBox::SetColors(const QColor &background, const QColor &text) {
    if (background == FBackground && text == FText) return;
    FBackground = background;
    FText = text;
    update();
}

QRect GridBox::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= FCols || row >= FRows) return {};
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += FWidths[static_cast<size_t>(c)] + 1;
    return QRect(x, row * (FRowHeight + 1), FWidths[static_cast<size_t>(col)], FRowHeight);
}

void GridBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), FBackground);
    p.setFont(font());
    const QColor line(0xA0, 0xA0, 0xA0);
    int y = 0;
    for (int r = 0; r < FRows; ++r) {
        int x = 0;
        for (int c = 0; c < FCols; ++c) {
            const int w = FWidths[static_cast<size_t>(c)];
            const QRect cell = CellRect(c, r);
            if (c < FFixedCols || r < FFixedRows) {
                // A raised heading cell: the bevel alone sets it apart, on the grid's own colour.
                p.setPen(Qt::white);
                p.drawLine(cell.topLeft(), cell.topRight());
                p.drawLine(cell.topLeft(), cell.bottomLeft());
                p.setPen(QColor(0x80, 0x80, 0x80));
                p.drawLine(cell.bottomLeft(), cell.bottomRight());
                p.drawLine(cell.topRight(), cell.bottomRight());
            }
            const QString &text = FCells[static_cast<size_t>(r * FCols + c)];
            if (!text.isEmpty()) {
                p.save();
                p.setClipRect(cell);
                p.setPen(FText);
                p.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           text);
                p.restore();
            }
            x += w;
            p.setPen(line);
            p.drawLine(x, y, x, y + FRowHeight);
            x += 1;
        }
        y += FRowHeight;
        p.setPen(line);
        p.drawLine(0, y, x - 1, y);
        y += 1;
    }
}

TrackSlider::TrackSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksAbove);
    setFocusPolicy(Qt::NoFocus);
}

void TrackSlider::SetSelection(int start, int end) {
    if (start == FSelStart && end == FSelEnd) return;
    FSelStart = start;
    FSelEnd = end;
    update();
}

void TrackSlider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);

    if (FSelEnd > FSelStart) {
        // The band sits in the groove between the handle centres of its two ends.
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const int span = groove.width() - handle.width();
        auto centre = [&](int value) {
            return groove.x() + handle.width() / 2 +
                   QStyle::sliderPositionFromValue(minimum(), maximum(), value, span);
        };
        const int x0 = centre(qBound(minimum(), FSelStart, maximum()));
        const int x1 = centre(qBound(minimum(), FSelEnd, maximum()));
        p.fillRect(QRect(x0, groove.center().y() - 1, x1 - x0, 3), QColor(0x20, 0x50, 0xB0));
    }

    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &p, this);
}

void MarkBox::SetPen(const QColor &color, int width) {
    if (color == FColor && width == FWidth) return;
    FColor = color;
    FWidth = width;
    update();
}

void MarkBox::paintEvent(QPaintEvent *) {
    if (FWidth <= 0) return;
    QPainter painter(this);
    const int w = FWidth;
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), FColor);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), FColor);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), FColor);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), FColor);
}

namespace {

// One palette object for the buttons that show the same colours. The style keeps the face it draws
// under the palette's key (with the state and the size), and every widget's palette is an object of
// its own: buttons that share one draw their face once.
QPalette SharedPalette(const QPalette &palette) {
    // A few, the latest; never destroyed, as a static's destructor runs after the application has gone.
    constexpr size_t kKept = 8;
    static auto *const shared = new std::vector<QPalette>;
    for (QPalette known : *shared)
        if (known == palette) {
            // The group a disabled or inactive button draws with is the widget's, and no part of the key.
            known.setCurrentColorGroup(palette.currentColorGroup());
            return known;
        }
    if (shared->size() == kKept) shared->erase(shared->begin());
    shared->push_back(palette);
    return palette;
}

} // namespace

void FocusButton::paintEvent(QPaintEvent *) {
    // What QToolButton paints, with the shared palette.
    QStylePainter face(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.palette = SharedPalette(option.palette);
    face.drawComplexControl(QStyle::CC_ToolButton, option);
    face.end();
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
