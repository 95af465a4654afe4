// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogViews.h"
#include "ColorGridView.h"
#include "KeyInput.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// A small disk for the Save button, drawn like the other button glyphs.
QIcon SaveGlyph() {
    QPixmap pixmap(32, 32);
    // A new QPixmap holds undefined pixels, so without this fill the area around the disk could
    // show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 96), 2));
    p.setBrush(QColor(40, 70, 160));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 16, 10));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(9, 19, 14, 9));
    return QIcon(pixmap);
}

// The dialogs' buttons are only 25 pixels high: their glyph goes left of the caption.
void GlyphsBesideCaptions(FormView &view, TForm &form) {
    for (TControl *control : form.Controls) {
        auto *button = dynamic_cast<TButton *>(control);
        if (!button) continue;
        auto *widget = qobject_cast<QToolButton *>(view.WidgetOf(*button));
        if (!widget) continue;
        // Drawn only while the widget has no icon, so an icon already there is kept and later
        // renders do not paint the disk again.
        if (widget->icon().isNull() && button->Glyph == "save") widget->setIcon(SaveGlyph());
        const Qt::ToolButtonStyle style =
            widget->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon;
        // This runs on every render, so the style is set only when it differs.
        if (widget->toolButtonStyle() != style) widget->setToolButtonStyle(style);
    }
}

// Passes the mouse entering, leaving and clicking a label on to the label's handlers.
class LabelEvents : public QObject {
  public:
    // The widget owns this filter as its QObject parent, so nobody else deletes it. The label and
    // the view are held by reference and must outlive the widget's events.
    LabelEvents(QWidget &widget, TLabel &label, FormView &view)
        : QObject(&widget), FLabel(label), FView(view) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Points at the label's own handler field, so a handler exchanged later is the one that
        // runs.
        TNotifyEvent *handler = nullptr;
        switch (event->type()) {
        case QEvent::Enter:
            handler = &FLabel.OnMouseEnter;
            break;
        case QEvent::Leave:
            handler = &FLabel.OnMouseLeave;
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) handler = &FLabel.OnClick;
            break;
        default:
            break;
        }
        // An unset handler is skipped here, which also spares the re-render of every open window
        // that Run brings.
        if (handler && *handler) FView.Run([this, handler] { (*handler)(&FLabel); });
        // The event is only watched, not consumed: the base filter returns false, so the label
        // widget still gets it.
        return QObject::eventFilter(watched, event);
    }

  private:
    TLabel &FLabel;
    FormView &FView;
};

} // namespace

OptionsFormView::OptionsFormView(TOptionsForm &form, QtHost &host, QWidget *parent)
    : FormDialog(form, host, parent) {}

// The base render comes first, because the glyph pass picks each button's style by the icon its
// widget has by then.
void OptionsFormView::Render() {
    FormDialog::Render();
    GlyphsBesideCaptions(View(), Form());
}

AboutFormView::AboutFormView(TAboutForm &form, QtHost &host, QWidget *parent)
    : FormDialog(form, host, parent) {
    // The widgets exist already, since FormDialog builds its FormView with TMaking::All. Only
    // labels that have one of the three handlers at this point get a filter; a first handler set
    // later would not be heard.
    for (TControl *control : form.Controls)
        if (auto *label = dynamic_cast<TLabel *>(control);
            label && (label->OnClick || label->OnMouseEnter || label->OnMouseLeave))
            if (QWidget *widget = View().WidgetOf(*label)) new LabelEvents(*widget, *label, View());
}

void AboutFormView::Render() {
    FormDialog::Render();
    GlyphsBesideCaptions(View(), Form());
}

// The form is offered the stroke before the dialog. The lambda writes taken by reference, so this
// relies on Run finishing the handler before it returns. A key that gives no stroke, or that Press
// declines, falls through to FormDialog, where Return presses the default button.
void EditFormView::keyPressEvent(QKeyEvent *event) {
    const std::optional<TTableKeys::TStroke> stroke = TableStrokeOf(*event);
    bool taken = false;
    if (stroke) View().Run([&] { taken = FEdit.Press(*stroke); });
    if (!taken) FormDialog::keyPressEvent(event);
}

void RegisterDialogViews(QtHost &host, TBlackJackApp &app) {
    ControlViewRegistry &views = ControlViewRegistry::Instance();
    views.Register<TColorGrid>(
        [](TColorGrid &c, QWidget &p, FormView &v) { return std::make_unique<ColorGridView>(c, p, v); });
    views.Register<TUpDown>(
        [](TUpDown &c, QWidget &p, FormView &v) { return std::make_unique<UpDownView>(c, p, v); });

    // The cast is unchecked: each creator must be registered with the form of the very type it
    // casts to.
    host.RegisterDialog(app.OptionsForm, [](TForm &form, QtHost &h, QWidget *parent) -> FormDialog * {
        return new OptionsFormView(static_cast<TOptionsForm &>(form), h, parent);
    });
    host.RegisterDialog(app.AboutForm, [](TForm &form, QtHost &h, QWidget *parent) -> FormDialog * {
        return new AboutFormView(static_cast<TAboutForm &>(form), h, parent);
    });
    host.RegisterDialog(app.EditForm, [](TForm &form, QtHost &h, QWidget *parent) -> FormDialog * {
        return new EditFormView(static_cast<TEditForm &>(form), h, parent);
    });
}
