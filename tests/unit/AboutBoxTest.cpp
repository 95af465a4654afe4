// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTableFixture.h"

namespace {

// Checks of the About box run while it is open: ShowAbout queues an action with the host and
// clicks the menu item, and the host hands the open window to the action. What the box sends out,
// such as links for the shell, is read from the host's records afterwards, and the help item is
// tested through the same records.
class AboutBoxTest : public FileTableTest {
  protected:
    // Help > About, with the action run inside the box.
    void ShowAbout(std::function<void(TAboutForm &)> action) {
        // Queued before the click, because the click opens the modal window and the action has to
        // be waiting by then. The lambda keeps its own copy of the action and works on About()
        // rather than on the plain TForm it is given.
        host.modalActions.push_back([this, action](TForm &) { action(About()); });
        form->N7.Click();
    }
};

TEST_F(AboutBoxTest, TextsFollowTheLanguageAtEachOpening) {
    ShowAbout([](TAboutForm &a) {
        EXPECT_EQ(a.Caption, "About program");
        EXPECT_EQ(a.Label3.Caption, "Version - 1.0");
        EXPECT_EQ(a.Label6.Caption, "Free software. No warranty.");
        EXPECT_EQ(a.Label9.Caption, "Contact us:");
        EXPECT_EQ(a.Label2.Caption, "Vornak BlackJack");
        EXPECT_EQ(a.BitBtn1.Caption, "OK");
        a.BitBtn1.Click();
        EXPECT_TRUE(a.CloseRequested);
    });
    // The last window recorded must be this one, so a click that opened something else cannot
    // pass.
    EXPECT_EQ(host.modalShown.back(), "AboutForm");
    form->Rus.Click();
    ShowAbout([](TAboutForm &a) {
        EXPECT_EQ(a.Caption, "О программе");
        EXPECT_EQ(a.Label3.Caption, "Версия - 1.0");
        EXPECT_EQ(a.Label6.Caption, "Бесплатная программа. Без гарантий.");
        EXPECT_EQ(a.Label9.Caption, "Контактная информация:");
        EXPECT_EQ(a.Label8.Caption, "http://vornak.test");
        EXPECT_EQ(a.Label7.Caption, "bj@vornak.test");
    });
}

// The colours are changed on the table before the box opens, so the box must take them from the
// table. Label2's font is checked apart from the form's, since a label may carry a colour of its
// own.
TEST_F(AboutBoxTest, TakesTheTableColours) {
    form->Color = clOlive;
    form->Font.Color = clWhite;
    ShowAbout([](TAboutForm &a) {
        EXPECT_EQ(a.Color, clOlive);
        EXPECT_EQ(a.Font.Color, clWhite);
        EXPECT_EQ(a.Label2.Font.Color, clWhite);
    });
}

TEST_F(AboutBoxTest, LinkColoursAtRestAndUnderTheMouse) {
    struct Case {
        TColor background, resting, hover;
    };
    // Links rest in blue and turn red, except where that would vanish: gray on a blue table,
    // yellow on a red one. The order matters: the last row follows the red table, so it also shows
    // that the hover colour goes back from yellow to red.
    const Case cases[] = {
        {clTeal, clBlue, clRed},
        {clBlue, clGray, clRed},
        {clRed, clBlue, clYellow},
        {clTeal, clBlue, clRed}, // blue again after the table left blue
    };
    for (const Case &c : cases) {
        form->Color = c.background;
        ShowAbout([&](TAboutForm &a) {
            for (TLabel *link : {&a.Label7, &a.Label8}) {
                SCOPED_TRACE(link->Name + " on " + std::to_string(c.background));
                EXPECT_EQ(link->Font.Color, c.resting);
                link->OnMouseEnter(link);
                EXPECT_EQ(link->Font.Color, c.hover);
                link->OnMouseLeave(link);
                EXPECT_EQ(link->Font.Color, c.resting);
                EXPECT_TRUE(link->Font.Underline);
                EXPECT_EQ(link->Cursor, TCursor::HandPoint);
            }
            // If the hover colour outlived the box, the next row's first check at rest would fail.
            a.Label7.OnMouseEnter(&a.Label7); // left hovered when the box closes
        });
    }
}

TEST_F(AboutBoxTest, LinksGoToTheShell) {
    ShowAbout([](TAboutForm &a) {
        a.Label7.OnClick(&a.Label7);
        a.Label8.OnClick(&a.Label8);
    });
    // The whole list is compared, so each click must open one address, in the order of the clicks.
    EXPECT_EQ(host.shellOpened,
              (std::vector<std::string>{"mailto:bj@vornak.test?subject=Question", "http://vornak.test"}));
}

TEST_F(AboutBoxTest, HelpOpensTheHelpPageThroughTheShell) {
    form->N5.Click();
    EXPECT_EQ(host.shellOpened, std::vector<std::string>{"help.html"});
    EXPECT_EQ(form->N5.ShortCut, "F1");
    EXPECT_TRUE(host.errors.empty());
}

// In Russian the page opens at its Russian part; with no browser to take it the user hears where
// the page is, in the table's language, and nothing is opened.
TEST_F(AboutBoxTest, HelpInTheTablesLanguageAndWithoutABrowser) {
    struct Case {
        bool russian, browser;
        const char *opened;  // what the desktop was handed, if anything
        const char *message; // a part of what the user is told, if anything
    };
    const Case cases[] = {
        {false, true, "help.html", nullptr},
        {true, true, "help.html#ru", nullptr},
        {false, false, nullptr, "The help is in the file \"/scripted/help.html\""},
        {true, false, nullptr, "Справка находится в файле \"/scripted/help.html\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.russian ? "Russian" : "English") + (c.browser ? "" : ", no browser"));
        // One host serves all the rows, so its records are emptied or a row would see what an
        // earlier one left.
        host.shellOpened.clear();
        host.messages.clear();
        host.shellWorks = c.browser;
        form->FLang = c.russian ? 0 : 1;
        form->N5.Click();
        // A null in the row stands for an empty list: nothing may be opened at all.
        EXPECT_EQ(host.shellOpened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        if (c.message) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_NE(host.messages[0].find(c.message), std::string::npos) << host.messages[0];
            // The Russian reader is sent to the Russian part of the page.
            EXPECT_EQ(host.messages[0].find("По-русски") != std::string::npos, c.russian) << host.messages[0];
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
        // A missing browser is told as an ordinary message and must not be recorded as an error.
        EXPECT_TRUE(host.errors.empty());
    }
}

} // namespace
