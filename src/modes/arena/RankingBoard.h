#pragma once
// The order of the online arena's ranking board and the player's place on it, kept apart from
// the cards on screen so that the rules can be checked on their own.
//
// Cards are numbered like the cars: 0 is the player's, 1 to maxAICar the opponents' in spawn
// order. order() is the board from top to bottom, the child order of the board object.
//
// Every wreck of an opponent counts, whoever caused it, and lifts the player two places (from 6:
// 4, 2, 1, 1, 1). Destroyed cards stack at the bottom, the first destroyed lowest. Each car is
// counted once, however often its wreck is reported.
#include <vector>

class RankingBoard {
  public:
    explicit RankingBoard(int maxAICar = 5);

    // Appends the next card at the bottom of the board; returns its number.
    int addCard();

    // rankPlayer = maxAICar + 1 and the player's card goes to the bottom.
    void ChangeRankPlayerLast();

    // Counts car `idCar` as destroyed unless it was counted already (or is not on the board):
    // true when this report counted.
    bool markDestroyed(int idCar);

    // Moves card `idCar` to position maxAICar - countCarDestroy, then counts it;
    // theMatchIsOver once maxAICar cars are counted.
    void UpdateProfileCar(int idCar);

    // rankPlayer - 2 while that stays above 0, else 1; the player's card goes to that place.
    void ChangeRankPlayer();

    // An opponent's wreck report, the whole rule: false (nothing changes) for a repeat.
    bool opponentWrecked(int idCar);
    // The player's own wreck: rank = last among the cars still in play, card marked. False
    // (nothing changes) when the player's wreck was counted already.
    bool playerWrecked();

    const std::vector<int>& order() const { return order_; }
    // Position of card `idCar` from the top (0), or -1 when there is no such card.
    int positionOf(int idCar) const;
    int cardCount() const { return static_cast<int>(order_.size()); }

    int maxAICar;
    int rankPlayer = 0;
    int countCarDestroy = 0;
    bool theMatchIsOver = false;
    std::vector<bool> listCheckCarDestroy;

  private:
    void moveCard(int idCar, int position);

    std::vector<int> order_;
};
