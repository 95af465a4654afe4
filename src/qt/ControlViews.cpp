// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlViews.h"
#include "ChartView.h"
#include "Glyphs.h"
#include "Pictures.h"
#include "QtHost.h"

#include <QFont>

namespace {

// Keeps Qt widgets in step with the control models that the program's logic works on. Each view
// joins one model to one widget: Render carries the model's state to the widget, mostly comparing
// it with what was last shown so that an unchanged control costs little. User input goes the other
// way, through view.Run into the model, and the next Render shows what the logic made of it. The
// derived Render methods call ControlView::Render first and then add or overrule what is their
// own. ControlViewRegistry picks the view class from the control's dynamic type.
Qt::Alignment ToQtAlignment(TAlignment alignment, bool centreVertically) {
    Qt::Alignment result = centreVertically ? Qt::AlignVCenter : Qt::AlignTop;
    switch (alignment) {
    case TAlignment::LeftJustify:
        return result | Qt::AlignLeft;
    case TAlignment::Center:
        return result | Qt::AlignHCenter;
    case TAlignment::RightJustify:
        return result | Qt::AlignRight;
    }
    // Reached only by a value outside the three cases above; the vertical alignment still holds.
    return result;
}

// The colour is left out: it goes to the palette through SyncColors, so a change of colour alone
// does not set the widget's font again.
bool SameFont(const TFont &a, const TFont &b) {
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Underline == b.Underline;
}

} // namespace

// An image that clicks through while empty counts as not shown until it has a picture, even with
// Visible set. For other controls the cast gives null and Visible alone decides.
bool ShownOnScreen(const TControl &control) {
    if (!control.Visible) return false;
    const auto *image = dynamic_cast<const TImage *>(&control);
    return !image || !image->ClickThroughWhenEmpty || image->HasPicture();
}

// ---- ControlView ----------------------------------------------------------------------------

ControlView::ControlView(TControl &control, QWidget *widget) : FControl(control), FWidget(widget) {
    // The object name lets findChild reach the widget by its control's name.
    FWidget->setObjectName(QString::fromStdString(control.Name));
}

// FRendered is false on the first pass and forces every property onto the widget, since a
// remembered starting value could happen to equal the model's. Later passes touch only what
// differs from the last one.
void ControlView::Render(FormView &) {
    const TControl &c = FControl;
    if (!FRendered || c.Left != FLeft || c.Top != FTop || c.Width != FWidth || c.Height != FHeight) {
        FWidget->setGeometry(c.Left, c.Top, c.Width, c.Height);
        FLeft = c.Left, FTop = c.Top, FWidth = c.Width, FHeight = c.Height;
    }
    // Compared with the model's last value, not with the widget's state: ImageView may hide the
    // widget of a Visible control, and this line must not show it again at the next Render.
    if (!FRendered || c.Visible != FVisible) FWidget->setVisible(FVisible = c.Visible);
    if (!FRendered || c.Enabled != FEnabled) FWidget->setEnabled(FEnabled = c.Enabled);
    if (!FRendered || c.Hint != FHint) FWidget->setToolTip(QString::fromStdString(FHint = c.Hint));
    // unsetCursor hands the choice back to the parent widget, so any cursor other than HandPoint
    // looks like its surroundings.
    if (!FRendered || c.Cursor != FCursor) {
        FCursor = c.Cursor;
        if (FCursor == TCursor::HandPoint)
            FWidget->setCursor(Qt::PointingHandCursor);
        else
            FWidget->unsetCursor();
    }
    const TFont &font = FormView::FontOf(c);
    if (!FRendered || !SameFont(font, FFont)) {
        FFont = font;
        QFont qfont(QString::fromStdString(font.Name));
        // Qt takes only pixel sizes above zero, so a font size of zero or less becomes 12.
        qfont.setPixelSize(font.Size > 0 ? font.Size : 12);
        qfont.setBold(font.Bold);
        qfont.setUnderline(font.Underline);
        FWidget->setFont(qfont);
    }
    // Set last, because each check above reads it.
    FRendered = true;
}

