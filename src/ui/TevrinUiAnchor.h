#pragma once
// A layout aid for whoever builds screens: it turned the offsets of every element below it into
// anchors while a scene was being edited, so the element kept its place and stretched with its
// parent. Our screens are built in code with their anchors already set, so nothing of it runs
// while the game runs; the component only marks the subtrees that were laid out that way.
#include "platform/engine/Component.h"

class TevrinUiAnchor : public engine::Component {
    RAVELOCK_COMPONENT(TevrinUiAnchor)
};
