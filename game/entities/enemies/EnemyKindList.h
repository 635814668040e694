// Every kind behaviour, one line each: ENEMY_KIND(ClassName). Read twice by EnemyKinds.cpp.
// Keep one kind per line and the families apart, so that kinds added at the same time merge.

// Spinners, projectiles and traps (traps/)
ENEMY_KIND(EnemyCannonBall)
ENEMY_KIND(EnemyChain)
ENEMY_KIND(EnemyFallingBlock)
ENEMY_KIND(EnemySaw)
ENEMY_KIND(EnemyStone)

// Walkers with a twist (walkers/)
ENEMY_KIND(EnemyBird)
ENEMY_KIND(EnemyFrog)
ENEMY_KIND(EnemyGhost)

// Tween oscillators (hover/)
ENEMY_KIND(EnemyBee)
ENEMY_KIND(EnemyCactus)
ENEMY_KIND(EnemyFireball)
ENEMY_KIND(EnemySeaBomb)
ENEMY_KIND(EnemySpider)
ENEMY_KIND(EnemyFlyingFish)

// Water (water/)
ENEMY_KIND(EnemyFish)
ENEMY_KIND(EnemyOctopus)

// Bosses (game/entities/bosses/)
ENEMY_KIND(EnemyBossBase)
ENEMY_KIND(EnemyBoss2)
ENEMY_KIND(EnemyBoss6)
