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
    // The kit calls of one drawDialog (or drawFade) alone.
    std::vector<KitCall> callsOf(const std::function<void()>& draw) {
        headless::clearCalls();
        headless::recordCalls(true);
        draw();
        headless::recordCalls(false);
        return headless::calls();
    }
    const std::function<void()> drawDialog = [this] { game->drawDialog(); };
    const std::function<void()> drawFade = [this] { game->drawFade(); };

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
    EXPECT_TRUE(callsOf(drawDialog).empty());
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
        const std::vector<KitCall> calls = callsOf(drawDialog);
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
    game->updateMessage();
    EXPECT_EQ(game->messageTimer, 0.0f);
    EXPECT_EQ(game->message, nullptr);
}

TEST_F(Dialogs, SecondFadeOutOnlyRestartsAFadeFromBlack) {
    game->startFadeOut();
    game->fadeTimer = 120;
    game->startFadeOut();
    EXPECT_EQ(game->fadeTimer, 120.0f);
    game->fadePhase = FadePhase::Done;
    game->startFadeOut();
    EXPECT_EQ(game->fadePhase, FadePhase::Done);
    game->startFadeIn();
    game->fadeTimer = 100;
    game->startFadeOut();
    EXPECT_TRUE(game->fadeOut);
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
    // ...and is idle one draw after its timer ran out.
    game->fadePhase = FadePhase::Done;
    game->fadeTimer = 0;
    EXPECT_TRUE(callsOf(drawFade).empty());
    EXPECT_EQ(game->fadePhase, FadePhase::Idle);
    EXPECT_TRUE(callsOf(drawFade).empty());
}

}  // namespace
