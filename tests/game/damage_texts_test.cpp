// The floating damage numbers: ten slots taken in order, 2000 game ms of
// life, a pixel of rise a frame, drawn only with the posed figure.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "support/headless_test.h"
#include "support/test_pictures.h"
#include "world/actor.h"
#include "world/font.h"
#include "world/sprite_bank.h"

namespace {

// A number's text as the monsters make it: a 16-byte buffer.
char* textOf(int n) {
    // The tests hand this buffer to addDamageText and never delete it themselves.
    char* text = new char[16];
    std::snprintf(text, 16, "-%d", n);
    return text;
}

// A free slot gives an empty string, so the result has one entry per slot and an index here is
// also the slot's index.
std::vector<std::string> textsOf(const Player& player) {
    std::vector<std::string> texts;
    for (const DamageText& slot : player.damageTexts) texts.push_back(slot.text != nullptr ? slot.text : "");
    return texts;
}

// One frame of ageing at the frame time the update stores.
void age(Player& player, float frameTime, int frames = 1) {
    // updateDamageTexts takes no argument, so the frame time has to be in the player before the
    // first pass.
    player.frameTime = frameTime;
    for (int i = 0; i < frames; ++i) player.updateDamageTexts();
}

TEST(DamageTexts, SlotsAreTakenInOrderAndAnEleventhIsDropped) {
    Player player;
    for (const DamageText& slot : player.damageTexts) EXPECT_EQ(slot.timer, 0.0f);
    // Eleven adds make -10 to -20. The last finds all ten slots taken, so -20 appears nowhere and
    // the earlier texts keep their places, up to -19 at x 109.
    for (int i = 0; i < 11; ++i) player.addDamageText(textOf(10 + i), 100 + i, 200);
    EXPECT_EQ(textsOf(player), (std::vector<std::string>{"-10", "-11", "-12", "-13", "-14", "-15", "-16", "-17",
                                                         "-18", "-19"}));
    for (int i = 0; i < kDamageTextCount; ++i) {
        EXPECT_EQ(player.damageTexts[i].timer, 2000.0f);
        EXPECT_EQ(player.damageTexts[i].x, 100 + i);
        EXPECT_EQ(player.damageTexts[i].y, 200);
    }
    player.addDamageText(nullptr, 0, 0);  // nothing to show, nothing taken
}

// Slot 0 has 1000 ms left when texts 2 to 5 fill slots 1 to 4, and the second 1000 ms frees it.
// Text 6 then goes into slot 0 although slot 5 is free too, which shows that the search starts
// from the lowest index.
TEST(DamageTexts, AFreedSlotIsReusedBeforeHigherFreeOnes) {
    Player player;
    player.addDamageText(textOf(1), 0, 50);
    age(player, 1000.0f);
    for (int i = 2; i <= 5; ++i) player.addDamageText(textOf(i), 0, 50);
    age(player, 1000.0f);  // slot 0 runs out
    EXPECT_EQ(player.damageTexts[0].timer, 0.0f);
    EXPECT_EQ(player.damageTexts[0].text, nullptr);
    player.addDamageText(textOf(6), 7, 8);
    EXPECT_EQ(textsOf(player)[0], "-6");
    EXPECT_EQ(player.damageTexts[0].x, 7);
    EXPECT_EQ(player.damageTexts[5].text, nullptr);
}

// The pass over the slots stops at the one that expires, so the slots after it neither age nor
// rise in that frame. Here slot 1 stays at 2000 ms and y 40 while slot 0 is cleared, and moves to
// 1990 ms and y 39 one frame later.
TEST(DamageTexts, AnExpiringSlotEndsThePassOfItsFrame) {
    Player player;
    player.addDamageText(textOf(1), 0, 40);
    age(player, 10.0f, 100);  // slot 0 at 1000 ms, y 40 - 100 -> 0
    player.addDamageText(textOf(2), 0, 40);
    // Less than one frame of 10 ms is left, so the next pass overshoots; the timer must end at
    // exactly 0, not at -5.
    player.damageTexts[0].timer = 5.0f;

    age(player, 10.0f);
    EXPECT_EQ(player.damageTexts[0].timer, 0.0f);
    EXPECT_EQ(player.damageTexts[0].x, 0);
    EXPECT_EQ(player.damageTexts[0].y, 0);
    EXPECT_EQ(player.damageTexts[1].timer, 2000.0f);  // not aged in this frame
    EXPECT_EQ(player.damageTexts[1].y, 40);
    age(player, 10.0f);
    EXPECT_EQ(player.damageTexts[1].timer, 1990.0f);
    EXPECT_EQ(player.damageTexts[1].y, 39);
}

// The rise is one pixel per pass and applies only while y is above 0: from 3 it goes 2, 1, 0 and
// stays. A negative y is not pulled back to 0 either.
TEST(DamageTexts, RiseAPixelAFrameUntilTheTopOfTheWorld) {
    Player player;
    player.addDamageText(textOf(1), 0, 3);
    const int expected[] = {2, 1, 0, 0, 0};
    for (int y : expected) {
        age(player, 10.0f);
        EXPECT_EQ(player.damageTexts[0].y, y);
    }
    // A text above the world's top stays where it is.
    player.damageTexts[0].y = -5;
    age(player, 10.0f);
    EXPECT_EQ(player.damageTexts[0].y, -5);
}

// After 199 passes of 10 ms, 10 ms are left and y is 300 - 199 = 101. The 200th brings the timer
// to exactly 0, which already counts as expired and clears the text.
TEST(DamageTexts, LiveTwoHundredFramesAtEightyFramesASecond) {
    Player player;
    player.addDamageText(textOf(1), 0, 300);
    age(player, 10.0f, 199);
    EXPECT_EQ(player.damageTexts[0].y, 101);
    EXPECT_NE(player.damageTexts[0].text, nullptr);
    age(player, 10.0f);
    EXPECT_EQ(player.damageTexts[0].timer, 0.0f);
    EXPECT_EQ(player.damageTexts[0].text, nullptr);
}

// Draws with a real font and sprite bank but no game, so the player's pointers to both are set by
// hand.
class DamageTextDrawing : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        const std::vector<uint32_t> pixels(800 * 12, packRgba(255, 255, 255));
        writeFixturePng(pathIn("fonte.png"), pixels, 800, 12);
        ASSERT_TRUE(font.loadGlyphs(pathIn("fonte.png").c_str()));
        // The offsets differ in sign and size, so a swapped axis or a wrong sign would show: a
        // text at (300, 200) has to appear at (300 - 100, 200 + 50) = (200, 250).
        sprites.viewX = -100.0f;
        sprites.viewY = 50.0f;
        player.font = &font;
        player.sprites = &sprites;
    }
    // The pen positions of the glyph pieces drawn.
    std::vector<std::pair<int, int>> drawnAt() {
        headless::clearCalls();
        headless::recordCalls(true);
        player.drawDamageTexts();
        headless::recordCalls(false);
        std::vector<std::pair<int, int>> at;
        for (const headless::KitCall& call : headless::calls()) {
            // Arguments 4 and 5 of a recorded draw call are the target x and y; calls for other
            // pictures are left out.
            if (call.picture == "fonte.png") at.emplace_back(static_cast<int>(call.args[4]), static_cast<int>(call.args[5]));
        }
        return at;
    }
    // Members are destroyed in reverse order, so the player goes before the sprite bank and the
    // font it points to.
    Font font;
    SpriteBank sprites;
    Player player;
};