// The text role is not among the values compared, so a view must pass the same role each time.
// Without an own background, a changed background colour is ignored, as nothing would be filled
// with it.
void ControlView::SyncColors(QPalette::ColorRole textRole, TColor text, bool ownBackground,
                             TColor background) {
    if (FColorsSet && text == FTextColor && ownBackground == FOwnBackground &&
        (!ownBackground || background == FBackground))
        return;
    FColorsSet = true;
    FTextColor = text;
    FOwnBackground = ownBackground;
    FBackground = background;
    // Starts from the widget's present palette, so roles set elsewhere survive.
    QPalette palette = FWidget->palette();
    // A disabled control keeps the style's greyed text, as the original toolkit shows it.
    palette.setColor(QPalette::Active, textRole, ToQColor(text));
    // Set for the inactive group too, or the text would change colour when the window loses the
    // focus.
    palette.setColor(QPalette::Inactive, textRole, ToQColor(text));
    if (ownBackground) palette.setColor(QPalette::Window, ToQColor(background));
    FWidget->setPalette(palette);
    // With this on, Qt fills the widget with the Window role before it paints; with it off, the
    // parent's background shows through.
    FWidget->setAutoFillBackground(ownBackground);
}

// ---- LabelView ------------------------------------------------------------------------------

LabelView::LabelView(TLabel &label, QWidget &parent)
    : ControlView(label, new QLabel(&parent)), FModel(label), FLabel(static_cast<QLabel *>(Widget())) {
    // Left to itself, QLabel would take a caption that looks like HTML for rich text.
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setMargin(0);
}

void LabelView::Render(FormView &view) {
    ControlView::Render(view);
    // FCaption holds the model's caption as it stands, not the converted text, so the two can be
    // compared directly. The flag lets the first caption through even if it equals the starting
    // value.
    if (!FCaptionSet || FModel.Caption != FCaption) {
        FCaptionSet = true;
        FCaption = FModel.Caption;
        FLabel->setText(WithoutAccessMarks(FCaption));
    }
    // Two properties become one number, so a single comparison covers both: Center with vertical
    // centring is 0x04 | 0x80 = 0x84, LeftJustify without it is 0x01 | 0x20 = 0x21.
    const int alignment = static_cast<int>(ToQtAlignment(FModel.Alignment, FModel.CenterVertically));
    if (alignment != FAlignment) FLabel->setAlignment(Qt::Alignment(FAlignment = alignment));
    if (FModel.WordWrap != FWordWrap) FLabel->setWordWrap(FWordWrap = FModel.WordWrap);
    SyncColors(QPalette::WindowText, FormView::FontOf(FModel).Color, !FModel.ParentColor, FModel.Color);
}

// ---- GroupBoxView ---------------------------------------------------------------------------

GroupBoxView::GroupBoxView(TGroupBox &box, QWidget &parent)
    : ControlView(box, new FrameBox(&parent)), FModel(box), FBox(static_cast<FrameBox *>(Widget())) {}

void GroupBoxView::Render(FormView &view) {
    ControlView::Render(view);
    if (!FCaptionSet || FModel.Caption != FCaption) {
        FCaptionSet = true;
        FBox->setTitle(QString::fromStdString(FCaption = FModel.Caption));
    }
    // The frame box is given a background even when the control uses its parent's, so the colour
    // comes from BackgroundOf and not from the model's own Color.
    const TColor background = FormView::BackgroundOf(FModel);
    SyncColors(QPalette::WindowText, FormView::FontOf(FModel).Color, !FModel.ParentColor, background);
    FBox->SetBackground(ToQColor(background));
}

// ---- ButtonView -----------------------------------------------------------------------------

ButtonView::ButtonView(TButton &button, QWidget &parent, FormView &view)
    : ControlView(button, new FocusButton(&parent)), FModel(button),
      FButton(static_cast<QToolButton *>(Widget())) {
    FButton->setIconSize(QSize(16, 16));
    // The button is also the context object, so the connection ends with it. The lambda holds this
    // view and the form view by address, and both must be alive whenever a click can arrive.
    QObject::connect(FButton, &QToolButton::clicked, FButton,
                     [this, &view] { view.Run([this] { FModel.Click(); }); });
}

void ButtonView::Render(FormView &view) {
    ControlView::Render(view);
    if (!FCaptionSet || FModel.Caption != FCaption) {
        FCaptionSet = true;
        // The "&" stays: Qt underlines the letter after it and makes Alt+letter press the button.
        FButton->setText(QString::fromStdString(FCaption = FModel.Caption));
    }
    if (!FGlyphSet || FModel.Glyph != FGlyph) {
        FGlyphSet = true;
        FGlyph = FModel.Glyph;
        // A null icon means there is no glyph, and the button then shows its caption alone.
        const QIcon glyph = ButtonGlyph(FGlyph);
        FButton->setIcon(glyph);
        FButton->setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    }
    // Buttons keep the system's face; only the caption takes the control's font colour.
    SyncColors(QPalette::ButtonText, FormView::FontOf(FModel).Color, false, 0);
}

