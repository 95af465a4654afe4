// SPDX-License-Identifier: GPL-3.0-or-later
// The generic form view: placement, colours and fonts taken through the parents, controls whose
// state only the logic sets, the registry of control views, and modal showing through the host.
#include "qt/ControlViews.h"
#include "qt/FormDialog.h"
#include "qt/Glyphs.h"
#include "qt/QtApp.h"

#include <QFontInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// A control type the standard views do not know.
class TDial : public TControl {
  public:
    using TControl::TControl;
    int Value = 0;
};
class TOtherGadget : public TControl {
  public:
    using TControl::TControl;
};

class DialView : public ControlView {
  public:
    DialView(TDial &dial, QWidget &parent) : ControlView(dial, new QLabel(&parent)), FDial(dial) {}
    void Render(FormView &view) override {
        ControlView::Render(view);
        static_cast<QLabel *>(Widget())->setText(QString::number(FDial.Value));
    }

  private:
    TDial &FDial;
};

// Makes the host render the test's form view after every event, as it renders a main window.
class RenderOnEvent : public IView {
  public:
    explicit RenderOnEvent(FormView &view) : FView(view) {}
    void Render() override { FView.Render(); }

  private:
    FormView &FView;
};

class TTestForm : public TForm {
  public:
    TTestForm() : TForm("TestForm") {
        ClientWidth = 300;
        ClientHeight = 200;
        Caption = "Test";
        Color = clTeal;
        ParentColor = false;
        ParentFont = false;
        Font.Name = "Courier New";
        Font.Size = 16;
        Font.Color = clNavy;
        Place(Box, this, 10, 20, 200, 150);
        Box.ParentFont = false;
        Box.Font.Name = "Times New Roman";
        Box.Font.Size = 13;
        Box.Font.Color = clMaroon;
        Place(Inherits, &Box, 8, 30, 100, 18);
        Place(Styled, &Box, 8, 60, 100, 18);
        Styled.ParentColor = false;
        Styled.Color = clGreen;
        Styled.ParentFont = false;
        Styled.Font.Color = clPurple;
        Styled.Font.Bold = true;
        Place(RadioA, this, 220, 20, 60, 17);
        Place(RadioB, this, 220, 40, 60, 17);
        RadioA.Group = RadioB.Group = &Radios;
        Radios = {&RadioA, &RadioB};
        Place(Check, this, 220, 60, 70, 17);
        Place(Edit, this, 220, 80, 70, 21);
        Place(Ok, this, 220, 110, 70, 41);
        Ok.Default = true;
        Ok.Glyph = "ok";
        Ok.Caption = "&OK";
        Ok.OnClick = [this](TObject *) { Close(); };
        Place(Dial, this, 220, 160, 40, 20);
        Place(Gadget, this, 260, 160, 30, 20);
        Place(Slot, this, 10, 175, 20, 20);
        Slot.ClickThroughWhenEmpty = true;
        Place(Frame, this, 40, 175, 20, 20);
    }
    void Place(TControl &control, TControl *parent, int left, int top, int width, int height) {
        Own(control, parent);
        control.SetBounds(left, top, width, height);
    }

    void FormShow() override { ++Shown; }
    void FormClose() override { ++Closed; }
    int Shown = 0, Closed = 0;

    TGroupBox Box{"Box"};
    TLabel Inherits{"Inherits"}, Styled{"Styled"};
    TRadioButton RadioA{"RadioA"}, RadioB{"RadioB"};
    std::vector<TRadioButton *> Radios;
    TCheckBox Check{"Check"};
    TEdit Edit{"Edit"};
    TButton Ok{"Ok"};
    TDial Dial{"Dial"};
    TOtherGadget Gadget{"Gadget"};
    TImage Slot{"Slot"}, Frame{"Frame"};
};

