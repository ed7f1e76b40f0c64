#pragma once
// Draws for the service side (reminder ids, promotion picks, icon shakes) from a stream of their
// own, seeded from the game's seed: a seeded run still repeats exactly, and what the menu
// promotes or how many reminders were scheduled never shifts the draws of play.
class ServiceRandom {
  public:
    // minInclusive .. maxExclusive
    static int range(int minInclusive, int maxExclusive);
    static float range(float min, float max);
};
