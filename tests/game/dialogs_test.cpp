// The dialog, the centred message and the screen fade.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/game.h"
#include "game_fixture.h"
#include "platform/headless.h"

namespace {

using headless::KitCall;

class Dialogs : public GameTest {
protected:
    // The kit calls of one drawDialog (or drawFade) alone; a frame of the
    // dialog is its animation (in the update) and then its drawing.
    std::vector<KitCall> callsOf(const std::function<void()>& draw) {
        headless::clearCalls();
        headless::recordCalls(true);
        draw();
        headless::recordCalls(false);
        return headless::calls();
    }
    const std::function<void()> drawDialog = [this] { game->drawDialog(); };
    const std::function<void()> dialogFrame = [this] {
        game->animateDialog();
        game->drawDialog();
    };
    const std::function<void()> drawFade = [this] { game->drawFade(); };

    // A piece is known by the top-left corner of its region in the picture, the first two
    // arguments. The picture's name is not compared.
    static int countPiece(const std::vector<KitCall>& calls, double x1, double y1) {
        int n = 0;
        for (const KitCall& c : calls) {
            if (c.op == "DrawRegionTransformed" && c.args[0] == x1 && c.args[1] == y1) ++n;
        }
        return n;
    }
};

TEST_F(Dialogs, NullTextDrawsNothing) {
    game->openDialog(nullptr, DialogKind::Question);
    game->frameTime = 16;
    EXPECT_TRUE(callsOf(dialogFrame).empty());
    EXPECT_EQ(game->dialogZoom, 0.0f);  // and does not move
}

TEST_F(Dialogs, GrowsToOnePointThreeThenSettlesWithButtonsOnlyWhenSteady) {
    game->selection = 7;
    game->openDialog("Do you want to quit game ?", DialogKind::Question);
    EXPECT_EQ(game->savedSelection, 7);
    EXPECT_EQ(game->selection, 0);
    game->frameTime = 10;
    int updates = 0;
    float highest = 0;
    while (game->dialogPhase != 2 && updates < 100) {
        const std::vector<KitCall> calls = callsOf(dialogFrame);
        ++updates;
        if (game->dialogPhase != 2) {
            EXPECT_EQ(countPiece(calls, 269, 819), 0);  // no buttons yet
            EXPECT_EQ(countPiece(calls, 361, 44), 1);   // the pointer always
        }
        if (game->dialogZoom > highest) highest = game->dialogZoom;
    }
    EXPECT_FLOAT_EQ(highest, 1.3f);
    EXPECT_EQ(game->dialogZoom, 1.0f);
    // About 217 game ms growing and 50 settling, in updates of 10.
    EXPECT_GE(updates, 27);
    EXPECT_LE(updates, 28);
    const std::vector<KitCall> steady = callsOf(drawDialog);
    EXPECT_EQ(countPiece(steady, 269, 819), 1);  // left button
    EXPECT_EQ(countPiece(steady, 269, 793), 1);  // right button
    EXPECT_EQ(countPiece(steady, 269, 845), 0);
    // The veil at 0.75 of the box's alpha.
    ASSERT_EQ(steady.front().op, "FillBox");
    EXPECT_NEAR(steady.front().args[7], 0.75, 1e-6);
}

TEST_F(Dialogs, NoticeHasOneButton) {
    game->openDialog("Not enough coins", DialogKind::Notice);
    // Setting phase and zoom by hand skips the growing, which would hide the button.
    game->dialogPhase = 2;
    game->dialogZoom = 1.0f;
    const std::vector<KitCall> calls = callsOf(drawDialog);
    EXPECT_EQ(countPiece(calls, 269, 845), 1);
    EXPECT_EQ(countPiece(calls, 269, 819), 0);
}

TEST_F(Dialogs, MessageCountsDownAndClears) {
    game->message = "1 Up Life";
    game->messageTimer = 1100;
    game->frameTime = 600;
    game->updateMessage();
    EXPECT_FLOAT_EQ(game->messageTimer, 500.0f);
    EXPECT_STREQ(game->message, "1 Up Life");
    // 500 less 600 would be negative: the timer stops at 0 and the message pointer is cleared with
    // it.
    game->updateMessage();
    EXPECT_EQ(game->messageTimer, 0.0f);
    EXPECT_EQ(game->message, nullptr);
}

TEST_F(Dialogs, WhileGrowingTheVeilBoxAndPointerFollowTheZoomAndTheTextWaits) {
    addFont();
    game->openDialog("Do you want to quit game ?", DialogKind::Question);
    game->pointerX = 442.7f;
    game->pointerY = 414.2f;
    game->frameTime = 100;  // zoom 0.6 in the first frame
    const std::vector<KitCall> calls = callsOf(dialogFrame);
    ASSERT_EQ(calls.size(), 3u);  // veil, box, pointer: no text, no buttons
    EXPECT_EQ(calls[0].op, "FillBox");
    EXPECT_NEAR(calls[0].args[7], 0.75 * 0.6, 1e-6);
    EXPECT_EQ(calls[1].args[0], 0);
    EXPECT_EQ(calls[1].args[1], 793);
    EXPECT_EQ(calls[1].args[4], 378);
    EXPECT_EQ(calls[1].args[5], 310);
    EXPECT_NEAR(calls[1].args[7], 0.6, 1e-6);
    EXPECT_NEAR(calls[1].args[8], 0.6, 1e-6);
    EXPECT_EQ(calls[2].args[0], 361);
    EXPECT_EQ(calls[2].args[4], 442);
    EXPECT_EQ(calls[2].args[5], 414);
    EXPECT_NEAR(calls[2].args[8], 0.6, 1e-6);

    // Steady: the text centred at y 360 at full alpha, then the buttons.
    game->dialogPhase = 2;
    game->dialogZoom = 1.0f;
    int glyphs = 0;
    for (const KitCall& c : callsOf(drawDialog)) {
        if (c.picture != "fonte.png") continue;
        if (glyphs++ == 0) {
            EXPECT_EQ(c.args[4], 422);
        }
        EXPECT_EQ(c.args[5], 360);
        EXPECT_EQ(c.args[8], 1.0);
    }
    EXPECT_EQ(glyphs, 20);  // 26 characters, 6 of them spaces

    // The buttons where they stand, after the text, at the box's zoom.
    struct Button {
        DialogKind kind;
        double y1, dx;
    };
    const Button buttons[] = {
        {DialogKind::Question, 819, 395}, {DialogKind::Question, 793, 518}, {DialogKind::Notice, 845, 458}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.y1);
        game->dialogKind = b.kind;
        const std::vector<KitCall> calls = callsOf(drawDialog);
        int found = 0;
        for (const KitCall& c : calls) {
            if (c.picture != "sprites.png" || c.args[0] != 269 || c.args[1] != b.y1) continue;
            ++found;
            EXPECT_EQ((std::vector<double>(c.args.begin() + 2, c.args.begin() + 9)),
                      (std::vector<double>{379, b.y1 + 25, b.dx, 415, 0, 1, 1}));
        }
        EXPECT_EQ(found, 1);
    }
}

