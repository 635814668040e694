// Every kind behaviour, one line each: ENEMY_KIND(ClassName). Read twice by EnemyKinds.cpp.
// Keep one kind per line and the families apart, so that kinds added at the same time merge.

// Spinners, projectiles and traps
ENEMY_KIND(EnemyCannonBall)

// Walkers with a twist

// Tween oscillators

// Water

// Bosses