// Card places that overlap in two rows, the lower row first in the form's order, a label under
// them and a mark over them; radio buttons and a button that take the keyboard. The radio buttons
// and the mark start hidden, the places empty.
class TPlacesForm : public TForm {
  public:
    TPlacesForm() : TForm("PlacesForm") {
        ClientWidth = 200;
        ClientHeight = 150;
        Place(First, 10, 120, 40, 17);
        Place(Under, 0, 0, 200, 100);
        Under.Caption = "under";
        for (int i = 0; i < kCards; ++i) {
            TImage &card = Cards[i];
            card.Name = "Card" + std::to_string(i);
            Place(card, 10 + 15 * (i % 3), i < 3 ? 30 : 10, 33, 49);
            card.ClickThroughWhenEmpty = true;
        }
        Place(Mark, 5, 5, 80, 80);
        Place(Button, 60, 120, 40, 20);
        Place(Last, 110, 120, 40, 17);
        First.Visible = Mark.Visible = Last.Visible = false;
    }
    // 0 to 5 a card, then the first radio button, the mark and the last radio button.
    static constexpr int kCards = 6, kShowable = kCards + 3;
    void ShowOne(int which) {
        TControl *hidden[] = {&First, &Mark, &Last};
        if (which < kCards)
            Cards[which].Restore("cards//a.bmp", false);
        else
            hidden[which - kCards]->Visible = true;
    }

    TRadioButton First{"First"}, Last{"Last"};
    TLabel Under{"Under"};
    TImage Cards[kCards];
    TFrame Mark{"Mark"};
    TButton Button{"Button"};

  private:
    void Place(TControl &control, int left, int top, int width, int height) {
        Own(control, this);
        control.SetBounds(left, top, width, height);
    }
};

// The names of a window's widgets from the bottom up, and of those that take the keyboard in the
// order Tab goes through them.
QStringList Stacking(const QWidget &client) {
    QStringList names;
    for (const QObject *child : client.children())
        if (child->isWidgetType()) names << child->objectName();
    return names;
}
QStringList TabChain(QWidget &client) {
    QStringList names;
    for (QWidget *widget = client.nextInFocusChain(); widget != &client; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus) names << widget->objectName();
    return names;
}

} // namespace

class FormViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtHost> host;
    std::unique_ptr<TTestForm> form;
    std::unique_ptr<QWidget> client;
    std::unique_ptr<FormView> view;
    std::unique_ptr<RenderOnEvent> renderer;

    template <class W> W *Widget(const TControl &control) {
        return qobject_cast<W *>(view->WidgetOf(control));
    }

  private slots:
    void initTestCase() {
        PrepareApplication();
        ControlViewRegistry::Instance().Register<TDial>([](TDial &dial, QWidget &parent, FormView &) {
            return std::make_unique<DialView>(dial, parent);
        });
    }

    void init() {
        host = std::make_unique<QtHost>();
        form = std::make_unique<TTestForm>();
        client = std::make_unique<QWidget>();
        client->resize(form->ClientWidth, form->ClientHeight);
        view = std::make_unique<FormView>(*form, *host, *client);
        renderer = std::make_unique<RenderOnEvent>(*view);
        host->SetMainView(renderer.get(), client.get());
        view->Render();
        client->show();
        QVERIFY(QTest::qWaitForWindowExposed(client.get()));
    }

    void cleanup() {
        host->SetMainView(nullptr, nullptr);
        renderer.reset();
        view.reset();
        client.reset();
        form.reset();
        host.reset();
    }

    void childrenSitAtTheirNumbersInsideTheirParent() {
        QWidget *box = view->WidgetOf(form->Box);
        QCOMPARE(box->parentWidget(), client.get());
        QCOMPARE(box->geometry(), QRect(10, 20, 200, 150));
        QWidget *label = view->WidgetOf(form->Inherits);
        QCOMPARE(label->parentWidget(), box);
        // Measured from the group box's own top-left corner, not from below its caption.
        QCOMPARE(label->mapTo(client.get(), QPoint(0, 0)), QPoint(18, 50));

        form->Styled.SetBounds(12, 70, 90, 20);
        form->Styled.Visible = false;
        view->Render();
        QCOMPARE(view->WidgetOf(form->Styled)->geometry(), QRect(12, 70, 90, 20));
        QVERIFY(view->WidgetOf(form->Styled)->isHidden());
    }

    void coloursAndFontsComeThroughTheParents() {
        auto *inherits = Widget<QLabel>(form->Inherits);
        auto *own = Widget<QLabel>(form->Styled);
        // ParentFont: the group box's font, colour included.
        QCOMPARE(inherits->font().family(), QString("Times New Roman"));
        QCOMPARE(inherits->font().pixelSize(), 13);
        QCOMPARE(inherits->palette().color(QPalette::WindowText), ToQColor(clMaroon));
        QVERIFY(!inherits->autoFillBackground());
        // Own font and own background.
        QVERIFY(own->font().bold());
        QCOMPARE(own->palette().color(QPalette::WindowText), ToQColor(clPurple));
        QVERIFY(own->autoFillBackground());
        QCOMPARE(own->palette().color(QPalette::Window), ToQColor(clGreen));
        QCOMPARE(client->palette().color(QPalette::Window), ToQColor(clTeal));

        // A change of the form's colours reaches everything that takes them from the form.
        form->Color = clRed;
        form->Box.Font.Color = clBlue;
        view->Render();
        QCOMPARE(client->palette().color(QPalette::Window), ToQColor(clRed));
        QCOMPARE(inherits->palette().color(QPalette::WindowText), ToQColor(clBlue));
        QCOMPARE(own->palette().color(QPalette::WindowText), ToQColor(clPurple));
    }

    void layoutFontsAreMetricCompatibleFaces_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("face");
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
    }
    void layoutFontsAreMetricCompatibleFaces() {
        // The layout's numbers were measured with these families; the view asks for them by name
        // and fontconfig must answer with faces of the same metrics.
        QFETCH(QString, family);
        QFETCH(QString, face);
        QFont font(family);
        font.setPixelSize(16);
        QCOMPARE(QFontInfo(font).family(), face);
    }

    void radioAndCheckShowOnlyWhatTheLogicSet() {
        auto *a = Widget<QRadioButton>(form->RadioA);
        auto *b = Widget<QRadioButton>(form->RadioB);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(form->RadioB.Checked());
        QVERIFY(b->isChecked());
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->isChecked());
        QVERIFY(!b->isChecked());
        // A click on the checked one leaves it checked, as in a group.
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->isChecked());

        // A check box whose handler refuses the change stays as the logic left it.
        auto *check = Widget<QCheckBox>(form->Check);
        form->Check.OnClick = [this](TObject *) {
            if (form->Check.Checked()) form->Check.SetChecked(false);
        };
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!form->Check.Checked());
        QVERIFY(!check->isChecked());
        form->Check.OnClick = nullptr;
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(check->isChecked());
    }

    void editReportsTypingAndShowsTextSetFromCode() {
        std::vector<std::string> changes;
        form->Edit.OnChange = [&](TObject *) { changes.push_back(form->Edit.Text()); };
        auto *edit = Widget<QLineEdit>(form->Edit);
        QTest::keyClicks(edit, "42");
        QCOMPARE(changes, (std::vector<std::string>{"4", "42"}));
        form->Edit.SetText("7");
        view->Render();
        QCOMPARE(edit->text(), QString("7"));
    }

    void controlTypesFindTheirViews() {
        auto *dial = Widget<QLabel>(form->Dial);
        QVERIFY(dial);
        form->Dial.Value = 5;
        view->Render();
        QCOMPARE(dial->text(), QString("5"));
        // Nobody registered this one: it still gets a placed widget.
        QWidget *gadget = view->WidgetOf(form->Gadget);
        QVERIFY(gadget);
        QCOMPARE(gadget->geometry(), QRect(260, 160, 30, 20));
        QCOMPARE(gadget->objectName(), QString("Gadget"));
    }

    // An empty picture that lets clicks through to what lies beneath is hidden until it has a card,
    // and again once the card goes; one that takes clicks shows even empty; the logic's Visible
    // hides either.
    void emptyPicturesThatClickThroughAreHidden_data() {
        QTest::addColumn<bool>("clickThrough");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("shownEmpty");
        QTest::addColumn<bool>("shownWithCard");
        QTest::newRow("click through") << true << true << false << true;
        QTest::newRow("takes clicks") << false << true << true << true;
        QTest::newRow("click through, not visible") << true << false << false << false;
        QTest::newRow("takes clicks, not visible") << false << false << false << false;
    }
    void emptyPicturesThatClickThroughAreHidden() {
        QFETCH(bool, clickThrough);
        QFETCH(bool, visible);
        QFETCH(bool, shownEmpty);
        QFETCH(bool, shownWithCard);
        TImage &image = clickThrough ? form->Slot : form->Frame;
        auto *widget = dynamic_cast<CardImage *>(view->WidgetOf(image));
        QVERIFY(widget);
        image.Visible = visible;
        view->Render();
        QCOMPARE(widget->isVisible(), shownEmpty);
        image.Restore("cards//a.bmp", false);
        view->Render();
        QCOMPARE(widget->isVisible(), shownWithCard);
        QCOMPARE(widget->PictureFile(), QString("cards//a.bmp"));
        // A card whose picture is missing is still a card: its plain face shows.
        image.Restore("cards//a.bmp", true);
        view->Render();
        QCOMPARE(widget->isVisible(), shownWithCard);
        image.Clear();
        view->Render();
        QCOMPARE(widget->isVisible(), shownEmpty);
        QCOMPARE(widget->testAttribute(Qt::WA_TransparentForMouseEvents), clickThrough);
    }

    // A window that makes a control's widget when the control is first shown has none for a hidden
    // control, but for one that holds others; once shown, the widget shows the control as it is.
    void hiddenControlsGetTheirWidgetsWhenFirstShown() {
        TTestForm late;
        late.Box.Visible = false;
        late.RadioB.Visible = false;
        QWidget lateClient;
        FormView lateView(late, *host, lateClient, FormView::TMaking::WhenShown);
        lateView.Render();
        QVERIFY(!lateView.WidgetOf(late.Slot));
        QVERIFY(!lateView.WidgetOf(late.RadioB));
        QVERIFY(lateView.WidgetOf(late.Box) && lateView.WidgetOf(late.Box)->isHidden());
        QVERIFY(lateView.WidgetOf(late.Inherits));
        QVERIFY(lateView.WidgetOf(late.Frame)); // takes clicks even empty: shown

        late.Slot.Restore("cards//a.bmp", false);
        late.RadioB.Caption = "B";
        late.RadioB.SetChecked(true);
        late.RadioB.Visible = true;
        lateView.Render();
        auto *slot = dynamic_cast<CardImage *>(lateView.WidgetOf(late.Slot));
        QVERIFY(slot);
        QCOMPARE(slot->PictureFile(), QString("cards//a.bmp"));
        QCOMPARE(slot->geometry(), QRect(10, 175, 20, 20));
        QVERIFY(!slot->isHidden());
        auto *radio = qobject_cast<QRadioButton *>(lateView.WidgetOf(late.RadioB));
        QVERIFY(radio);
        QCOMPARE(radio->text(), QString("B"));
        QVERIFY(radio->isChecked());

        // Made once: hidden again as the control goes, and the same widget shows the next card.
        late.Slot.Clear();
        lateView.Render();
        QCOMPARE(lateView.WidgetOf(late.Slot), slot);
        QVERIFY(slot->isHidden());
    }

    // Widgets made as their controls are first shown lie over and under the others, and take the
    // keyboard in turn, as they would had they all been made at the start.
    void widgetsMadeLateTakeTheirPlaces_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("in the form's order") << QList<int>{6, 0, 1, 2, 3, 4, 5, 7, 8};
        QTest::newRow("backwards") << QList<int>{8, 7, 5, 4, 3, 2, 1, 0, 6};
        QTest::newRow("scattered") << QList<int>{4, 8, 0, 7, 5, 6, 2, 3, 1};
    }
    void widgetsMadeLateTakeTheirPlaces() {
        QFETCH(QList<int>, order);
        TPlacesForm early, late;
        for (int which = 0; which < TPlacesForm::kShowable; ++which)
            early.ShowOne(which);
        // Clients that take the keyboard, as the table's does: Tab starts there.
        QWidget earlyClient, lateClient;
        earlyClient.setFocusPolicy(Qt::StrongFocus);
        lateClient.setFocusPolicy(Qt::StrongFocus);
        FormView earlyView(early, *host, earlyClient);
        earlyView.Render();
        FormView lateView(late, *host, lateClient, FormView::TMaking::WhenShown);
        lateView.Render();
        QCOMPARE(Stacking(lateClient), QStringList({"Under", "Button"}));
        for (int which : order) {
            late.ShowOne(which);
            lateView.Render();
        }
        QCOMPARE(Stacking(lateClient), Stacking(earlyClient));
        QCOMPARE(TabChain(lateClient), TabChain(earlyClient));
        QCOMPARE(TabChain(lateClient), QStringList({"First", "Button", "Last"}));
    }

    // The button draws as Qt's own tool button, enabled or not, whichever of two buttons that share
    // their colours is drawn first.
    void buttonsDrawAsToolButtons_data() {
        QTest::addColumn<bool>("firstEnabled");
        QTest::newRow("enabled first") << true;
        QTest::newRow("disabled first") << false;
    }
    void buttonsDrawAsToolButtons() {
        QFETCH(bool, firstEnabled);
        QWidget parent;
        // The caption's colour as the views set it: a disabled button keeps the style's grey.
        QPalette colours = parent.palette();
        colours.setColor(QPalette::Active, QPalette::ButtonText, ToQColor(clNavy));
        colours.setColor(QPalette::Inactive, QPalette::ButtonText, ToQColor(clNavy));
        for (bool enabled : {firstEnabled, !firstEnabled}) {
            FocusButton button(&parent);
            QToolButton plain(&parent);
            for (QToolButton *b : {static_cast<QToolButton *>(&button), &plain}) {
                b->setPalette(colours);
                b->setText("Add card");
                b->setIcon(ButtonGlyph("add"));
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setGeometry(0, 0, 81, 41);
                b->setEnabled(enabled);
            }
            QCOMPARE(button.grab().toImage(), plain.grab().toImage());
        }
    }

    // A card's picture is read when the card is first drawn or looked at, and once: a window that
    // is never painted reads none.
    void cardPictureIsReadWhenFirstWanted() {
        CardImage card(client.get());
        card.setGeometry(0, 0, 33, 49);
        int reads = 0;
        QPixmap face(33, 49);
        face.fill(Qt::red);
        card.SetPicture("cards//a.bmp", [&] { return ++reads, face; }, "A");
        QCOMPARE(reads, 0);
        const QImage drawn = card.grab().toImage();
        QCOMPARE(reads, 1);
        QCOMPARE(drawn.pixelColor(16, 24), QColor(Qt::red));
        QVERIFY(!card.ShowsPlainFace());
        card.grab();
        QCOMPARE(reads, 1);
        // Without a picture to read, the plain face.
        card.SetPicture("cards//a.bmp", nullptr, "A");
        QVERIFY(card.ShowsPlainFace());
        QCOMPARE(card.grab().toImage().pixelColor(4, 24), QColor(Qt::white));
    }

    // The application's style draws as Fusion does, the arrow of a menu bar whose menus do not fit
    // included, though its picture is read only when it is drawn.
    void theStyleDrawsAsFusion() {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
        QStyle *style = QApplication::style();
        QCOMPARE(style->standardPalette(), fusion->standardPalette());
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxQuestion})
            QCOMPARE(style->standardIcon(which).pixmap(16, 16).toImage(),
                     fusion->standardIcon(which).pixmap(16, 16).toImage());
        QMenuBar bar;
        bar.resize(60, 30);
        for (const char *title : {"Game", "Options", "Help", "Exit"})
            bar.addMenu(title);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *arrow = bar.findChild<QToolButton *>();
        QVERIFY(arrow && arrow->isVisible());
        QCOMPARE(arrow->icon().pixmap(16, 16).toImage(),
                 fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage());
    }

    void buttonShowsGlyphAboveItsCaption() {
        auto *ok = Widget<QToolButton>(form->Ok);
        QCOMPARE(ok->text(), QString("&OK"));
        QVERIFY(!ok->icon().isNull());
        QCOMPARE(ok->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        form->Ok.Glyph.clear();
        view->Render();
        QCOMPARE(ok->toolButtonStyle(), Qt::ToolButtonTextOnly);
    }

    // Shown modally through the host: FormShow before, FormClose after, whichever way it ends.
    void modalShowingRunsTheFormsEvents_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("closed by its button") << true;
        QTest::newRow("closed from the frame") << false;
    }
    void modalShowingRunsTheFormsEvents() {
        QFETCH(bool, byButton);
        int shownWhenOpen = -1, closedWhenOpen = -1;
        host->ModalShown = [&](QWidget &modal) {
            shownWhenOpen = form->Shown;
            closedWhenOpen = form->Closed;
            QCOMPARE(modal.size(), QSize(300, 200));
            QCOMPARE(modal.windowTitle(), QString("Test"));
            if (byButton)
                QTest::mouseClick(modal.findChild<QToolButton *>("Ok"), Qt::LeftButton);
            else
                modal.close();
        };
        host->ShowModal(*form);
        QCOMPARE(shownWhenOpen, 1);
        QCOMPARE(closedWhenOpen, 0);
        QCOMPARE(form->Closed, 1);
        QVERIFY(!host->DialogOf(*form)->isVisible());
    }

    void returnPressesTheDefaultButton() {
        host->ModalShown = [&](QWidget &modal) { QTest::keyClick(&modal, Qt::Key_Return); };
        host->ShowModal(*form);
        QVERIFY(form->CloseRequested);
        QCOMPARE(form->Closed, 1);
    }

    void errorsInHandlersReachTheErrorBox_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("text");
        QTest::newRow("std::exception") << true << "Cannot open file";
        QTest::newRow("anything else") << false << "";
    }
    void errorsInHandlersReachTheErrorBox() {
        QFETCH(bool, standard);
        QFETCH(QString, text);
        QString shown = "(none)";
        host->ModalShown = [&](QWidget &modal) {
            auto *box = qobject_cast<QMessageBox *>(&modal);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Critical);
            shown = box->text();
            box->close();
        };
        form->Ok.OnClick = [standard](TObject *) {
            if (standard) throw EFOpenError("Cannot open file");
            throw 7;
        };
        QTest::mouseClick(Widget<QToolButton>(form->Ok), Qt::LeftButton);
        QCOMPARE(shown, text);
        // The program goes on: the next click is handled again.
        int clicks = 0;
        form->Ok.OnClick = [&clicks](TObject *) { ++clicks; };
        QTest::mouseClick(Widget<QToolButton>(form->Ok), Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }
};

QTEST_MAIN(FormViewTest)
#include "FormViewTest.moc"