struct MessageCase {
    float timer;
    double alpha;
};

TEST_F(Dialogs, MessageBoxAndTextFadeOverTheLastSecond) {
    addFont();
    // The alpha is the timer over 1000, held at 1. The values 1000.5 and 1000 stand on either side
    // of where the fade begins.
    const MessageCase cases[] = {{1100, 1.0}, {1000.5f, 1.0}, {1000, 1.0}, {500, 0.5}, {100, 0.1}};
    game->message = "1 Up Life";
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.timer);
        game->messageTimer = c.timer;
        const std::vector<KitCall> calls = callsOf([this] { game->drawMessage(); });
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ((std::vector<double>(calls[0].args.begin(), calls[0].args.begin() + 8)),
                  (std::vector<double>{0, 793, 267, 941, 378, 310, 0, 1}));
        EXPECT_NEAR(calls[0].args[8], c.alpha, 1e-6);
        // Call 0 is the box; all after it must be glyphs with the same alpha.
        for (size_t i = 1; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].picture, "fonte.png");
            EXPECT_EQ(calls[i].args[5], 384);
            EXPECT_NEAR(calls[i].args[8], c.alpha, 1e-6);
        }
    }
    game->message = nullptr;
    EXPECT_TRUE(callsOf([this] { game->drawMessage(); }).empty());
}

TEST_F(Dialogs, APercentSignInAMessageOrDialogIsText) {
    addFont();
    // Drawn as a format, "%d" would print a number; as text it is one 'd'
    // after a 6-px gap.
    game->message = "%d";
    game->messageTimer = 1100;
    std::vector<KitCall> glyphs;
    for (const KitCall& c : callsOf([this] { game->drawMessage(); })) {
        if (c.picture == "fonte.png") glyphs.push_back(c);
    }
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].args[0], 1 + 377);  // the 'd' cell
    // The text is 13 px wide, so it starts at 1011 / 2 = 505 in whole numbers, and the gap puts
    // the 'd' at 511.
    EXPECT_EQ(glyphs[0].args[4], (1024 - 13) / 2 + 6);

    game->openDialog("%s%s", DialogKind::Notice);
    game->dialogPhase = 2;
    game->dialogZoom = 1.0f;
    glyphs.clear();
    for (const KitCall& c : callsOf(drawDialog)) {
        if (c.picture == "fonte.png") glyphs.push_back(c);
    }
    EXPECT_EQ(glyphs.size(), 2u);  // the two 's'
}

TEST_F(Dialogs, SecondFadeOutOnlyRestartsAFadeFromBlack) {
    game->startFadeOut();
    game->fadeTimer = 120;
    game->startFadeOut();
    // A fade out already running keeps its remaining time.
    EXPECT_EQ(game->fadeTimer, 120.0f);
    game->fadePhase = FadePhase::Done;
    game->startFadeOut();
    EXPECT_EQ(game->fadePhase, FadePhase::Done);
    game->startFadeIn();
    game->fadeTimer = 100;
    game->startFadeOut();
    EXPECT_TRUE(game->fadeOut);
    // Turning back from a fade in with 100 left starts the whole 300 again.
    EXPECT_EQ(game->fadeTimer, 300.0f);
}

TEST_F(Dialogs, FadeVeil) {
    game->startFadeOut();
    game->fadeTimer = 150;
    std::vector<KitCall> calls = callsOf(drawFade);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{0, 0, 1024, 768, 0, 0, 0, 0.5}));

    // A fade back from black starts fully opaque...
    game->startFadeIn();
    calls = callsOf(drawFade);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[7], 1.0);
    // ...and is gone in the frame in which its timer runs out, when the
    // update settles it back to idle; drawing it changes nothing.
    game->fadePhase = FadePhase::Done;
    game->fadeTimer = 0;
    EXPECT_TRUE(callsOf(drawFade).empty());
    EXPECT_EQ(game->fadePhase, FadePhase::Done);
    game->settleFade();
    EXPECT_EQ(game->fadePhase, FadePhase::Idle);
    EXPECT_TRUE(callsOf(drawFade).empty());
    // A fade to black that has run out holds the screen black.
    game->startFadeOut();
    game->fadePhase = FadePhase::Done;
    game->fadeTimer = 0;
    game->settleFade();
    EXPECT_EQ(game->fadePhase, FadePhase::Done);
    calls = callsOf(drawFade);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[7], 1.0);
}

}  // namespace
