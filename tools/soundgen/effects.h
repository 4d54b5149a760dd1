// The sound effects, one function per file of the game's sound bank. Each
// returns a mono sound at its natural level; the catalogue levels them.
#pragma once
#include "tools/soundgen/dsp.h"

namespace soundgen {

// Pick-ups and rewards.
Mono bigCoinChime();     // banana.ogg
Mono coinChime();        // fruit.ogg
Mono coinChimeLow();     // fruit2.ogg
Mono coinChimeBright();  // fruit3.ogg
Mono keyJingle();        // clef.ogg
Mono weaponPickup();     // pickupgun.ogg
Mono extraLife();        // lifeup.ogg

// The world and the player.
Mono jarKnock();    // breakjarre.ogg
Mono jarShatter();  // breakjarre2.ogg
Mono jump();        // jump1.ogg
Mono spring();      // rebon.ogg
Mono springHigh();  // rebon2.ogg
Mono boing();       // boing2.ogg
Mono splash();      // splash.ogg
Mono lifeLost();    // lost.ogg
Mono menuTick();    // menusound.ogg
Mono click();       // click.ogg
Mono pop();         // poc.ogg
Mono warning();     // warn.ogg

// Weapons.
Mono gunShot();         // rocket.ogg
Mono rocketHitsWall();  // rocketexplode.ogg
Mono rocketFlight();    // rocketfly.ogg
Mono bigExplosion();    // explosion.ogg
Mono grenadeThrow();    // grenade.ogg
Mono grenadeBounce();   // grenadebounce.ogg
Mono railZap();         // rail.ogg

// Monsters.
Mono beeBuzz();          // bee.ogg
Mono beeDies();          // grizzly_abeille.ogg
Mono caterpillarDies();  // grizzly_chenille.ogg
Mono pigDies();          // grizzly_cochon.ogg
Mono ghostDies();        // grizzly_fantome.ogg
Mono scorpionDies();     // scorpion-killed.ogg

}  // namespace soundgen
