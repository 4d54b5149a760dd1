// The shop: moving over the ten items, the purchase question and the
// notice, the prices in skill points and coins, what is drawn where, and
// the way back to the level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "game/shop_item.h"
#include "game_fixture.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "support/test_pictures.h"
#include "world/actor.h"
#include "world/font.h"
#include "world/sprite_bank.h"
#include "world/tile_collision.h"

namespace {

using headless::KitCall;

// Args of DrawRegionTransformed: x1 y1 x2 y2 dx dy angle zoom alpha ...
constexpr int kDx = 4, kDy = 5, kAngle = 6, kZoom = 7, kAlpha = 8;

// The top left corner of a picture piece on the sprite sheet. A drawing call is recognised by this
// corner alone, its first two arguments, so two pieces with the same corner could not be told
// apart.
struct Piece {
    double x1, y1;
};
constexpr Piece kBought{661, 26};
constexpr Piece kTooDear{661, 0};
constexpr Piece kPointer{361, 44};
constexpr Piece kOrnament{380, 934};

// The sprite-sheet calls that draw the piece, in order.
std::vector<KitCall> drawsOf(const std::vector<KitCall>& calls, Piece piece) {
    std::vector<KitCall> found;
    for (const KitCall& c : calls) {
        // The operation and picture are tested first, because the argument places hold for this
        // kind of call and other calls may have fewer arguments.
        if (c.op == "DrawRegionTransformed" && c.picture == "sprites.png" && c.args[0] == piece.x1 &&
            c.args[1] == piece.y1) {
            found.push_back(c);
        }
    }
    return found;
}

// Tells whether the piece was drawn with its destination at exactly x, y. Other draws of the same
// piece elsewhere do not matter, so a badge can be checked for one item at a time.
bool drawnAt(const std::vector<KitCall>& calls, Piece piece, int x, int y) {
    for (const KitCall& c : drawsOf(calls, piece)) {
        if (c.args[kDx] == x && c.args[kDy] == y) return true;
    }
    return false;
}

// Puts the player in level 0 with a digit font loaded, so that the shop is entered from a running
// level. A test sets points, coins and flags on the player, calls open, sends keys with tap or
// buy, and then looks at the player, the recorded drawing calls and the saved config file.
class Shop : public GameTest {
protected:
    void SetUp() override {
        // Has to come first, since the lines below already use the game object and the test's
        // folder.
        GameTest::SetUp();
        // The digit strip, so that the shop's numbers are drawn and logged.
        const std::vector<uint32_t> white = paintPixels(270, 21, [](int, int) { return packRgba(255, 255, 255); });
        // Ten digits on 270 pixels are 27 wide each, which is the step between the 7 and the 5 of
        // 75 in the number test: 622 to 649.
        writeFixturePng(pathIn("numbers.png"), white, 270, 21);
        game->font = new Font();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can count
        // on the font and, below, on the actor.
        ASSERT_TRUE(game->font->loadDigits(pathIn("numbers.png").c_str()));
        outputOf([&] { startPlaying(0); });
        ASSERT_NE(game->player->actor, nullptr);
    }

    Player& player() { return *game->player; }

    // Opens the shop as the shop door does, and runs one pass in it.
    void open() {
        game->enterShop();
        frames(1);
        // A failed ASSERT in a helper returns from the helper, not from the calling test, which
        // goes on with the failure recorded.
        ASSERT_EQ(game->state, ScreenState::Shop);
    }
    void tap(int kitKey) {
        outputOf([&] { press(kitKey); });
    }
    // Return on the item, then the right button of the question.
    void buy(int item) {
        game->selection = item;
        // Opening the question moves the item to savedSelection and sets selection to 0, the left
        // button. The Right that follows therefore goes to button 1 and not to another item.
        tap(KitKeyReturn);
        ASSERT_EQ(game->dialogKind, DialogKind::Question);
        tap(KitKeyRight);
        tap(KitKeyReturn);
    }

