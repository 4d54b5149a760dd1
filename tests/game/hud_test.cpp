// The HUD along the top of the screen and the health bars, checked through
// the kit-call log against what the font and the sprite sheet draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game_fixture.h"
#include "platform/graphic.h"
#include "platform/headless.h"
#include "world/actor.h"
#include "world/font.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

using headless::KitCall;

// Args of DrawRegionTransformed: x1 y1 x2 y2 dx dy angle zoom alpha ...
constexpr int kDx = 4, kDy = 5, kZoom = 7, kAlpha = 8;

// Base for tests that compare logged draws. The expected text and number draws are made by the
// game's own font and recorded in the same way, so a test fixes what is drawn and where, without
// repeating the glyph layout.
class Hud : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addFont();
        // A second pointer to the font, so that a test can set game->font to null and put it back.
        font = game->font;
    }

    template <typename Action>
    static std::vector<KitCall> record(Action action) {
        // The log is emptied first, so the result holds just the calls made by the action.
        headless::clearCalls();
        headless::recordCalls(true);
        action();
        headless::recordCalls(false);
        return headless::calls();
    }

    // Keeps the calls on one picture in their drawing order, which the index checks in the tests
    // rely on.
    static std::vector<KitCall> on(const std::vector<KitCall>& calls, const std::string& picture) {
        std::vector<KitCall> found;
        for (const KitCall& c : calls) {
            if (c.picture == picture) found.push_back(c);
        }
        return found;
    }

    // What the font alone draws for these texts at these places.
    struct Text {
        int x, y;
        std::string text;
    };
    std::vector<KitCall> textCalls(const std::vector<Text>& texts) {
        return record([&] {
            // The text goes through "%s", so a percent sign in it would be drawn and not read as a
            // format.
            for (const Text& t : texts) font->drawText(t.x, t.y, "%s", t.text.c_str());
        });
    }
    struct Number {
        int value, x, y;
    };
    std::vector<KitCall> numberCalls(const std::vector<Number>& numbers) {
        return record([&] {
            // drawNumber takes y last, after the 1.0f, while Number lists value, x, y.
            for (const Number& n : numbers) font->drawNumber(n.value, n.x, 1.0f, n.y);
        });
    }

    static void expectSameDraws(const std::vector<KitCall>& actual, const std::vector<KitCall>& expected) {
        // The fatal check leaves this helper when the counts differ, so the loop cannot read past
        // the end of the shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].op, expected[i].op) << "draw " << i;
            EXPECT_EQ(actual[i].args, expected[i].args) << "draw " << i;
        }
    }

    Font* font = nullptr;
};

struct HudCase {
    int coins, xp, xpLevel, keys, lives, levelIndex;
    const char* coinText;
    const char* xpText;
    std::vector<int> numbers;  // coins % 100, xpLevel, keys, lives, level; -1 not drawn
};

TEST_F(Hud, TextsAndNumbersOfTheProgress) {
    // The coin number shows the last two digits: 1234 gives 34 and 100 gives 0. The level number
    // is levelIndex + 1, so index 9 shows 10. In the text the coins have five digits with the
    // minus sign on top, "-00005"; a zero-padded width of five would count the sign and give
    // "-0005".
    const HudCase cases[] = {
        {1234, 7, 2, 1, 3, 0, "total coins: 01234", "xp reach: 7-20", {34, 2, 1, 3, 1}},
        {7, 0, 0, 0, 4, 4, "total coins: 00007", "xp reach: 0-20", {7, 0, 0, 4, 5}},
        {100, 19, 11, 2, 1, 9, "total coins: 00100", "xp reach: 19-20", {0, 11, 2, 1, 10}},
        // Negative values are formatted in the texts but not drawn as numbers.
        {-5, -1, -1, -2, 4, 0, "total coins: -00005", "xp reach: -1-20", {-1, -1, -1, 4, 1}},
    };
    for (const HudCase& c : cases) {
        SCOPED_TRACE(c.coinText);
        game->player->coins = c.coins;
        game->player->xp = c.xp;
        game->player->xpLevel = c.xpLevel;
        game->player->keys = c.keys;
        game->player->lives = c.lives;
        game->levelIndex = c.levelIndex;
        const std::vector<KitCall> calls = record([&] { game->drawHud(); });

        expectSameDraws(on(calls, "fonte.png"), textCalls({{197, 0, c.coinText},
                                                           {326, 0, c.xpText},
                                                           {449, 0, "keys:"},
                                                           {548, 0, "life:"},
                                                           {622, 0, "weapon:"},
                                                           {770, 0, "level:"}}));
        const int x[5] = {232, 376, 476, 561, 772};
        std::vector<Number> numbers;
        for (int i = 0; i < 5; ++i) {
            // A value marked -1 is left out, and the rest keep their order, because the draws are
            // compared one by one. The last row leaves only the lives and the level.
            if (c.numbers[i] >= 0) numbers.push_back({c.numbers[i], x[i], 14});
        }
        expectSameDraws(on(calls, "numbers.png"), numberCalls(numbers));
    }
}

