// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's wiring: real buttons, menu actions, shortcuts and the timer reach the form's
// handlers, and the widgets show what the handlers did.
#include "QtFixture.h"
#include "qt/OddsView.h"
#include "text/Texts.h"
#include "text/Texts.h"

#include <QChartView>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// Reads the label on the window and not the form's field, so a test sees what the user sees.
QString PromptText(QtTable &table) {
    return table.Widget<QLabel>("Prompt")->text();
}
// Column first, then row. The grid pads its texts with spaces in front, and the expected values
// have to carry the same padding.
QString Cell(QtTable &table, int col, int row) {
    return table.Widget<GridBox>("SG")->Cell(col, row);
}

// Menu items and controls whose captions the language switch rewrites.
QStringList CaptionedWidgets() {
    // The order is tied to the expected lists of languageMenuRewritesEveryCaption_data(): the
    // first name goes with the first text, "N1" with "G&ame", up to "Label13" with "True count -".
    // A name added here needs a text at the same place in both lists.
    return {"N1",     "N9",     "N2",        "N3",        "AddD",      "Add3",   "NewShuffle", "Next",
            "Split2", "Label5", "GroupBox3", "GroupBox1", "GroupBox4", "Label3", "Label13"};
}

} // namespace

// Each test gets a fresh table with a real window and works it by clicks, keys and menu actions.
// Answers to modal windows are lined up beforehand with Expect(), and cleanup() checks that they
// were used.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;

  private slots:
    // Runs once, before the first table is made.
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }

    // Clicks and key presses are meant for a window that is on the screen, so the test starts only
    // after the window system has shown it.
    void init() {
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
    }

    // Fails the test both for a modal window nobody expected and for an expected one that stayed
    // away. The table keeps these records, so it is let go only afterwards.
    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        QVERIFY2(table->AllAnswered(), "a modal window that was expected never opened");
        table.reset();
    }

    // The odds window and its chart are made when the user first opens it. Before that the shoe's
    // history is kept and valued all the same, and a key of the window's panel pressed at the table
    // does what it always did while the window was closed: nothing.
    void theOddsWindowIsMadeOnFirstUse() {
        // Odds stands for a window that may not exist yet: Made() is null until the first opening.
        // OddsForm and its history are there from the start.
        OddsWindow &odds = *table->App().Odds;
        TOddsForm &form = *table->App().OddsForm;
        // Counts the charts below windows without a parent. findChildren() searches the whole
        // tree, so a window that has a parent is reached through it and would be counted twice if
        // it were searched on its own too.
        const auto charts = [] {
            int found = 0;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (!window->parentWidget()) found += static_cast<int>(window->findChildren<QChartView *>().size());
            return found;
        };
        QVERIFY(!odds.Made());
        QCOMPARE(charts(), 0);

        table->Activate();
        // Alt+S belongs to the odds window's panel. Pressed at the table while that window is
        // unmade, it must leave the rule as it was.
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_S, Qt::AltModifier); // "Dealer hits &soft 17"
        // Lets waiting events run, so that a wrong effect of the key would show before the check.
        QTest::qWait(50);
        QVERIFY(!form.Rules().Game.HitSoft17);
        // Box 0 is the dealer. The four cards go to the dealer, twice to box 1 and to the dealer
        // again, which makes up one finished round.
        for (const auto &[box, picture] : {std::pair{0, "Image5"}, {1, "Image9"}, {1, "Image5"}, {0, "Image9"}}) {
            table->Activate();
            table->EnterCard(box, picture);
        }
        table->Activate();
        // Going on to the next deal adds one point to the history.
        QTest::mouseClick(table->Widget<QToolButton>("Next"), Qt::LeftButton);
        QCOMPARE(form.History().Points().size(), size_t(1));
        // The point is there at once but its value arrives later, so the check repeats for up to a
        // minute while events are handled.
        QTRY_VERIFY_WITH_TIMEOUT(form.History().Points()[0].Computed, 60000);
        // Valuing the point must not have created the window or a chart behind the user's back.
        QVERIFY(!odds.Made());
        QCOMPARE(charts(), 0);

        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        // The window object has to exist directly after the key press, while its showing may take
        // a few more events, hence the repeated check on the next line.
        QVERIFY(odds.Made());
        QTRY_VERIFY(odds.Made()->isVisible());
        QCOMPARE(charts(), 1);
    }

    void windowHasTheClientSizeAndTitleOfTheForm() {
        MainWindowView &window = table->Window();
        // The size is that of the client area alone; the menu bar adds its own height to the
        // window.
        QCOMPARE(window.Client().size(), QSize(760, 454));
        QCOMPARE(window.windowTitle(), QString("Vornak Black Jack"));
        QVERIFY(window.menuBar()->isVisible());
        // The client area lies wholly below the menu bar.
        QCOMPARE(window.Client().y(), window.menuBar()->geometry().bottom() + 1);
        // Equal limits make the window's size fixed, which is also why it has no button to
        // maximise it.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // Dealer's up card, then a card for box 3, both through the real Add buttons and the real
    // pictures of the picker.
    void cardsEnteredThroughTheAddButtons() {
        TMainForm &form = table->Form();
        // The answer is lined up before the click that opens the picker, since the lines right
        // after the click already count on a card having been chosen.
        table->Expect([&](QWidget &modal) {
            QCOMPARE(modal.objectName(), QString("AddForm1"));
            QCOMPARE(modal.windowTitle(), QString::fromUtf8(Say(TText::AddCardCaption, form.FLang)) + ": " +
                                              QString::fromUtf8(Say(TText::PickerDealer, form.FLang)));
            QCOMPARE(modal.size(), QSize(295, 389));
            // Each card shows its keys in its upper right corner, inside the picture.
            for (const auto &[name, keys] : {std::pair{"Image1", "A/1"}, {"Image2", "K"}, {"Image5", "T/0"},
                                             {"Image13", "2"}, {"Image14", "*/X"}}) {
                auto *image = modal.findChild<CardImage *>(name);
                QVERIFY2(image, name);
                QCOMPARE(image->Badge(), QString(keys));
                // The badge must lie wholly inside the picture, start in its top quarter and begin
                // to the right of its first third.
                const QRect badge = image->BadgeRect();
                QVERIFY2(image->rect().contains(badge), name);
                QVERIFY2(badge.top() < image->height() / 4 && badge.left() > image->width() / 3, name);
            }
            // The letters are part of the picture: a click on them picks the card.
            auto *king = modal.findChild<CardImage *>("Image2");
            QTest::mouseClick(king, Qt::LeftButton, {}, king->BadgeRect().center());
        });
        QTest::mouseClick(table->Widget<QToolButton>("AddD"), Qt::LeftButton);
        QVERIFY(table->AllAnswered());
        // The picker closes by itself once a card is taken.
        QVERIFY(!table->App().Host.DialogOf(*form.AddForm1)->isVisible());

        auto *dealerCard = table->Widget<CardImage>("ImageD1");
        QCOMPARE(dealerCard->PictureFile(), QString("cards//k.bmp"));
        QVERIFY(!dealerCard->Picture().isNull());
        QVERIFY(!dealerCard->ShowsPlainFace());
        // Column 1 holds the cards left in the shoe and column 2 those that have come out. One
        // king takes the row of ten-valued cards from 96 to 95, as with six decks of 16 such cards
        // each.
        QCOMPARE(Cell(*table, 1, 2), QString("   95"));
        QCOMPARE(Cell(*table, 2, 2), QString("   1"));
        // A ten-valued card counts -1. The five entered further down counts +1 and brings the main
        // count back to 0.
        QCOMPARE(table->Widget<QLabel>("MainS")->text(), QString("-1"));
        QCOMPARE(PromptText(*table), QString::fromUtf8(Say(TText::AddBoxCards, form.FLang)));
        // The up card turns the table round: the dealer's button closes, and those of the five
        // boxes open together with their menu items.
        QVERIFY(!table->Widget<QToolButton>("AddD")->isEnabled());
        for (int b = 1; b <= 5; ++b) {
            QVERIFY(table->Widget<QToolButton>(qPrintable(QString("Add%1").arg(b)))->isEnabled());
            QVERIFY(table->Action(*form.FAddItems[b])->isEnabled());
        }
        QVERIFY(table->Action(form.Edit1)->isEnabled());

        // A first card in any box, here the third, is enough to change the prompt and open the
        // dealer's button again.
        table->EnterCard(3, "Image10"); // five
        auto *boxCard = table->Widget<CardImage>("Image311");
        QCOMPARE(boxCard->PictureFile(), QString("cards//5.bmp"));
        QVERIFY(!boxCard->Picture().isNull());
        // The five has a row of its own, which goes from 24 to 23: four in each of six decks.
        QCOMPARE(Cell(*table, 1, 7), QString("   23"));
        QCOMPARE(Cell(*table, 2, 7), QString("   1"));
        QCOMPARE(table->Widget<QLabel>("MainS")->text(), QString("0"));
        QCOMPARE(PromptText(*table), QString::fromUtf8(Say(TText::AddDealerCards, form.FLang)));
        QVERIFY(table->Widget<QToolButton>("AddD")->isEnabled());
        // The card went to box 3 alone; the first slot of box 1 stays empty.
        QVERIFY(table->PictureOf("Image111").isEmpty());
    }

    // Closing the window without a choice must leave no trace: slot, counter, prompt and button
    // are all as they were before the click.
    void pickerClosedFromItsFrameEntersNothing() {
        const QString prompt = PromptText(*table);
        table->Expect([](QWidget &modal) { modal.close(); });
        QTest::mouseClick(table->Widget<QToolButton>("AddD"), Qt::LeftButton);
        QVERIFY(table->AllAnswered());
        QVERIFY(table->PictureOf("ImageD1").isEmpty());
        QCOMPARE(Cell(*table, 2, 1), QString("   0"));
        QCOMPARE(PromptText(*table), prompt);
        QVERIFY(table->Widget<QToolButton>("AddD")->isEnabled());
    }

    void refusedRankKeepsThePickerOpen() {
        TMainForm &form = table->Form();
        // The stock of each ten-valued rank is kept apart from the common row in the grid, so the
        // kings can run out while queens are left.
        form.FTenRanks[1] = 0; // no king left
        QString refusal;
        // Two modal windows are nested here. The click on the king opens the message box while
        // this handler is still running, and the second handler answers it; hence the picker is
        // expected first and the box after it.
        table->Expect([&](QWidget &picker) {
            QtTable::ClickPicture(picker, "Image2");
            // Checked after the refusal has been answered: the picker has to stay open for another
            // choice.
            QVERIFY(picker.isVisible());
            QtTable::ClickPicture(picker, "Image3"); // the queen is still there
        });
        table->Expect([&](QWidget &box) {
            refusal = qobject_cast<QMessageBox *>(&box)->text();
            QtTable::Press(box, QMessageBox::Ok);
        });
        QTest::mouseClick(table->Widget<QToolButton>("AddD"), Qt::LeftButton);
        QCOMPARE(refusal, QString::fromUtf8(Say(TText::NoKings, form.FLang)));
        // The queen chosen second is the one that lands in the dealer's slot.
        QCOMPARE(table->Widget<CardImage>("ImageD1")->PictureFile(), QString("cards//q.bmp"));
    }

    // Each row is one key press in the picker and the picture it should put in the dealer's slot.
    void keysChooseLikeClicks_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text"); // what the keyboard layout makes of the key
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("jokers");
        QTest::addColumn<QString>("picture"); // empty: nothing chosen, the picker stays open
        QTest::newRow("A") << int(Qt::Key_A) << "a" << false << false << "cards//a.bmp";
        QTest::newRow("1") << int(Qt::Key_1) << "1" << false << false << "cards//a.bmp";
        QTest::newRow("K") << int(Qt::Key_K) << "k" << false << false << "cards//k.bmp";
        QTest::newRow("Q") << int(Qt::Key_Q) << "q" << false << false << "cards//q.bmp";
        QTest::newRow("J") << int(Qt::Key_J) << "j" << false << false << "cards//j.bmp";
        QTest::newRow("T") << int(Qt::Key_T) << "t" << false << false << "cards//10.bmp";
        QTest::newRow("0") << int(Qt::Key_0) << "0" << false << false << "cards//10.bmp";
        QTest::newRow("2") << int(Qt::Key_2) << "2" << false << false << "cards//2.bmp";
        QTest::newRow("9") << int(Qt::Key_9) << "9" << false << false << "cards//9.bmp";
        QTest::newRow("keypad 1") << int(Qt::Key_1) << "1" << true << false << "cards//a.bmp";
        QTest::newRow("keypad 7") << int(Qt::Key_7) << "7" << true << false << "cards//7.bmp";
        QTest::newRow("keypad 0") << int(Qt::Key_0) << "0" << true << false << "cards//10.bmp";
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << "*" << true << true << "cards//joker.bmp";
        // The Russian layout gives Cyrillic letters on the same keys: К is on the R key, Л on K.
        QTest::newRow("Russian K key") << 0x41B << QString::fromUtf8("л") << false << false << "cards//k.bmp";
        // 0x415 is the letter Е, which sits on the Latin T key, so it means a ten.
        QTest::newRow("Russian T key") << 0x415 << QString::fromUtf8("е") << false << false << "cards//10.bmp";
        // К looks like the Latin K but sits on the R key. The place on the keyboard decides, so
        // nothing is chosen.
        QTest::newRow("Russian R key") << 0x41A << QString::fromUtf8("к") << false << false << "";
        QTest::newRow("* with jokers") << int(Qt::Key_Asterisk) << "*" << false << true << "cards//joker.bmp";
        QTest::newRow("X with jokers") << int(Qt::Key_X) << "x" << false << true << "cards//joker.bmp";
        // Without jokers in the game the joker's keys do nothing, and the picker waits on.
        QTest::newRow("X without jokers") << int(Qt::Key_X) << "x" << false << false << "";
        // The empty text tells the test function to hold Ctrl; a digit pressed with it is not a
        // choice.
        QTest::newRow("5 with Ctrl") << int(Qt::Key_5) << "" << false << false << "";
    }
    void keysChooseLikeClicks() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, keypad);
        QFETCH(bool, jokers);
        QFETCH(QString, picture);
        table->Form().FJoker = jokers;
        // The keypad flag is looked at first; otherwise a row without text means Ctrl, and one
        // with text a plain key.
        const Qt::KeyboardModifiers mods = keypad ? Qt::KeypadModifier
                                           : text.isEmpty() ? Qt::ControlModifier
                                                            : Qt::NoModifier;
        table->Expect([&](QWidget &picker) {
            // The text is sent along with the key code, because for the Cyrillic rows it has to be
            // the letter that layout would produce.
            QTest::sendKeyEvent(QTest::Click, &picker, Qt::Key(key), text, mods);
            // The picker should be open exactly when the row expects no picture.
            QCOMPARE(picker.isVisible(), picture.isEmpty());
            // Nothing was chosen, so the picker has to be closed here for the click that opened it
            // to come to an end.
            if (picker.isVisible()) picker.close();
        });
        QTest::mouseClick(table->Widget<QToolButton>("AddD"), Qt::LeftButton);
        // Serves both kinds of row: an empty name in the row matches an empty slot on the table.
        QCOMPARE(table->PictureOf("ImageD1"), picture);
    }

    // The same path as with the Add buttons, but through the menu: the dealer's item opens the
    // picker first, and its card swaps which items are enabled.
    void menuItemsReachTheirHandlers() {
        TMainForm &form = table->Form();
        // Box items are closed until the dealer has his card.
        QVERIFY(!table->Action(form.N110)->isEnabled());
        table->Expect([](QWidget &picker) { QtTable::ClickPicture(picker, "Image1"); });
        table->Action(form.N18)->trigger(); // Game > Add card > Dealer
        QCOMPARE(table->Widget<CardImage>("ImageD1")->PictureFile(), QString("cards//a.bmp"));
        QVERIFY(table->Action(form.N110)->isEnabled());
        QVERIFY(!table->Action(form.N18)->isEnabled());

        // The card goes to the first slot of box 5, which shows that the item carries its own box
        // number.
        table->Expect([](QWidget &picker) { QtTable::ClickPicture(picker, "Image6"); });
        table->Action(form.N51)->trigger(); // Game > Add card > 5th box
        QCOMPARE(table->Widget<CardImage>("Image511")->PictureFile(), QString("cards//9.bmp"));
    }

    // The texts keep their "&" marks, since menu items and buttons hold the mark as part of their
    // text.
    void languageMenuRewritesEveryCaption_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected"); // texts of CaptionedWidgets(), in order
        QTest::newRow("Русский") << "Rus" << QStringList{"&Игра",        "Нас&тройки",     "&Помощь",
                                                         "Вы&ход",       "Добавить карту", "Добавить карту",
                                                         "Нов&ая игра",  "След&ующая",     "Split",
                                                         "Дилер",        "Подсказки",      "Колода",
                                                         "Счетчик карт", "Общий счет -",   "Реальный счет -"};
        QTest::newRow("English") << "Eng"
                                 << QStringList{"G&ame",    "Optio&ns",     "&Help",       "E&xit",
                                                "Add card", "Add card",     "New &game",   "N&ext deal",
                                                "Split",    "Dealer",       "Prompt",      "Shoe",
                                                "Counter",  "Main count -", "True count -"};
    }
    void languageMenuRewritesEveryCaption() {
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        TMainForm &form = table->Form();
        // Start from the other language, so every caption has to change.
        (item == "Rus" ? table->Action(form.Eng) : table->Action(form.Rus))->trigger();
        // The language under test is chosen last, so what the window shows afterwards comes from
        // this switch and not from the language it started in.
        TMenuItem &chosen = item == "Rus" ? form.Rus : form.Eng;
        table->Action(chosen)->trigger();

        const QStringList names = CaptionedWidgets();
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names[i];
            QString shown;
            // The names belong to different kinds of object, so each kind is tried in turn until
            // one is found. Menu actions come first because they are not widgets.
            if (auto *action = table->Window().findChild<QAction *>(name))
                shown = action->text();
            else if (auto *button = table->Widget<QToolButton>(qPrintable(name)))
                shown = button->text();
            else if (auto *label = table->Widget<QLabel>(qPrintable(name)))
                shown = label->text();
            else if (auto *box = table->Widget<QGroupBox>(qPrintable(name)))
                shown = box->title();
            QCOMPARE(shown, expected[i]);
        }
        const bool russian = item == "Rus";
        // The headings of the grid are drawn in its cells and not by a control of their own, so
        // they are checked apart, with their padding.
        QCOMPARE(Cell(*table, 1, 0), russian ? QString("Колода") : QString(" Shoe"));
        QCOMPARE(Cell(*table, 2, 0), russian ? QString(" Вышло") : QString(" Exit"));
        // The language items are translated too: the Russian one reads "Russian" while the table
        // speaks English.
        QCOMPARE(table->Action(form.Rus)->text(), russian ? QString("Русский") : QString("Russian"));
        // Exactly one of the two language items carries the check mark.
        QCOMPARE(table->Action(form.Rus)->isChecked(), russian);
        QCOMPARE(table->Action(form.Eng)->isChecked(), !russian);

        // And nothing anywhere on the window or in its menus lags behind its control.
        for (TControl *control : form.Controls) {
            QWidget *widget = table->Window().View().WidgetOf(*control);
            const QString caption = QString::fromStdString(control->Caption);
            if (auto *button = qobject_cast<QToolButton *>(widget)) QCOMPARE(button->text(), caption);
            // A label shows its caption without the access marks, while buttons and group boxes
            // keep theirs.
            if (auto *label = qobject_cast<QLabel *>(widget))
                QCOMPARE(label->text(), WithoutAccessMarks(control->Caption));
            if (auto *box = qobject_cast<QGroupBox *>(widget)) QCOMPARE(box->title(), caption);
        }
        // Starts with the top level of the menu; the loop appends the children of each item it
        // visits and so reaches every depth.
        std::vector<TMenuItem *> items(form.Menu.begin(), form.Menu.end());
        // The list grows while it is walked. An index stays good when the vector moves its
        // storage, where an iterator would not.
        for (size_t i = 0; i < items.size(); ++i) {
            items.insert(items.end(), items[i]->Items.begin(), items[i]->Items.end());
            if (!items[i]->IsSeparator())
                QCOMPARE(table->Action(*items[i])->text(), QString::fromStdString(items[i]->Caption));
        }
    }

    void newGameShortcutAsksThroughTheHost() {
        // A card on the table gives the question something to lose, so the two answers can be told
        // apart.
        table->EnterCard(0, "Image7"); // eight
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Builds the handler for one answer. The button is copied into it because the handler runs
        // after this function has returned; the variables outside are filled by reference for the
        // checks below.
        auto answer = [&](QMessageBox::StandardButton button) {
            return [&, button](QWidget &modal) {
                auto *box = qobject_cast<QMessageBox *>(&modal);
                QVERIFY(box);
                text = box->text();
                title = box->windowTitle();
                icon = box->icon();
                // Both buttons must be there, whichever one this run presses.
                QVERIFY(box->button(QMessageBox::Yes) && box->button(QMessageBox::No));
                QtTable::Press(modal, button);
            };
        };
        table->Expect(answer(QMessageBox::No));
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F2);
        QVERIFY(table->AllAnswered());
        QCOMPARE(text, QString::fromUtf8(Say(TText::AskResetCounts, table->Form().FLang)));
        QCOMPARE(title, QString("New Shuffle"));
        QCOMPARE(icon, QMessageBox::Question);
        // After "No" the eight still lies in the dealer's slot.
        QCOMPARE(table->Widget<CardImage>("ImageD1")->PictureFile(), QString("cards//8.bmp"));

        table->Expect(answer(QMessageBox::Yes));
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F2);
        QVERIFY(table->AllAnswered());
        QVERIFY(table->Widget<CardImage>("ImageD1")->PictureFile().isEmpty());
        // This is the row of the eight: after "Yes" its count of cards out is back to 0, and the
        // prompt asks for an up card again.
        QCOMPARE(Cell(*table, 2, 4), QString("   0"));
        QCOMPARE(PromptText(*table), QString::fromUtf8(Say(TText::AddUpCard, table->Form().FLang)));
    }

    // The expected words come in the order in which the two windows show them: Yes and No from the
    // message box, then Cancel from the file dialog.
    void qtWordsFollowTheLanguage_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected"); // Yes, No, the file dialog's Cancel
        QTest::newRow("Русский") << "Rus" << QStringList{"&Да", "&Нет", "Отмена"};
        QTest::newRow("English") << "Eng" << QStringList{"&Yes", "&No", "Cancel"};
    }
    // The standard buttons and the file dialogs are Qt's, in Qt's own translation of the language
    // chosen on the table at that moment; Options > Load shows both, and warns.
    void qtWordsFollowTheLanguage() {
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        TMainForm &form = table->Form();
        (item == "Rus" ? table->Action(form.Eng) : table->Action(form.Rus))->trigger();
        // Switching away first and back means that Qt's own words have to be changed during the
        // test and not merely be right from the start.
        table->Action(item == "Rus" ? form.Rus : form.Eng)->trigger();

        QStringList shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        table->Expect([&](QWidget &modal) {
            auto *box = qobject_cast<QMessageBox *>(&modal);
            QVERIFY(box);
            icon = box->icon();
            shown << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
            // Yes is what leads on to the file dialog, which the second handler waits for.
            QtTable::Press(modal, QMessageBox::Yes);
        });
        table->Expect([&](QWidget &modal) {
            auto *dialog = qobject_cast<QFileDialog *>(&modal);
            QVERIFY(dialog);
            // The button can be found this way because the dialog is made of Qt's own widgets; a
            // dialog of the desktop would have none to search.
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Cancel));
            shown << buttons->button(QDialogButtonBox::Cancel)->text();
            // Turned down, so no file is loaded and the table keeps its options.
            dialog->reject();
        });
        table->Action(form.N16)->trigger(); // Options > Load
        QVERIFY(table->AllAnswered());
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(shown, expected);
    }

    void missingPictureShowsTheErrorBoxAndAPlainFace() {
        // A cards folder without the king.
        QTemporaryDir cards;
        QVERIFY(QDir(cards.path()).mkdir("cards"));
        // Read before the variable is pointed at the new folder, since it tells where the good
        // pictures are.
        const QString source = qEnvironmentVariable("VBJ_CARDS_DIR") + "/cards/";
        for (const QString &name : QDir(source).entryList({"*.bmp"}))
            if (name != "k.bmp") QVERIFY(QFile::copy(source + name, cards.path() + "/cards/" + name));
        const QByteArray saved = qgetenv("VBJ_CARDS_DIR");
        qputenv("VBJ_CARDS_DIR", cards.path().toLocal8Bit());
        // Pictures already read are kept in memory and would hide the missing file, so they are
        // dropped first.
        table->App().Host.Pictures().Clear();

        QStringList errors;
        // One handler for both error boxes; it gathers their texts for the checks at the end.
        auto error = [&](QWidget &modal) {
            auto *box = qobject_cast<QMessageBox *>(&modal);
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), QString("Vornak Black Jack"));
            errors << box->text();
            QtTable::Press(modal, QMessageBox::Ok);
        };
        table->Expect(error); // the picker reads its pictures as it opens
        table->Expect([](QWidget &picker) {
            auto *king = picker.findChild<CardImage *>("Image2");
            // The king can still be picked: a plain face with its rank takes the picture's place,
            // and the queen beside it is not affected.
            QVERIFY(king->ShowsPlainFace());
            QCOMPARE(king->PlainRank(), QString("K"));
            QVERIFY(!picker.findChild<CardImage *>("Image3")->ShowsPlainFace());
            QtTable::ClickPicture(picker, "Image2");
        });
        table->Expect(error); // the table reads the king's picture for the dealer's slot
        QTest::mouseClick(table->Widget<QToolButton>("AddD"), Qt::LeftButton);
        // Put back before the checks below, because a failing one returns at once and would leave
        // later tests without a king.
        qputenv("VBJ_CARDS_DIR", saved);

        // One box from the picker and one from the table: the failed read is reported in each
        // place that asks for the picture.
        QCOMPARE(errors.size(), 2);
        for (const QString &text : errors)
            QVERIFY2(text.contains("cards//k.bmp"), qPrintable(text));
        auto *slot = table->Widget<CardImage>("ImageD1");
        QVERIFY(slot->ShowsPlainFace());
        QCOMPARE(slot->PlainRank(), QString("K"));
        // The plain face really is drawn: most of the slot is white card, not table.
        const QImage shot = slot->grab().toImage();
        int white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                white += shot.pixelColor(x, y) == Qt::white;
        QVERIFY2(white > shot.width() * shot.height() / 2, qPrintable(QString::number(white)));
        // The card is counted although its picture is missing.
        QCOMPARE(Cell(*table, 2, 2), QString("   1"));
    }

    void timerFollowsTheFormAndFlashesThePrompt() {
        MainWindowView &window = table->Window();
        TMainForm &form = table->Form();
        // The first prompt's flash runs out by itself and leaves the prompt in the table's colour.
        QTRY_VERIFY_WITH_TIMEOUT(!window.Timer().isActive(), 5000);
        QVERIFY(!form.Timer.Enabled);
        auto promptColor = [&] {
            return table->Widget<QLabel>("Prompt")->palette().color(QPalette::WindowText);
        };
        QCOMPARE(promptColor(), ToQColor(form.Font.Color));

        table->EnterCard(0, "Image8"); // a new prompt starts a new flash, in red
        QVERIFY(window.Timer().isActive());
        // The window takes the interval from the form and has none of its own.
        QCOMPARE(window.Timer().interval(), form.Timer.Interval);
        QCOMPARE(promptColor(), ToQColor(clRed));
        // The flash has to leave red within a second, and after its last change the timer stops by
        // itself once more.
        QTRY_VERIFY_WITH_TIMEOUT(promptColor() != ToQColor(clRed), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.Timer().isActive(), 5000);
    }

    // Exit is found in two places of the menu, and both have to close the window in the same way.
    void exitClosesTheWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("top-level Exit") << "N3";
        QTest::newRow("Game > Exit") << "N22";
    }
    void exitClosesTheWindow() {
        QFETCH(QString, item);
        MainWindowView &window = table->Window();
        window.findChild<QAction *>(item)->trigger();
        // The form has asked to be closed and the window has followed; a timer still running would
        // call into a form that is done.
        QVERIFY(table->Form().CloseRequested);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.Timer().isActive());
        // Closing saved the options once; a second close of the same window saves nothing.
        QFile options(QDir::current().filePath("option.vnk"));
        QVERIFY(options.exists());
        // The file written by the first close is deleted, so if it were there again after the
        // second close, the options would have been saved twice.
        QVERIFY(options.remove());
        window.close();
        QVERIFY(!options.exists());
    }
};

// Makes the application object before initTestCase() runs. The moc include must stay after the
// class, whose slots it describes.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
