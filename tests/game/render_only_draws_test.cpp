// Drawing a frame changes nothing in the game. For every screen, the next
// frame is the same whether the screen was drawn once before its update (as
// the main loop does), twice in a row, or not at all: the same state after
// the update, and the same kit calls and pixels in the frame drawn after it.
//
// Each way runs in a child process forked from the same moment, so that all
// the game keeps starts alike, also what lives outside the Game record (the
// menu pulses, the dialog's pointer, the shop's ornament, the random
// generator). The child sends back a description of the game after the
// update and of the frame drawn after it. The screens are set up through the
// game's routines (screen_tour.h): this is a test of drawing, not of play.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/player.h"
#include "platform/headless.h"
#include "screen_tour.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/level.h"
#include "world/sprite_bank.h"

namespace {

void describeActor(std::ostream& out, const Actor& a) {
    out << "actor " << a.kind << " at " << a.position->x << ' ' << a.position->y << " v " << a.velocity->x << ' '
        << a.velocity->y << " angle " << a.angle << " scale " << a.scale << " alpha " << a.alpha << " hp " << a.hp
        << " bar " << a.barTimer << " life " << a.lifeTimer << " phase " << a.phase << " mode " << a.mode
        << " states " << static_cast<int>(a.profile.state) << ' ' << static_cast<int>(a.profile.pendingState)
        << " flags " << a.ownerDrawn << a.physics << a.gravity << a.expired << a.dead << a.collected << a.gone
        << a.holdsRope;
    if (a.def) {
        out << " def " << a.defIndex << " frame " << a.def->frame << ' ' << a.def->frameTimer << ' '
            << a.def->paused << a.def->visible;
    }
    out << '\n';
}

// Everything of the game that an update reads or writes, one value after
// another.
std::string describeGame(const Game& g) {
    std::ostringstream out;
    out.precision(9);
    out << "state " << static_cast<int>(g.state) << " frameTime " << g.frameTime << " lastTick " << g.lastTick
        << " input " << g.inputBits << '\n';
    out << "selection " << g.selection << ' ' << g.savedSelection << " title " << g.titleItem << " map "
        << g.mapCursor << " pointer " << g.pointerX << ' ' << g.pointerY << '\n';
    out << "dialog " << static_cast<int>(g.dialogKind) << ' ' << (g.dialogText ? g.dialogText : "-") << ' '
        << g.dialogZoom << ' ' << g.dialogPhase << '\n';
    out << "fade " << static_cast<int>(g.fadePhase) << ' ' << g.fadeTimer << ' ' << g.fadeOut << " message "
        << (g.message ? g.message : "-") << ' ' << g.messageTimer << '\n';
    out << "timers " << g.doorHintTimer << ' ' << g.dyingFrames << ' ' << g.shakeTimer << ' ' << g.getReadyTimer
        << ' ' << g.weaponCooldown << ' ' << g.levelFinishedTimer << ' ' << g.gameOverTimer << '\n';
    out << "latches " << g.enterLatch << g.spaceLatch << g.upLatch << g.downLatch << g.leftLatch << g.rightLatch
        << g.shopEnterLatch << g.pauseLatch << g.escapeLatch << '\n';
    out << "weapon " << static_cast<int>(g.weapon) << " level " << g.levelIndex << " warp " << g.inWarpRoom << ' '
        << g.warpIndex << " checkpoint " << g.checkpointX << ' ' << g.checkpointY << " saved " << g.savedPlayerX
        << ' ' << g.savedPlayerY << '\n';
    for (const TileBump& b : g.bumps) out << "bump " << b.timer << ' ' << b.cell << ' ' << b.dx << ' ' << b.dy << '\n';
    for (const RailSlot& r : g.rails) {
        out << "rail " << r.timer << ' ' << r.alpha;
        if (r.start && r.end) out << ' ' << r.start->x << ' ' << r.start->y << ' ' << r.end->x << ' ' << r.end->y;
        out << '\n';
    }
    if (const Level* level = g.level) {
        out << "camera " << level->cameraX << ' ' << level->cameraY << ' ' << level->cameraVx << ' '
            << level->cameraVy << " parallax " << level->parallaxX[0] << ' ' << level->parallaxX[1] << ' '
            << level->parallaxX[2] << " overlay " << level->debugOverlay << '\n';
        size_t cells = 0;
        for (size_t i = 0; i < level->cells.size(); ++i) cells = cells * 31 + static_cast<size_t>(level->cells[i]) + i;
        out << "cells " << cells;
        for (const CellOffset& o : level->cellOffsets) {
            if (o.dx != 0.0f || o.dy != 0.0f) out << ' ' << o.dx << ',' << o.dy;
        }
        out << '\n';
    }
    if (const Player* p = g.player) {
        out << "player " << p->coins << ' ' << p->xpLevel << ' ' << p->skillPoints << ' ' << p->xp << ' '
            << p->lives << ' ' << p->keys << ' ' << p->jumpLevel << ' ' << p->strength << ' ' << p->armour;
        for (int32_t owned : p->owned) out << ' ' << owned;
        out << " move " << p->moveCommand << ' ' << p->facing << ' ' << p->stance << '\n';
        for (const DamageText& t : p->damageTexts) out << "text " << t.timer << ' ' << t.x << ' ' << t.y << '\n';
    }
    if (const SpriteBank* bank = g.sprites) {
        out << "view " << bank->viewX << ' ' << bank->viewY << '\n';
        for (const Actor* a = bank->firstActor; a != nullptr; a = a->next) describeActor(out, *a);
    }
    return out.str();
}

// The kit calls of one render and the pixels it presented.
std::string describeFrame(Game& g) {
    headless::clearCalls();
    headless::recordCalls(true);
    g.render();
    headless::recordCalls(false);
    std::ostringstream out;
    out.precision(9);
    for (const headless::KitCall& c : headless::calls()) {
        out << c.op << ' ' << c.picture;
        for (double a : c.args) out << ' ' << a;
        out << '\n';
    }
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t pixel : headless::lastFrame()) hash = (hash ^ pixel) * 1099511628211ull;
    out << "pixels " << hash << '\n';
    return out.str();
}

