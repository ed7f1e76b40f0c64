/*
 * Downloads a picture, decodes it and swaps it onto an image widget. Each check that fails returns
 * before the widget is touched, so the old picture stays whole.
 */
#include "services/promotion/MoreGameIcon.h"

#include <functional>

#include "platform/device/WebDownload.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

std::string MoreGameIcon::SpriteName(const std::string& url) {
    // The same address gives the same name within one run. std::hash values may differ between
    // builds or runs, so these names should not be stored.
    return "download/" + std::to_string(std::hash<std::string>{}(url));
}

void MoreGameIcon::Display(const std::string& url, engine::Image* img) {
    if (!img) return;
    if (!engine::WebDownload::fetchable(url)) {
        engine::logWarn("promo", "icon address refused (not http or https); keeping the picture");
        return;
    }
    engine::Ref<engine::Image> target(img);
    engine::WebDownload::current().fetch(url, [target, url](bool ok, const std::string& bytes) {
        // The image may have been destroyed while the download was running; in that case the bytes
        // are dropped without decoding.
        if (!target) return;
        if (!ok) {
            engine::logInfo("promo", "icon download failed; keeping the button's picture");
            return;
        }
        std::string why;
        std::string name = SpriteName(url);
        auto tex = engine::Texture::decode(bytes, name, &why);
        if (!tex) {
            engine::logWarn("promo", "downloaded icon refused ({}); keeping the button's picture",
                            why);
            return;
        }
        // The texture is registered first, so the name can already be resolved when the image
        // starts to use it.
        engine::Texture::remember(name, std::move(tex));
        target->sprite = name;
        target->sliced = false;
        // Full white leaves the icon's own colours unchanged if the image had a tint before.
        target->color = {1, 1, 1, 1};
    });
}