// ---- RadioButtonView and CheckBoxView -------------------------------------------------------

RadioButtonView::RadioButtonView(TRadioButton &radio, QWidget &parent, FormView &view)
    : ControlView(radio, new InertRadio(&parent)), FModel(radio),
      FRadio(static_cast<InertRadio *>(Widget())) {
    // Connected to clicked and not to toggled: setChecked in Render emits toggled only, so putting
    // the model's state on screen cannot call Click again.
    QObject::connect(FRadio, &QRadioButton::clicked, FRadio,
                     [this, &view] { view.Run([this] { FModel.Click(); }); });
}

void RadioButtonView::Render(FormView &view) {
    ControlView::Render(view);
    if (!FCaptionSet || FModel.Caption != FCaption) {
        FCaptionSet = true;
        FRadio->setText(QString::fromStdString(FCaption = FModel.Caption));
    }
    // Compared with the widget itself: the state on screen is the logic's, whatever a click did.
    if (FRadio->isChecked() != FModel.Checked()) FRadio->setChecked(FModel.Checked());
    SyncColors(QPalette::WindowText, FormView::FontOf(FModel).Color, !FModel.ParentColor, FModel.Color);
}

CheckBoxView::CheckBoxView(TCheckBox &check, QWidget &parent, FormView &view)
    : ControlView(check, new InertCheck(&parent)), FModel(check),
      FCheck(static_cast<InertCheck *>(Widget())) {
    // clicked again, for the same reason as in RadioButtonView: Render's setChecked does not emit
    // it.
    QObject::connect(FCheck, &QCheckBox::clicked, FCheck,
                     [this, &view] { view.Run([this] { FModel.Click(); }); });
}

void CheckBoxView::Render(FormView &view) {
    ControlView::Render(view);
    if (!FCaptionSet || FModel.Caption != FCaption) {
        FCaptionSet = true;
        FCheck->setText(QString::fromStdString(FCaption = FModel.Caption));
    }
    // A click may have changed the box while the logic kept its state, so the widget itself is
    // asked and, where it differs, set back.
    if (FCheck->isChecked() != FModel.Checked()) FCheck->setChecked(FModel.Checked());
    SyncColors(QPalette::WindowText, FormView::FontOf(FModel).Color, !FModel.ParentColor, FModel.Color);
}

// ---- ImageView ------------------------------------------------------------------------------

ImageView::ImageView(TImage &image, QWidget &parent, FormView &view)
    : ControlView(image, new CardImage(&parent)), FModel(image), FImage(static_cast<CardImage *>(Widget())) {
    // The handlers are looked up at the moment of the event: the logic may bind them later.
    auto bind = [this, &view](TNotifyEvent TImage::*event) {
        // One lambda serves three events, with the handler's member pointer held by value. An
        // event with no handler bound stops at the test and does not enter view.Run.
        return [this, &view, event] {
            if (FModel.*event) view.Run([this, event] { (FModel.*event)(&FModel); });
        };
    };
    FImage->OnClick = bind(&TImage::OnClick);
    FImage->OnDoubleClick = bind(&TImage::OnDblClick);
    FImage->OnContextPopup = bind(&TImage::OnContextPopup);
}