    std::string fileText() const {
        // If the file does not exist nothing is read and the text stays empty, which the test of
        // refused purchases relies on.
        std::ifstream in(pathIn("Pelmox_config"), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The file's values by place, 1 to 16.
    int filePlace(int place) const {
        std::istringstream in(fileText());
        // Reads place values one after the other and keeps the last, so place 7 passes over six.
        // An empty file gives -1.
        int value = -1;
        for (int i = 0; i < place; ++i) in >> value;
        return value;
    }
};

TEST_F(Shop, TheArrowsMoveOverTheTwoColumnsOfItems) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // Items 0 to 2 form the left column and 3 to 9 the right. Up and Down run through all ten and
    // wrap, so 2 goes on to 3 and 9 to 0. Right adds 3 from the left column, 1 to 4, and Left
    // takes 3 away, 5 to 2. Items 7 and 8 have no partner on the other side and stay.
    const Case cases[] = {
        {0, KitKeyUp, 9},    {9, KitKeyDown, 0},  {4, KitKeyUp, 3},    {2, KitKeyDown, 3},
        {1, KitKeyRight, 4}, {4, KitKeyLeft, 1},  {0, KitKeyRight, 3}, {5, KitKeyLeft, 2},
        {7, KitKeyLeft, 7},  {8, KitKeyRight, 8}, {3, KitKeyRight, 3}, {2, KitKeyLeft, 2},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        game->selection = c.from;
        tap(c.key);
        EXPECT_EQ(game->selection, c.to);
    }
}

TEST_F(Shop, AKeyActsWhenReleasedOncePerPress) {
    open();
    headless::setKey(KitKeyDown, true);
    // Holding the key for five frames moves nothing. The release moves the selection by one, and
    // the frames after it do not move it again.
    frames(5);
    EXPECT_EQ(game->selection, 0);
    headless::setKey(KitKeyDown, false);
    frames(3);
    EXPECT_EQ(game->selection, 1);
}

TEST_F(Shop, ThePointerStandsBesideTheItemOrOnTheDialogsButton) {
    open();
    struct Case {
        int selection;
        DialogKind dialog;
        float x, y;
    };
    // Rows are 29 pixels apart: item 2 stands at 302 + 2 * 29 = 360, item 6 at 287 + 3 * 29 = 374.
    // With a question open selection means the button, 0 left and 1 right; a notice has a single
    // place.
    const Case cases[] = {
        {0, DialogKind::None, 342, 302},     {1, DialogKind::None, 342, 331},
        {2, DialogKind::None, 342, 360},     {3, DialogKind::None, 688, 287},
        {6, DialogKind::None, 688, 374},     {9, DialogKind::None, 688, 461},
        {0, DialogKind::Question, 441, 414}, {1, DialogKind::Question, 562, 414},
        {0, DialogKind::Notice, 502, 414},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        game->selection = c.selection;
        game->dialogKind = c.dialog;
        // The dialog is set up by hand here instead of by a key, so its text has to be supplied
        // with it.
        game->dialogText = c.dialog == DialogKind::None ? nullptr : "text";
        // The frame works out pointerX and pointerY from the new selection before the drawing is
        // recorded.
        frames(1);
        EXPECT_EQ(game->pointerX, c.x);
        EXPECT_EQ(game->pointerY, c.y);
        const std::vector<KitCall> pointers = drawsOf(renderCalls(), kPointer);
        ASSERT_FALSE(pointers.empty());
        EXPECT_EQ(pointers.front().args[kDx], c.x);
        EXPECT_EQ(pointers.front().args[kDy], c.y);
        EXPECT_FLOAT_EQ(pointers.front().args[kAlpha], 0.6f);
    }
}

TEST_F(Shop, AnUpgradeCostsSkillPointsAndIsSaved) {
    player().skillPoints = 2;
    // The price is 2 points and the limit is level 3, so this purchase uses up the points and
    // reaches the limit at once.
    player().jumpLevel = 2;
    open();
    buy(ShopItem::Jump);
    EXPECT_EQ(player().jumpLevel, 3);
    EXPECT_EQ(player().skillPoints, 0);
    EXPECT_EQ(game->dialogKind, DialogKind::None);
    EXPECT_EQ(game->selection, ShopItem::Jump);
    EXPECT_EQ(filePlace(7), 3) << fileText();
    EXPECT_EQ(filePlace(3), 0);

    const std::vector<KitCall> calls = renderCalls();
    // With 0 points left the item would also be too dear, but the bought badge takes its place;
    // the two are not shown together.
    EXPECT_TRUE(drawnAt(calls, kBought, 332, 299));
    EXPECT_FALSE(drawnAt(calls, kTooDear, 332, 299));
}

TEST_F(Shop, TheBadgesShowWhatIsBoughtAndWhatIsTooDear) {
    // One row: what the player has, the item looked at, and which of the two badges its place
    // should show. The owned flags begin at item 3, so flag 4 belongs to item 7.
    struct Case {
        const char* name;
        int skillPoints, coins, jump, strength, armour, owned;  // owned: flag of item 3 + index, -1 none
        int item;
        bool bought, tooDear;
    };
    // The badge's place for each item, by item number. Item 9, for example, has its badge at 680,
    // 458.
    const int x[] = {332, 333, 333, 679, 679, 679, 679, 679, 679, 680};
    const int y[] = {299, 329, 359, 283, 313, 342, 371, 400, 429, 458};
    // Several rows sit on either side of a price: 2 points and 1 for the jump, 500 coins and 499
    // for the rail. Others check that a bought item is not marked too dear when the purse is
    // empty, and that a negative amount counts as too few.
    const Case cases[] = {
        {"2 points buy a jump", 2, 0, 0, 0, 0, -1, ShopItem::Jump, false, false},
        {"1 point does not", 1, 0, 0, 0, 0, -1, ShopItem::Jump, false, true},
        {"2 points do not buy strength", 2, 0, 0, 0, 0, -1, ShopItem::Strength, false, true},
        {"3 points buy armour", 3, 0, 0, 0, 0, -1, ShopItem::Armour, false, false},
        {"armour at 3 is bought", 0, 0, 0, 0, 3, -1, ShopItem::Armour, true, false},
        {"499 coins are too few for the rail", 0, 499, 0, 0, 0, -1, ShopItem::FastRail, false, true},
        {"500 coins are enough", 0, 500, 0, 0, 0, -1, ShopItem::FastRail, false, false},
        {"50 coins buy big gun shots", 0, 50, 0, 0, 0, -1, ShopItem::BigGunShots, false, false},
        {"a bought item with no coins", 0, 0, 0, 0, 0, 4, ShopItem::TripleRocket, true, false},
        {"negative coins are too few", 0, -10, 0, 0, 0, -1, ShopItem::BigGunShots, false, true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().skillPoints = c.skillPoints;
        player().coins = c.coins;
        player().jumpLevel = c.jump;
        player().strength = c.strength;
        player().armour = c.armour;
        // The rows share one player, so a flag set for an earlier row has to be cleared.
        for (int& flag : player().owned) flag = 0;
        if (c.owned >= 0) player().owned[c.owned] = 1;
        const std::vector<KitCall> calls = renderCalls();
        EXPECT_EQ(drawnAt(calls, kBought, x[c.item], y[c.item]), c.bought);
        EXPECT_EQ(drawnAt(calls, kTooDear, x[c.item], y[c.item]), c.tooDear);
    }
}

TEST_F(Shop, AnItemBoughtWithCoinsIsSavedInItsPlace) {
    // FastGun costs 100, so 130 coins leave 30. It is item 4, which makes its flag owned[1].
    player().coins = 130;
    open();
    buy(ShopItem::FastGun);
    EXPECT_EQ(player().owned[1], 1);
    EXPECT_EQ(player().coins, 30);
    EXPECT_EQ(filePlace(11), 1) << fileText();
    EXPECT_EQ(filePlace(1), 30);
    EXPECT_TRUE(drawnAt(renderCalls(), kBought, 679, 313));
}

TEST_F(Shop, FiveHundredCoinsBuyTheFastRailAndLeaveNone) {
    // Exactly the price: a purse equal to the cost is enough and ends at 0.
    player().coins = 500;
    open();
    buy(ShopItem::FastRail);
    EXPECT_EQ(player().owned[6], 1);
    EXPECT_EQ(player().coins, 0);
}

TEST_F(Shop, ARefusedPurchaseShowsTheNoticeAndChangesNothing) {
    struct Case {
        const char* name;
        int item;
        int skillPoints, coins, strength, owned;
    };
    // Each row leaves one reason to refuse. The 1000 coins do not help an upgrade that is 1 point
    // short, 9 points do not help one already at 3, 199 coins are 1 below the price of 200, and
    // the last row has the money but already owns the item.
    const Case cases[] = {
        {"too few skill points", ShopItem::Strength, 2, 1000, 0, 0},
        {"an upgrade at its limit", ShopItem::Strength, 9, 1000, 3, 0},
        {"too few coins", ShopItem::TripleGun, 9, 199, 0, 0},
        {"already bought", ShopItem::TripleGun, 9, 1000, 0, 1},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().skillPoints = c.skillPoints;
        player().coins = c.coins;
        player().strength = c.strength;
        player().owned[2] = c.owned;
        // The file is removed in each round, so any text found after the refusal would have been
        // written by it.
        std::remove(pathIn("Pelmox_config").c_str());

        buy(c.item);
        EXPECT_EQ(game->dialogKind, DialogKind::Notice);
        EXPECT_STREQ(game->dialogText, "Sorry you cannot buy this item");
        // The notice comes up after the question, and the item still has to be remembered so that
        // closing the notice can put the pointer back on it.
        EXPECT_EQ(game->savedSelection, c.item);
        EXPECT_EQ(player().skillPoints, c.skillPoints);
        EXPECT_EQ(player().coins, c.coins);
        EXPECT_EQ(player().strength, c.strength);
        EXPECT_EQ(player().owned[2], c.owned);
        EXPECT_EQ(fileText(), "") << "nothing is saved";

        tap(KitKeyReturn);  // closes the notice
        EXPECT_EQ(game->dialogKind, DialogKind::None);
        EXPECT_EQ(game->selection, c.item);
    }
}

TEST_F(Shop, TheQuestionsLeftButtonBuysNothing) {
    player().coins = 1000;
    open();
    game->selection = ShopItem::TripleHoming;
    std::string log = outputOf([&] { press(KitKeyReturn); });
    EXPECT_EQ(game->dialogKind, DialogKind::Question);
    EXPECT_STREQ(game->dialogText, "Buy this item ?");
    EXPECT_EQ(game->selection, 0);
    EXPECT_EQ(game->savedSelection, ShopItem::TripleHoming);

    // With two buttons Left wraps: from 0 to 1, and from 1 back to 0.
    tap(KitKeyLeft);  // the other button, then back
    EXPECT_EQ(game->selection, 1);
    tap(KitKeyLeft);
    EXPECT_EQ(game->selection, 0);
    log = outputOf([&] { press(KitKeyReturn); });
    EXPECT_EQ(game->dialogKind, DialogKind::None);
    EXPECT_EQ(game->selection, ShopItem::TripleHoming);
    EXPECT_EQ(player().coins, 1000);
    EXPECT_EQ(player().owned[5], 0);
    // A purchase writes a line with this text to the log, so its absence shows that the No answer
    // did not reach the purchase.
    EXPECT_EQ(log.find("buy item"), std::string::npos);
}

TEST_F(Shop, APurchaseIsLoggedWithItsItem) {
    player().coins = 300;
    open();
    game->selection = ShopItem::FastGrenade;
    tap(KitKeyReturn);
    tap(KitKeyRight);
    const std::string log = outputOf([&] { press(KitKeyReturn); });
    // The logged number is the item's place in the shop, 6 for FastGrenade. The line break in the
    // search text fixes where the number ends.
    EXPECT_NE(log.find("buy item 6\n"), std::string::npos) << log;
}

TEST_F(Shop, UpAndDownDoNothingWhileADialogIsOpen) {
    open();
    game->selection = 4;
    tap(KitKeyReturn);
    tap(KitKeyDown);
    tap(KitKeyUp);
    // Selection is now the button, so it stays 0 while item 4 waits in savedSelection. If Up or
    // Down acted here, they would change the answer to the question.
    EXPECT_EQ(game->selection, 0);
    EXPECT_EQ(game->savedSelection, 4);
}

TEST_F(Shop, SpaceLeavesOnlyWhenNoDialogIsOpen) {
    open();
    tap(KitKeyReturn);
    ASSERT_EQ(game->dialogKind, DialogKind::Question);
    // Space is ignored under the question: it neither leaves the shop nor closes the dialog. Once
    // Return has answered, the same key leaves.
    tap(KitKeySpace);
    EXPECT_EQ(game->state, ScreenState::Shop);
    EXPECT_EQ(game->dialogKind, DialogKind::Question);

    tap(KitKeyReturn);  // the left button: no
    ASSERT_EQ(game->dialogKind, DialogKind::None);
    tap(KitKeySpace);
    EXPECT_EQ(game->state, ScreenState::GetReady);
}

TEST_F(Shop, LeavingReturnsToTheSpotAfterAGetReadyPause) {
    Actor* actor = player().actor;
    // The quarters have an exact float value, so plain equality works, and they would show it if
    // the position were rounded to whole pixels on the way.
    actor->position->x = 300.25f;
    actor->position->y = 411.75f;
    open();
    frames(20);  // the preview moves the actor for its drawing only
    EXPECT_EQ(actor->position->x, 300.25f);
    EXPECT_EQ(actor->position->y, 411.75f);

    headless::setKey(KitKeySpace, true);
    frames(1);
    headless::setKey(KitKeySpace, false);
    // One update without drawing, so the timer is read at its full 400 before another update can
    // count it down.
    game->update();  // the update in which Space is released
    EXPECT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(game->getReadyTimer, 400.0f);
    EXPECT_EQ(game->background, nullptr) << "no w1bg.png in the test's folder";
    EXPECT_EQ(actor->position->x, 300.25f);
    EXPECT_EQ(actor->position->y, 411.75f);
    // Drawing also has to work while there is no background picture.
    game->render();

    for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) frames(1);
    EXPECT_EQ(game->state, ScreenState::Playing);
}

TEST_F(Shop, TheShopDoorOpensItAndThePointerStartsOnTheFirstItem) {
    Actor* actor = player().actor;
    // The player may still be falling after the start. The wait is limited to 200 frames, and the
    // ASSERT reports a player that did not land.
    for (int i = 0; i < 200 && !actor->isOnGround(); ++i) frames(1);
    ASSERT_TRUE(actor->isOnGround());
    // Turn the cell under the player's centre into a shop door.
    int door = -1;
    // Looks for a tile number whose property the actor's profile takes for a shop door. If the
    // level has none, door stays -1 and the test stops below.
    for (int t = 0; t < static_cast<int>(game->level->properties.size()) && door < 0; ++t) {
        if (actor->profile.matches(ProfileSlot::ShopDoor, game->level->properties[t])) door = t;
    }
    ASSERT_GE(door, 0);
    // The position is the figure's top left corner, so half a frame is added each way to reach its
    // centre.
    const int cx = static_cast<int>(actor->position->x) + actor->frameWidth() / 2;
    const int cy = static_cast<int>(actor->position->y) + actor->frameHeight() / 2;
    setTileAtPixel(game->levelHolder, cx, cy, door);
    const float x = actor->position->x;
    const float y = actor->position->y;

    headless::setKey(KitKeyUp, true);
    outputOf([&] { frames(3); });
    ASSERT_EQ(game->state, ScreenState::Shop);
    // The Up that opened the door is let go inside the shop. As keys act on release, it would move
    // the pointer from 0 to 9 if it were not left out.
    headless::setKey(KitKeyUp, false);
    frames(2);
    EXPECT_EQ(game->selection, 0) << "the Up that opened the shop does not move the pointer";
    tap(KitKeyUp);
    EXPECT_EQ(game->selection, 9) << "a new press does";

    tap(KitKeySpace);
    EXPECT_EQ(game->state, ScreenState::GetReady);
    EXPECT_EQ(actor->position->x, x);
    EXPECT_EQ(actor->position->y, y);
}

TEST_F(Shop, ALatchLeftSetElsewhereDoesNotActInTheShop) {
    // A set latch with the key already up looks like a release. Taken over into the shop, the Up
    // latch would move the pointer to 9 and the Space latch would leave at once.
    game->upLatch = true;  // Up held on the title, let go on the level map
    game->spaceLatch = true;
    open();
    frames(2);
    EXPECT_EQ(game->selection, 0);
    EXPECT_EQ(game->state, ScreenState::Shop);
}

TEST_F(Shop, TheNumbersAreDrawnAtTheirPlacesAndNegativeOnesSkipped) {
    player().skillPoints = 4;
    player().coins = 75;
    player().jumpLevel = 1;
    player().strength = 2;
    player().armour = 0;
    open();
    struct At {
        int x, y;
        double zoom;
    };
    auto numbersDrawn = [&]() {
        std::vector<At> at;
        for (const KitCall& c : renderCalls()) {
            if (c.op == "DrawRegionTransformed" && c.picture == "numbers.png") {
                at.push_back({static_cast<int>(c.args[kDx]), static_cast<int>(c.args[kDy]), c.args[kZoom]});
            }
        }
        return at;
    };
    std::vector<At> at = numbersDrawn();
    // 4; 7 and 5; then each upgrade and its limit 3.
    ASSERT_EQ(at.size(), 9u);
    const At expected[] = {{412, 189, 1.0}, {622, 189, 1.0}, {649, 189, 1.0}, {332, 412, 0.5}, {362, 412, 0.5},
                           {332, 441, 0.5}, {362, 441, 0.5}, {332, 474, 0.5}, {362, 474, 0.5}};
    for (size_t i = 0; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at[i].x, expected[i].x);
        EXPECT_EQ(at[i].y, expected[i].y);
        EXPECT_EQ(at[i].zoom, expected[i].zoom);
    }