TEST_F(Hud, PanelAndIconsFirst) {
    const std::vector<KitCall> sheet = on(record([&] { game->drawHud(); }), "sprites.png");
    // Each row is the source rectangle in the sheet followed by the place on the screen. The panel
    // must come first, or it would cover the icons drawn before it.
    const double expected[5][6] = {
        {380, 798, 1020, 810, 192, 0}, {0, 0, 22, 30, 198, 10},  {22, 0, 59, 23, 326, 14},
        {60, 0, 93, 27, 432, 10},      {93, 0, 115, 26, 532, 10},
    };
    // At least five and not exactly five, since a weapon icon may follow the panel and the four
    // icons.
    ASSERT_GE(sheet.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet[i].op, "DrawRegionTransformed");
        EXPECT_EQ(std::vector<double>(sheet[i].args.begin(), sheet[i].args.begin() + 6),
                  std::vector<double>(expected[i], expected[i] + 6));
        EXPECT_EQ(sheet[i].args[kZoom], 1.0);
        EXPECT_EQ(sheet[i].args[kAlpha], 1.0);
    }
}

struct WeaponCase {
    WeaponKind weapon;
    double x1;  // -1: no icon
};

TEST_F(Hud, WeaponIconAtHalfSize) {
    // The icons stand 48 px apart in the sheet, from 420 for the gun to 612 for the grenade.
    const WeaponCase cases[] = {
        {WeaponKind::Gun, 420},  {WeaponKind::HeavyGun, -1}, {WeaponKind::Rocket, 468},
        {WeaponKind::HomingRocket, 516}, {WeaponKind::Rail, 564}, {WeaponKind::Grenade, 612},
    };
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.weapon));
        game->weapon = c.weapon;
        const std::vector<KitCall> sheet = on(record([&] { game->drawHud(); }), "sprites.png");
        if (c.x1 < 0) {
            EXPECT_EQ(sheet.size(), 5u);  // the label "weapon:" stands alone
            continue;
        }
        ASSERT_EQ(sheet.size(), 6u);
        // Draw 5 follows the panel and the four fixed icons. The 48 x 48 source at zoom 0.5 covers
        // 24 x 24 px at (622, 0).
        EXPECT_EQ(std::vector<double>(sheet[5].args.begin(), sheet[5].args.begin() + 9),
                  (std::vector<double>{c.x1, 0, c.x1 + 48, 48, 622, 0, 0, 0.5, 1}));
    }
}

TEST_F(Hud, WithoutASheetOnlyTextsWithoutAFontOnlyPictures) {
    KGraphic* sheet = game->spriteSheet;
    game->spriteSheet = nullptr;
    std::vector<KitCall> calls = record([&] { game->drawHud(); });
    EXPECT_TRUE(on(calls, "sprites.png").empty());
    EXPECT_FALSE(on(calls, "fonte.png").empty());
    EXPECT_FALSE(on(calls, "numbers.png").empty());
    // The pointer must be put back before the test ends, because endGame() deletes the sheet
    // through it. The same holds for the font below.
    game->spriteSheet = sheet;

    game->font = nullptr;
    calls = record([&] { game->drawHud(); });
    EXPECT_EQ(on(calls, "sprites.png").size(), 5u);  // no weapon icon either
    EXPECT_TRUE(on(calls, "fonte.png").empty());
    game->font = font;
}

class HealthBars : public Hud {
protected:
    // An actor of this kind whose frame is `width` px wide, at (x, 200).
    Actor* actorOf(int kind, int width, float x) {
        // Each call adds its own sprite definition, so a width set for one case does not change
        // the actors of another.
        const int def = game->sprites->addSpriteDef(nullptr, kind, 0, 1, 1, 0, 0, width, 48, 20, 20, 0, 0, 0, false);
        return game->sprites->createActor(kind, def, static_cast<int>(x), 200, 0, 0);
    }
};

// One actor and view with the bar expected for them. The full health is 3 for the monster rows and
// 4 for the hero.
struct BarCase {
    int kind;
    int width;
    float x;
    float viewX;
    float hp;
    float barTimer;
    int barX;          // -1: nothing drawn
    double fillRight;  // -1: the frame only
    double red, green;
    double alpha;
};

