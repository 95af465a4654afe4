// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorGridView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// Draws a sixteen-colour grid and a pair of step arrows, and turns mouse and key input into
// changes of their control models. The widgets do not know the models: they report through OnPick
// and OnStep, and the views, which set these callbacks in their constructors, make the change
// inside view.Run. The result comes back through Render, which hands the model's picks to the grid
// and the edit's colour to its palette. A press therefore moves no marker by itself; the marker
// follows the model.
TMouseButton ToGridButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    default:
        return TMouseButton::Middle;
    }
}

// A marker must read on every one of the sixteen colours.
QColor MarkerColor(const QColor &cell) {
    // qGray weighs red, green and blue by 11, 16 and 5 parts in 32. Pure red gives 87 and gets a
    // white marker, pure yellow gives 215 and gets a black one.
    return qGray(cell.rgb()) < 128 ? Qt::white : Qt::black;
}

// The Up and Down keys in the attached edit step the number like the arrows.
class KeyStepper : public QObject {
  public:
    KeyStepper(QObject *parent, std::function<void(bool up)> step)
        : QObject(parent), FStep(std::move(step)) {}

  protected:
    // Returning true keeps the two keys from the edit itself; any other event passes on untouched.
    // A key held down repeats its press, so it goes on stepping.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                FStep(key == Qt::Key_Up);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(bool up)> FStep;
};

} // namespace

// ---- ColorGridWidget ------------------------------------------------------------------------

ColorGridWidget::ColorGridWidget(QWidget *parent) : QWidget(parent) {
    for (size_t i = 0; i < FColors.size(); ++i)
        FColors[i] = Qt::black;
}

// An equal set returns early and costs no repaint.
void ColorGridWidget::SetColors(const std::array<QColor, 16> &colors) {
    if (colors == FColors) return;
    FColors = colors;
    update();
}

// Render calls this each time, so unchanged picks must not cause a repaint.
void ColorGridWidget::SetPicks(int foreground, int background) {
    if (foreground == FForeground && background == FBackground) return;
    FForeground = foreground;
    FBackground = background;
    update();
}

// Both edges are scaled from the full size, so neighbours meet without gaps when it does not
// divide by four: a width of 50 gives edges 0, 12, 25, 37 and 50. Columns also counts the rows,
// the grid being square.
QRect ColorGridWidget::CellRect(int index) const {
    const int col = index % Columns, row = index / Columns;
    const int left = width() * col / Columns, right = width() * (col + 1) / Columns;
    const int top = height() * row / Columns, bottom = height() * (row + 1) / Columns;
    return QRect(left, top, right - left, bottom - top);
}

int ColorGridWidget::CellAt(const QPoint &pos) const {
    // Checked before the divisions: it rules out a zero size and keeps col and row within 0 to 3.
    // At width 100, x = 99 gives 396 / 100 = 3.
    if (!rect().contains(pos) || width() <= 0 || height() <= 0) return NoPick;
    const int col = pos.x() * Columns / width(), row = pos.y() * Columns / height();
    return row * Columns + col;
}

void ColorGridWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QFont font = painter.font();
    // Half a cell's height: 160 pixels give 160 / 4 / 2 = 20. The floor of 8 also keeps the size
    // above zero, which setPixelSize requires.
    font.setPixelSize(std::max(8, height() / Columns / 2));
    font.setBold(true);
    painter.setFont(font);
    // NoPick doubles as the bound, so it must not exceed the size of FColors. A pick equal to
    // NoPick matches no i and draws no marker.
    for (int i = 0; i < NoPick; ++i) {
        const QRect cell = CellRect(i);
        painter.fillRect(cell, FColors[static_cast<size_t>(i)]);
        painter.setPen(QColor(128, 128, 128));
        // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height;
        // the -1 keeps the outline inside its own cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        QString marker;
        if (i == FForeground && i == FBackground)
            marker = "FB";
        else if (i == FForeground)
            marker = "FG";
        else if (i == FBackground)
            marker = "BG";
        if (marker.isEmpty()) continue;
        const QColor ink = MarkerColor(FColors[static_cast<size_t>(i)]);
        painter.setPen(QPen(ink, 1));
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
        painter.drawText(cell, Qt::AlignCenter, marker);
    }
}