void ImageView::Render(FormView &view) {
    ControlView::Render(view);
    // While this holds, mouse events go to whatever lies beneath the slot; once a picture is there
    // the image takes them itself.
    const bool clickThrough = FModel.ClickThroughWhenEmpty && !FModel.HasPicture();
    if (FImage->testAttribute(Qt::WA_TransparentForMouseEvents) != clickThrough)
        FImage->setAttribute(Qt::WA_TransparentForMouseEvents, clickThrough);
    // A slot that clicks through while empty draws nothing and takes no mouse then: it stays hidden
    // until a card comes, which spares every start polishing and painting the table's hundreds of
    // empty slots.
    const bool shown = ShownOnScreen(FModel);
    // The two being equal means that they disagree: hidden but to be shown, or the reverse.
    // isHidden reads the widget's own flag, whereas isVisible would also be false while the parent
    // is not on screen.
    if (FImage->isHidden() == shown) FImage->setVisible(shown);
    // Set before the early return below, so a new badge on an unchanged picture still gets
    // through.
    FImage->SetBadge(QString::fromStdString(FModel.Badge));
    // The missing state is compared beside the name, since the same file may be found at one
    // Render and missing at another.
    if (FPictureSet && FModel.PictureFile() == FFile && FModel.PictureMissing() == FMissing) return;
    FPictureSet = true;
    FFile = FModel.PictureFile();
    FMissing = FModel.PictureMissing();
    std::function<QPixmap()> load;
    // Nothing is loaded here: the image gets a function to call for the pixmap. It holds its own
    // copy of the file name, so a later change of FFile does not reach it, but it refers to the
    // host's pictures, which must outlive it. With no file, or a missing one, the function stays
    // empty.
    if (!FFile.empty() && !FMissing)
        load = [&pictures = view.Host().Pictures(), file = FFile] { return pictures.Get(file); };
    // The name and the rank are handed over even when there is no function to load with, so the
    // image is not left without knowledge of its card.
    FImage->SetPicture(QString::fromStdString(FFile), std::move(load), RankFromPictureFile(FFile));
}

// ---- FrameView ------------------------------------------------------------------------------

