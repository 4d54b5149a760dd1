// What the player does to the world and the world to the player, once a
// frame in play: the death with its dropped weapon, the door tile under the
// standing player, the jar struck from below, the actors touched and the
// platforms, and last the sweep of expired actors, the only place where
// actors leave the bank during play.
#include "game/player_world.h"

#include "game/game.h"
#include "game/player.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

bool weaponDropLatch = false;

namespace {

// The pickup a dead player leaves for the weapon in hand; the heavy gun
// leaves none.
struct DroppedPickup {
    WeaponKind weapon;
    int kind;
    int Game::* def;
};

const DroppedPickup kDroppedPickups[] = {
    {WeaponKind::Gun, SpriteKind::GunPickup, &Game::gunPickupDef},
    {WeaponKind::Rocket, SpriteKind::RocketPickup, &Game::rocketPickupDef},
    {WeaponKind::HomingRocket, SpriteKind::HomingPickup, &Game::homingPickupDef},
    {WeaponKind::Rail, SpriteKind::RailPickup, &Game::railPickupDef},
    {WeaponKind::Grenade, SpriteKind::GrenadePickup, &Game::grenadePickupDef},
};

constexpr float kDropLaunch = -0.75f;

// Once per death: the weapon in hand falls where the player died, and the
// player is left with the gun.
void dropWeapon(Game& game, const Actor& self) {
    if (weaponDropLatch) return;
    weaponDropLatch = true;
    for (const DroppedPickup& drop : kDroppedPickups) {
        if (drop.weapon != game.weapon) continue;
        Actor* pickup = game.sprites->createActor(drop.kind, game.*drop.def, truncToInt(self.position->x),
                                                  truncToInt(self.position->y), 0.0f, kDropLaunch);
        pickup->gravity = true;
        pickup->physics = true;
        break;
    }
    game.weapon = WeaponKind::Gun;
}

}  // namespace

void Game::updatePlayerWorld() {
    if (player == nullptr || sprites == nullptr || player->actor == nullptr) return;
    Actor& self = *player->actor;

    if (self.dead) {
        dropWeapon(*this, self);
        // No platform carries a dead player: let it fall out of the map, as
        // from anywhere else, or it would hang over the platform for ever.
        if (self.profile.state == MoveState::OnPlatform) self.profile.state = MoveState::Airborne;
        if (self.gone) {
            weaponDropLatch = false;
            dyingFrames = 0;
            state = ScreenState::Dying;
        }
        return;  // a dead player touches nothing, and nothing is swept
    }

    if (self.isOnGround()) {
        if (useDoorUnderPlayer(*this, self)) return;
    } else if (self.ceilingCell >= 0) {
        strikeJar(*this, self);
    }

    const bool wasOnPlatform = self.profile.state == MoveState::OnPlatform;
    self.forceLeftTest = false;
    self.forceRightTest = false;
    bool carried = false;
    for (Actor* other = sprites->firstActor; other != nullptr; other = other->next) {
        if (other == &self) continue;
        if (other->gone) other->expired = true;  // fell out of the map
        touchPickup(*this, self, *other);
        if (other->kind == SpriteKind::RotatingPlatform) runRotatingPlatform(*this, self, *other, carried);
        if (other->kind == SpriteKind::SlidingPlatform) runSlidingPlatform(*this, self, *other, carried);
    }
    if (!carried && wasOnPlatform) self.profile.state = MoveState::Airborne;

    // The player's own actor is never swept: the player keeps pointing at it.
    for (Actor* actor = sprites->firstActor; actor != nullptr;) {
        actor = actor->expired && actor != &self ? sprites->removeActor(actor) : actor->next;
    }
}