    // Both negative amounts vanish: the three digits of 4 and 75 are gone, 9 - 3 = 6, and the
    // first number drawn is now the jump level at x 332.
    player().coins = -3;
    player().skillPoints = -1;
    at = numbersDrawn();
    EXPECT_EQ(at.size(), 6u) << "the three upgrades and their three limits";
    EXPECT_EQ(at.front().x, 332);
}

TEST_F(Shop, AnUpgradeAboveItsLimitIsShownAsTheLimit) {
    player().strength = 7;
    open();
    // The player's own value is brought down from 7 to 3, not just the number on the screen, and
    // the item then counts as bought.
    EXPECT_EQ(player().strength, 3);
    EXPECT_TRUE(drawnAt(renderCalls(), kBought, 333, 329));
}

TEST_F(Shop, ThePlayersFigureIsDrawnInTheMiddleOfTheShop) {
    Actor* actor = player().actor;
    actor->ownerDrawn = false;
    game->level->cameraX = 200.0f;
    game->level->cameraY = 300.0f;
    open();
    // The view offset is the camera's position negated, with the top margin taken off the height.
    // The figure must come out at the same place on the screen although the camera is away from
    // the origin.
    game->sprites->viewX = -200.0f;
    game->sprites->viewY = -(300.0f - static_cast<float>(game->level->topMargin));
    // Frames lie side by side on the sheet, so the current one begins frame * frameWidth to the
    // right of the first.
    const float x1 = static_cast<float>(actor->def->sheetX + actor->def->frame * actor->def->frameWidth);
    bool found = false;
    for (const KitCall& c : renderCalls()) {
        if (c.op == "DrawRegionTransformed" && c.picture == "sprites.png" && c.args[0] == x1 &&
            c.args[1] == actor->def->sheetY) {
            // Another sprite may use the same frame, so one matching call at this place is enough
            // and the others are passed over.
            found = found || (c.args[kDx] == 472 && c.args[kDy] == 494);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Shop, TheOrnamentSwingsAndThePointerPulses) {
    open();
    std::vector<double> angles;
    std::vector<double> zooms;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const std::vector<KitCall> calls = renderCalls();
        const std::vector<KitCall> ornament = drawsOf(calls, kOrnament);
        const std::vector<KitCall> pointer = drawsOf(calls, kPointer);
        // Makes sure there is exactly one call of each before element 0 is read.
        ASSERT_EQ(ornament.size(), 1u);
        ASSERT_EQ(pointer.size(), 1u);
        EXPECT_EQ(ornament[0].args[kDx], 493);
        EXPECT_EQ(ornament[0].args[kDy], 673);
        EXPECT_FLOAT_EQ(ornament[0].args[kAlpha], 0.5f);
        angles.push_back(ornament[0].args[kAngle]);
        zooms.push_back(pointer[0].args[kZoom]);
    }
    // Comparing the first and last angle shows that the ornament does not hang still.
    EXPECT_NE(angles.front(), angles.back());
    // Once it has grown to 1.0 the pulse stays between 1.0 and 2.0 (one
    // frame's step beyond at the turns).
    double low = 10, high = 0;
    // The first 60 samples are left out as the time of growing. The starting values 10 and 0 lie
    // outside the pulse, so the first sample replaces both.
    for (size_t i = 60; i < zooms.size(); ++i) {
        low = std::min(low, zooms[i]);
        high = std::max(high, zooms[i]);
    }
    EXPECT_GT(low, 0.9);
    EXPECT_LT(high, 2.1);
    // Limits alone would accept a zoom that stands still at 1.5; the spread shows that it really
    // moves.
    EXPECT_GT(high - low, 0.5);
}

}  // namespace