TEST_F(HealthBars, FramePositionFillColourAndAlpha) {
    startPlaying(0);
    const int monster = SpriteKind::Caterpillar;
    const int hero = SpriteKind::PlayerSprite;
    // The 60 px bar is centred over the frame: for width 48, (48 - 60) / 2 = -6 and 100 - 40 - 6 =
    // 54; for width 71 the 5.5 is cut to 5, giving 105. The fill ends at barX + 59 * hp / full, so
    // 1.5 of 4 gives 22.125. A timer of 500 gives alpha 0.5, and 3000 is held at 1.
    const BarCase cases[] = {
        {monster, 48, 100, -40, 2.0f, 3000, 54, 54 + 59 * (2.0 / 3.0), 1, 1, 1.0},  // yellow, two thirds
        {monster, 48, 100, -40, 2.0f, 500, 54, 54 + 59 * (2.0 / 3.0), 1, 1, 0.5},
        {monster, 71, 100, 0, 3.0f, 3000, 105, 105 + 59, 0, 1, 1.0},                // d = 5, green
        {hero, 48, 100, -40, 4.0f, 3000, 54, 54 + 59, 0, 1, 1.0},                   // 58 px inside
        {hero, 48, 100, -40, 1.5f, 3000, 54, 54 + 22.125, 1, 0, 1.0},               // red
        {monster, 48, 100, -40, 0.0f, 3000, 54, -1, 0, 0, 1.0},                     // the frame only
        {monster, 48, 100, -40, 1.0f, 0, -1, -1, 0, 0, 0},                          // timer run out
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " hp " << c.hp << " timer " << c.barTimer);
        Actor* actor = actorOf(c.kind, c.width, c.x);
        actor->hp = c.hp;
        actor->barTimer = c.barTimer;
        game->sprites->viewX = c.viewX;
        game->sprites->viewY = -100;
        const std::vector<KitCall> calls = on(record([&] { game->drawHealthBar(actor); }), "sprites.png");
        // The calls are already copied, so the actor can leave the bank before the next case adds
        // its own.
        game->sprites->removeActor(actor);
        if (c.barX < 0) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_GE(calls.size(), 1u);
        // The height is 200 - 100 - 15 = 85: the actor's y, moved by the view, less 15.
        EXPECT_EQ(std::vector<double>(calls[0].args.begin(), calls[0].args.begin() + 9),
                  (std::vector<double>{380, 792, 440, 797, static_cast<double>(c.barX), 85, 0, 1, c.alpha}));
        if (c.fillRight < 0) {
            EXPECT_EQ(calls.size(), 1u);
            continue;
        }
        // The fill box is logged under the sheet's picture too, so the filter keeps it next to the
        // frame. It lies one pixel inside the frame, from y 86 to 89.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].op, "FillBox");
        EXPECT_EQ(calls[1].args[0], c.barX + 1);
        EXPECT_EQ(calls[1].args[1], 86);
        EXPECT_NEAR(calls[1].args[2], c.fillRight, 1e-3);
        EXPECT_EQ(calls[1].args[3], 89);
        EXPECT_EQ((std::vector<double>(calls[1].args.begin() + 4, calls[1].args.begin() + 7)),
                  (std::vector<double>{c.red, c.green, 0}));
        EXPECT_NEAR(calls[1].args[7], c.alpha, 1e-6);
    }
}

TEST_F(HealthBars, ADeadActorDrawsNothing) {
    startPlaying(0);
    Actor* actor = actorOf(SpriteKind::Caterpillar, 48, 100);
    actor->hp = 2.0f;
    // Health and timer are values that would draw a bar on a living actor, so the empty log is due
    // to the dead flag alone.
    actor->barTimer = 3000;
    actor->dead = true;
    EXPECT_TRUE(record([&] { game->drawHealthBar(actor); }).empty());
}

TEST_F(HealthBars, OnlyMonstersWithARunningTimerFromTheList) {
    startPlaying(0);
    // The level's own actors are silenced first, so that only the ones made below can draw.
    for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) a->barTimer = 0;
    Actor* hurt = actorOf(SpriteKind::Caterpillar, 48, 100);
    hurt->barTimer = 2000;
    hurt->hp = 1.0f;
    Actor* healed = actorOf(SpriteKind::Caterpillar, 48, 300);
    healed->barTimer = 0;
    healed->hp = 0.5f;  // low, but its timer has run out
    Actor* pickup = actorOf(SpriteKind::Coin, 48, 500);
    pickup->barTimer = 2000;
    game->player->actor->barTimer = 2000;  // the player's bar comes from the renderer
    game->sprites->viewX = 0;
    const std::vector<KitCall> calls = on(record([&] { game->drawHealthBars(); }), "sprites.png");
    // Two calls are the frame and the fill of one bar, that of the hurt monster.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[kDx], 100 - 6);
    // viewY is left as the level set it, so the expected height is worked out from it and cut to a
    // whole pixel as the bar's place is.
    EXPECT_EQ(calls[0].args[kDy], truncToInt(200 + game->sprites->viewY - 15));
}

}  // namespace
