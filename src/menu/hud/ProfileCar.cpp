/*
 * Fills a ranking card with a car's name and flag and toggles its wrecked mark. Unset widgets are
 * skipped, but the name and sprite strings are stored regardless.
 */
#include "menu/hud/ProfileCar.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

ProfileCar::ProfileCar() {
    operation("CallDestroy", [this] { CallDestroy(); });
    field("idCar", &idCar);
    field("nameCar", &nameCar);
    field("spriteCar", &spriteCar);
}

void ProfileCar::CallStart(const std::string& name, const std::string& sprite) {
    if (imageFlag) imageFlag->sprite = sprite;
    if (textName) textName->text = name;
    // Clears an earlier wreck, so a card can be filled again.
    if (imageDestroy) imageDestroy->setActive(false);
    nameCar = name;
    spriteCar = sprite;
}

void ProfileCar::CallDestroy() {
    if (imageDestroy) imageDestroy->setActive(true);
}