// Runs `way` in a child process forked from now and returns what it wrote;
// "child failed" when it did not end well.
std::string inChild(const std::function<std::string()>& way) {
    std::fflush(stdout);
    std::fflush(stderr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(2);
        const std::string text = way();
        for (size_t sent = 0; sent < text.size();) {
            const ssize_t n = write(pipeEnds[1], text.data() + sent, text.size() - sent);
            if (n <= 0) _exit(3);
            sent += static_cast<size_t>(n);
        }
        _exit(0);  // no exit handlers, no leak report: the parent goes on
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
}

// The first line in which two descriptions differ, or "" when they agree.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream inA(a), inB(b);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(inA, lineA));
        const bool moreB = static_cast<bool>(std::getline(inB, lineB));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(line) + ":\n  " + (moreA ? lineA : "(end)") + "\n  " +
                   (moreB ? lineB : "(end)");
        }
    }
}

class RenderOnlyDraws : public ScreenTour, public testing::WithParamInterface<Screen> {
protected:
    // `renders` draws of the screen, then the next update and its frame.
    std::string nextFrameAfter(int renders) {
        return inChild([this, renders] {
            for (int i = 0; i < renders; ++i) game->render();
            headless::advanceClock(12);
            game->update();
            const std::string state = describeGame(*game);
            return state + describeFrame(*game);
        });
    }
};

TEST_P(RenderOnlyDraws, TheNextFrameIsTheSameDrawnOnceTwiceOrNotAtAll) {
    openScreen(GetParam());
    // The clock moves only when the test moves it, not with the presents.
    syncClock();
    const std::string once = nextFrameAfter(1);
    ASSERT_NE(once, "child failed");
    EXPECT_EQ(firstDifference(nextFrameAfter(2), once), "") << "drawn twice against once";
    EXPECT_EQ(firstDifference(nextFrameAfter(0), once), "") << "not drawn against once";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, RenderOnlyDraws, testing::ValuesIn(kEveryScreen),
                         [](const testing::TestParamInfo<Screen>& info) { return nameOf(info.param); });

}  // namespace
