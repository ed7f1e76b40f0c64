/*
 * Keeps the cards' order and the player's rank as cars are wrecked. A wreck report first passes
 * markDestroyed(), which drops repeats, then moves the wrecked car's card and updates the count on
 * which later positions depend. Cards are added before any of this.
 */
#include "modes/arena/RankingBoard.h"

#include <algorithm>

RankingBoard::RankingBoard(int maxAICar) : maxAICar(maxAICar) {}

int RankingBoard::addCard() {
    const int id = static_cast<int>(listCheckCarDestroy.size());
    listCheckCarDestroy.push_back(false);
    order_.push_back(id);
    return id;
}

int RankingBoard::positionOf(int idCar) const {
    auto it = std::find(order_.begin(), order_.end(), idCar);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void RankingBoard::moveCard(int idCar, int position) {
    const int from = positionOf(idCar);
    if (from < 0) return;
    const int to = std::clamp(position, 0, static_cast<int>(order_.size()) - 1);
    // The target is an index in the finished order, which is why the card is taken out before it
    // is put back.
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + to, idCar);
}

void RankingBoard::ChangeRankPlayerLast() {
    rankPlayer = maxAICar + 1;
    moveCard(0, static_cast<int>(order_.size()) - 1);
}

bool RankingBoard::markDestroyed(int idCar) {
    if (idCar < 0 || idCar >= static_cast<int>(listCheckCarDestroy.size())) return false;
    if (listCheckCarDestroy[static_cast<size_t>(idCar)]) return false;
    listCheckCarDestroy[static_cast<size_t>(idCar)] = true;
    return true;
}

void RankingBoard::UpdateProfileCar(int idCar) {
    // The count is read before it goes up: with 5 opponents the first wreck goes to index 5, the
    // bottom, and the second to index 4.
    moveCard(idCar, maxAICar - countCarDestroy);
    countCarDestroy += 1;
    if (countCarDestroy == maxAICar) theMatchIsOver = true;
}

void RankingBoard::ChangeRankPlayer() {
    rankPlayer = rankPlayer - 2 > 0 ? rankPlayer - 2 : 1;
    moveCard(0, rankPlayer - 1);
}

bool RankingBoard::opponentWrecked(int idCar) {
    if (idCar == 0 || !markDestroyed(idCar)) return false;
    UpdateProfileCar(idCar);
    ChangeRankPlayer();
    return true;
}

bool RankingBoard::playerWrecked() {
    if (!markDestroyed(0)) return false;
    // Must come before UpdateProfileCar() raises the count: after two wrecked opponents the player
    // is ranked 6 - 2 = 4.
    rankPlayer = maxAICar + 1 - countCarDestroy;
    UpdateProfileCar(0);
    return true;
}