TEST_F(DamageTextDrawing, AtTheWorldPositionShiftedByTheView) {
    player.addDamageText(textOf(7), 300, 200);
    const auto at = drawnAt();
    ASSERT_EQ(at.size(), 2u);  // "-" and "7"
    EXPECT_EQ(at[0], std::make_pair(200, 250));
    // The second glyph is checked only for lying further right, which keeps the test free of the
    // glyph's width.
    EXPECT_GT(at[1].first, 200);
    EXPECT_EQ(at[1].second, 250);
}

// Each pointer is cleared on its own, so either one missing must be enough to stop the drawing.
// The final y of 199 comes from the single pass of ageing: the draw calls do not move a text.
TEST_F(DamageTextDrawing, NothingWithoutFontOrSprites) {
    player.addDamageText(textOf(7), 300, 200);
    player.font = nullptr;
    EXPECT_TRUE(drawnAt().empty());
    player.font = &font;
    player.sprites = nullptr;
    EXPECT_TRUE(drawnAt().empty());
    player.sprites = &sprites;
    age(player, 10.0f);  // ageing goes on without them
    EXPECT_EQ(player.damageTexts[0].y, 199);
}

TEST_F(DamageTextDrawing, OnlyWithThePosedFigure) {
    // A hit while the player walks ages unseen; the texts show, at the
    // height they have reached, once the player fires (ownerDrawn).
    SpriteBank bank;
    Actor* hero = bank.createActor(4, -1, 0, 0, 0.0f, 0.0f);
    player.actor = hero;
    player.addDamageText(textOf(3), 300, 200);
    // Two updates age the text by two passes, so y falls from 200 to 198 and is drawn at 198 + 50
    // = 248.
    player.update(10.0f, 0);
    player.update(10.0f, 0);
    KGraphic* sheet = font.glyphs;  // any loaded picture draws the figure
    headless::clearCalls();
    headless::recordCalls(true);
    player.drawArm(sheet, 0, 0);
    // Without ownerDrawn, drawArm makes no draw call at all, neither for the figure nor for the
    // texts.
    EXPECT_TRUE(headless::calls().empty());
    hero->ownerDrawn = true;
    player.drawArm(sheet, 0, 0);
    headless::recordCalls(false);
    ASSERT_FALSE(headless::calls().empty());
    EXPECT_EQ(headless::calls()[0].args[4], 200.0);  // the text first, at the view offset
    EXPECT_EQ(headless::calls()[0].args[5], 248.0);
    // The local bank that created the actor is destroyed before the fixture's player, which must
    // not keep a pointer into it.
    player.actor = nullptr;
}

class DamageTextsInPlay : public GameTest {};

// Frames passed in Paused must leave timer and height alone; five more in Playing lift the text
// from 100 to 95. The timer is only compared with its start value, since the main loop sets the
// frame time here.
TEST_F(DamageTextsInPlay, StandStillWhileThePlayIsPaused) {
    startPlaying(0);
    ASSERT_EQ(game->state, ScreenState::Playing);
    Player* player = game->player;
    player->addDamageText(textOf(5), 100, 100);
    game->state = ScreenState::Paused;
    frames(5);
    EXPECT_EQ(player->damageTexts[0].timer, 2000.0f);
    EXPECT_EQ(player->damageTexts[0].y, 100);
    game->state = ScreenState::Playing;
    frames(5);
    EXPECT_LT(player->damageTexts[0].timer, 2000.0f);
    EXPECT_EQ(player->damageTexts[0].y, 95);
}

}  // namespace