FrameView::FrameView(TFrame &frame, QWidget &parent)
    : ControlView(frame, new MarkBox(&parent)), FModel(frame), FBox(static_cast<MarkBox *>(Widget())) {
    // Mouse events inside the frame go to the widgets beneath it.
    FBox->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameView::Render(FormView &view) {
    ControlView::Render(view);
    FBox->SetPen(ToQColor(FModel.PenColor), FModel.PenWidth);
}

// ---- GridView -------------------------------------------------------------------------------

GridView::GridView(TStringGrid &grid, QWidget &parent)
    : ControlView(grid, new GridBox(&parent)), FModel(grid), FGrid(static_cast<GridBox *>(Widget())) {}

void GridView::Render(FormView &view) {
    ControlView::Render(view);
    if (FModel.ColWidths != FWidths || FModel.DefaultRowHeight != FRowHeight) {
        FWidths = FModel.ColWidths;
        FRowHeight = FModel.DefaultRowHeight;
        FGrid->SetShape(FModel.ColCount, FModel.RowCount, FWidths, FRowHeight, FModel.FixedCols,
                        FModel.FixedRows);
        // Blank entries make the loop below send each non-empty text again after a change of
        // shape. An empty text equals its blank entry and is not sent, so this counts on SetShape
        // leaving the cells empty.
        FCells.assign(static_cast<size_t>(FModel.ColCount * FModel.RowCount), std::string());
    }
    for (int r = 0; r < FModel.RowCount; ++r)
        for (int c = 0; c < FModel.ColCount; ++c) {
            // Cells are stored row by row: with ten columns, column 3 of row 2 is entry 2 * 10 + 3
            // = 23. The reference lets the new text be stored in place.
            std::string &shown = FCells[static_cast<size_t>(r * FModel.ColCount + c)];
            const std::string &text = FModel.Cells(c, r);
            if (text == shown) continue;
            shown = text;
            FGrid->SetCell(c, r, QString::fromStdString(text));
        }
    FGrid->SetColors(ToQColor(FormView::BackgroundOf(FModel)), ToQColor(FormView::FontOf(FModel).Color));
}

// ---- TrackBarView ---------------------------------------------------------------------------

TrackBarView::TrackBarView(TTrackBar &bar, QWidget &parent)
    : ControlView(bar, new TrackSlider(&parent)), FModel(bar), FSlider(static_cast<TrackSlider *>(Widget())) {
}

// This view connects none of the slider's signals, so nothing flows from it to the model; a value
// that differs from Position is set back here.
void TrackBarView::Render(FormView &view) {
    ControlView::Render(view);
    // The range goes first because a slider clamps its value to it: position 150 set while the
    // maximum is still 99 would end at 99. A new range may also move the value, which the later
    // comparison then puts right.
    if (FSlider->minimum() != FModel.Min || FSlider->maximum() != FModel.Max)
        FSlider->setRange(FModel.Min, FModel.Max);
    if (FSlider->tickInterval() != FModel.Frequency) FSlider->setTickInterval(FModel.Frequency);
    if (FSlider->value() != FModel.Position()) FSlider->setValue(FModel.Position());
    FSlider->SetSelection(FModel.SelStart, FModel.SelEnd);
}

// ---- EditView -------------------------------------------------------------------------------

EditView::EditView(TEdit &edit, QWidget &parent, FormView &view)
    : ControlView(edit, new QLineEdit(&parent)), FModel(edit), FEdit(static_cast<QLineEdit *>(Widget())) {
    // textEdited comes from the user's typing alone; setText in Render does not emit it, so
    // showing the model's text cannot write it back into the model.
    QObject::connect(FEdit, &QLineEdit::textEdited, FEdit, [this, &view](const QString &text) {
        view.Run([this, value = text.toStdString()] { FModel.SetText(value); });
    });
}

void EditView::Render(FormView &view) {
    ControlView::Render(view);
    if (!FTextSet || FModel.Text() != FText) {
        FTextSet = true;
        FText = FModel.Text();
        // What the user typed is already the control's text: setting it again would move the cursor.
        const QString text = QString::fromStdString(FText);
        if (FEdit->text() != text) FEdit->setText(text);
    }
    // Only the text role changes here. The Base role keeps what UpDownView gives an edit attached
    // to its arrows.
    SyncColors(QPalette::Text, FormView::FontOf(FModel).Color, false, 0);
}

// ---- ControlViewRegistry --------------------------------------------------------------------

ControlViewRegistry &ControlViewRegistry::Instance() {
    // Built at the first call, so the constructor's own registrations stand before any that come
    // through Instance.
    static ControlViewRegistry registry;
    return registry;
}

ControlViewRegistry::ControlViewRegistry() {
    // Views that send no user input to the model leave the form view out of their constructor.
    Register<TLabel>([](TLabel &c, QWidget &p, FormView &) { return std::make_unique<LabelView>(c, p); });
    Register<TGroupBox>(
        [](TGroupBox &c, QWidget &p, FormView &) { return std::make_unique<GroupBoxView>(c, p); });
    Register<TButton>(
        [](TButton &c, QWidget &p, FormView &v) { return std::make_unique<ButtonView>(c, p, v); });
    Register<TRadioButton>(
        [](TRadioButton &c, QWidget &p, FormView &v) { return std::make_unique<RadioButtonView>(c, p, v); });
    Register<TCheckBox>(
        [](TCheckBox &c, QWidget &p, FormView &v) { return std::make_unique<CheckBoxView>(c, p, v); });
    Register<TImage>([](TImage &c, QWidget &p, FormView &v) { return std::make_unique<ImageView>(c, p, v); });
    Register<TStringGrid>(
        [](TStringGrid &c, QWidget &p, FormView &) { return std::make_unique<GridView>(c, p); });
    Register<TTrackBar>(
        [](TTrackBar &c, QWidget &p, FormView &) { return std::make_unique<TrackBarView>(c, p); });
    Register<TEdit>([](TEdit &c, QWidget &p, FormView &v) { return std::make_unique<EditView>(c, p, v); });
    Register<TFrame>([](TFrame &c, QWidget &p, FormView &) { return std::make_unique<FrameView>(c, p); });
    Register<TChart>([](TChart &c, QWidget &p, FormView &) { return std::make_unique<ChartView>(c, p); });
}

// A type registered again keeps its place in the list and its first match test; only the creator
// is replaced. Overriding a view therefore does not change the order in which Create searches.
void ControlViewRegistry::Add(std::type_index type, std::function<bool(TControl &)> matches,
                              Creator creator) {
    for (Entry &entry : FEntries)
        if (entry.type == type) {
            entry.create = std::move(creator);
            return;
        }
    FEntries.push_back({type, std::move(matches), std::move(creator)});
}

std::unique_ptr<ControlView> ControlViewRegistry::Create(TControl &control, QWidget &parent,
                                                         FormView &view) const {
    // typeid on a reference to a polymorphic object gives the dynamic type, so a derived control
    // is not taken here for its base.
    const std::type_index type = typeid(control);
    for (const Entry &entry : FEntries)
        if (entry.type == type) return entry.create(control, parent, view);
    // Failing an exact match, the most recently registered base type: registrations of derived
    // types come after those of their bases.
    for (auto entry = FEntries.rbegin(); entry != FEntries.rend(); ++entry)
        if (entry->matches(control)) return entry->create(control, parent, view);
    // A control that nothing matches still gets a view, over an empty widget, so the caller
    // receives no null from this path.
    return std::make_unique<PlainControlView>(control, new QWidget(&parent));
}