// A second button pressed during a drag takes the drag over. The state is stored before OnPick
// runs.
void ColorGridWidget::mousePressEvent(QMouseEvent *event) {
    FHeld = event->button();
    FLastCell = CellAt(event->position().toPoint());
    if (FLastCell != NoPick && OnPick) OnPick(FLastCell, FHeld);
}

void ColorGridWidget::mouseMoveEvent(QMouseEvent *event) {
    if (FHeld == Qt::NoButton || !(event->buttons() & FHeld)) return;
    const int cell = CellAt(event->position().toPoint());
    // Resting in a cell reports it once. Leaving the grid keeps FLastCell, so coming back into the
    // same cell reports nothing new.
    if (cell == NoPick || cell == FLastCell) return;
    FLastCell = cell;
    if (OnPick) OnPick(cell, FHeld);
}

void ColorGridWidget::mouseReleaseEvent(QMouseEvent *event) {
    // Releasing some other button does not end the drag.
    if (event->button() == FHeld) {
        FHeld = Qt::NoButton;
        FLastCell = NoPick;
    }
}

// ---- ColorGridView --------------------------------------------------------------------------

ColorGridView::ColorGridView(TColorGrid &grid, QWidget &parent, FormView &view)
    : ControlView(grid, new ColorGridWidget(&parent)), FModel(grid),
      FGrid(static_cast<ColorGridWidget *>(Widget())) {
    std::array<QColor, 16> colors;
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = ToQColor(TColorGrid::Palette[i]);
    FGrid->SetColors(colors);
    // The callback keeps a reference to view, which must live as long as the grid can take a
    // press. Buttons other than left and right reach the model as Middle.
    FGrid->OnPick = [this, &view](int index, Qt::MouseButton button) {
        view.Run([this, index, button] { FModel.Pick(index, ToGridButton(button)); });
    };
}

void ColorGridView::Render(FormView &view) {
    ControlView::Render(view);
    FGrid->SetPicks(FModel.ForegroundIndex(), FModel.BackgroundIndex());
}

// ---- UpDownWidget and UpDownView ------------------------------------------------------------

UpDownWidget::UpDownWidget(QWidget *parent) : QWidget(parent) {
    auto arrow = [this](Qt::ArrowType type, const char *name, bool up) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setArrowType(type);
        // While an arrow is held, auto-repeat emits clicked again and again, each one a step.
        // NoFocus leaves the keyboard where it was.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QToolButton::clicked, this, [this, up] {
            if (OnStep) OnStep(up);
        });
        return button;
    };
    FUp = arrow(Qt::UpArrow, "Up", true);
    FDown = arrow(Qt::DownArrow, "Down", false);
}

void UpDownWidget::resizeEvent(QResizeEvent *) {
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 23 splits into 11 and 12.
    FDown->setGeometry(0, half, width(), height() - half);
}

UpDownView::UpDownView(TUpDown &upDown, QWidget &parent, FormView &view)
    : ControlView(upDown, new UpDownWidget(&parent)), FModel(upDown),
      FArrows(static_cast<UpDownWidget *>(Widget())) {
    // One step serves the arrows and the keys, so both reach the model the same way.
    auto step = [this, &view](bool up) {
        view.Run([this, up] { FModel.Click(up ? TUpDown::TButtonKind::Next : TUpDown::TButtonKind::Prev); });
    };
    FArrows->OnStep = step;
    // The edit is made before its arrows: it comes first among the form's controls.
    if (FModel.Associate)
        if (auto *edit = qobject_cast<QLineEdit *>(view.WidgetOf(*FModel.Associate))) {
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignCenter);
            // The arrows widget is the filter's parent and deletes it; Qt then drops the filter
            // from the edit.
            edit->installEventFilter(FKeys = new KeyStepper(FArrows, step));
        }
}

UpDownView::~UpDownView() = default;

void UpDownView::Render(FormView &view) {
    ControlView::Render(view);
    // The edit's own background colour: the edit's view leaves the base colour to us.
    const TEdit *edit = FModel.Associate;
    if (!edit || edit->ParentColor || edit->Color == FEditColor) return;
    // The colour is remembered only once the edit has a widget, so a Render that finds none leaves
    // the work to the next.
    if (QWidget *widget = view.WidgetOf(*edit)) {
        FEditColor = edit->Color;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, ToQColor(FEditColor));
        widget->setPalette(palette);
    }
}
