#pragma once
// A profile card of the online arena's ranking board: a car's flag and name, and a mark shown
// once that car is wrecked.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProfileCar : public engine::Component {
    RAVELOCK_COMPONENT(ProfileCar)
  public:
    int idCar = 0;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Image> imageFlag;
    engine::Ref<engine::GameObject> imageDestroy;
    std::string nameCar;
    std::string spriteCar;  // sprite name of the flag ("Flags/us_64")

    ProfileCar();
    void CallStart(const std::string& name, const std::string& sprite);
    void CallDestroy();
};
