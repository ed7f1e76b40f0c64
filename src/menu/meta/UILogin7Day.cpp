/*
 * Runs a seven-day reward calendar and its popup. The settings store holds the day number, a
 * claimed flag and a date; CheckClaimedLogin moves the day on, and both the menu's CheckLogin7Day
 * and the popup's SetUIStart call it, so either may run first. SetUIStart then fills countLogin
 * and isReady, which ButtonClaim relies on to pay the right day once before it sets the flag. The
 * video button ends in the same ButtonClaim, called from the ad callback.
 */
#include "menu/meta/UILogin7Day.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/GameManager.h"
#include "core/Progress.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "services/ads/AdsManager.h"
#include "ui/AnimationPopup.h"

// Optional hooks for paying coins and cars. While one is empty, ButtonClaim writes that reward to
// the settings store itself.
std::function<void(int, glm::vec2)> UILogin7Day::increaseTotalPoint;
std::function<void(int)> UILogin7Day::unlockCar;

namespace {

engine::SettingsStore& store() {
    return engine::SettingsStore::global();
}

// Splits "12/31/2023" style text at one separator into exactly three whole numbers; `digits`
// gets the length of the first one (a four-digit first number is a year).
bool threeNumbers(std::string_view s, char sep, std::array<int, 3>* out, size_t* firstDigits) {
    size_t part = 0, len = 0;
    int v = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        // The extra pass at i == s.size() acts as a closing separator, so the last number is
        // stored by the same branch as the others.
        if (i == s.size() || s[i] == sep) {
            // An empty part, as in "12//2023", fails here. The part test has to come before the
            // write, since a fourth number would land past the end of the array, and the limit of
            // four digits keeps v below 10000.
            if (len == 0 || len > 4 || part > 2) return false;
            (*out)[part] = v;
            if (part == 0) *firstDigits = len;
            ++part;
            v = 0;
            len = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
        ++len;
    }
    return part == 3;
}

// "h:mm", "h:mm:ss", each optionally followed by AM/PM (any case, dots allowed: "p.m.").
bool readTime(std::string_view s, engine::DateTime* t) {
    // Digits and colons go to one string and letters to the other, while spaces and dots are
    // dropped, so "3:07 p.m." leaves "3:07" and "PM".
    std::string clock, meridiem;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == ':')
            clock += c;
        else if (std::isalpha(static_cast<unsigned char>(c)))
            meridiem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (c != ' ' && c != '.')
            return false;
    }
    // The seconds stay 0 when the text has only hours and minutes.
    std::array<int, 3> hms{0, 0, 0};
    size_t part = 0, len = 0;
    int v = 0;
    for (size_t i = 0; i <= clock.size(); ++i) {
        if (i == clock.size() || clock[i] == ':') {
            if (len == 0 || len > 2 || part > 2) return false;
            hms[part++] = v;
            v = 0;
            len = 0;
            continue;
        }
        v = v * 10 + (clock[i] - '0');
        ++len;
    }
    if (part < 2) return false;
    int hour = hms[0];
    if (meridiem == "AM" || meridiem == "PM") {
        if (hour < 1 || hour > 12) return false;
        // Twelve wraps to 0 before the PM offset is added: 12:05 AM gives hour 0, 12:05 PM gives
        // 12 and 3:07 PM gives 15.
        hour = hour % 12 + (meridiem == "PM" ? 12 : 0);
    } else if (!meridiem.empty()) {
        return false;
    }
    t->hour = hour;
    t->minute = hms[1];
    t->second = hms[2];
    return true;
}

// Text of whitespace alone gives an empty string; without the npos test, substr would throw.
std::string trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

UILogin7Day::UILogin7Day() {
    operation("SetUIStart", [this] { SetUIStart(); });
    operation("ButtonClaim", [this](int mul) { ButtonClaim(mul); });
    operation("ButtonClaimX2Ads", [this] { ButtonClaimX2Ads(); });
    operation("CloseLogin", [this] { CloseLogin(); });
    field("countLogin", &countLogin);
    field("isReady", &isReady);
}

void UILogin7Day::awake() {
    engine::Instance<UILogin7Day>::offer(this);
}

void UILogin7Day::start() {
    SetUIStart();
}

// The popup is built inactive, so the lookup does not depend on awake having offered it: it falls
// back to a scene search and offers what it finds for later calls.
UILogin7Day* UILogin7Day::instance() {
    if (auto* live = engine::Instance<UILogin7Day>::get()) return live;
    auto* found = engine::SceneManager::findObjectOfType<UILogin7Day>(true);
    if (found) engine::Instance<UILogin7Day>::offer(found);
    return found;
}

// --- calendar ------------------------------------------------------------------------------------

int UILogin7Day::GetCountDayLogin() {
    return store().getInt(LOGIN7DAY_COUNT, 0);
}

// Sets the three keys together, which leaves day 1 open and dated now.
void UILogin7Day::StartCalendar(const engine::DateTime& now) {
    store().setString(LOGIN7DAY_LAST_DAY_PLAY, now.toIso());
    store().setInt(LOGIN7DAY_COUNT, 1);
    store().setInt(LOGIN7DAY_CLAIMED, 0);
}

// Returns whether the current day's reward is already taken, and moves the calendar on as a side
// effect. If day 3 was claimed and the date now differs from the stored one, it stores day 4, flag
// 0 and today's date, and returns false. A gap of several days still adds only one.
bool UILogin7Day::CheckClaimedLogin() {
    auto& s = store();
    const engine::DateTime now = engine::Device::current().localNow();
    if (!s.hasKey(LOGIN7DAY_LAST_DAY_PLAY)) {
        StartCalendar(now);
        return false;
    }
    const std::string text = s.getString(LOGIN7DAY_LAST_DAY_PLAY);
    std::optional<engine::DateTime> last = ParseLastDayPlay(text);
    if (!last) {
        // A date nobody can read must not lock the calendar: start it afresh, as on a first run.
        engine::logWarn("login7",
                        "settings key \"{}\" holds an unreadable date \"{}\"; "
                        "the seven-day calendar starts again from day 1",
                        LOGIN7DAY_LAST_DAY_PLAY, text);
        StartCalendar(now);
        return false;
    }
    if (text != last->toIso()) {
        // An older save's device date text: keep the same moment in the form that always reads.
        s.setString(LOGIN7DAY_LAST_DAY_PLAY, last->toIso());
    }
    // An unclaimed day waits however many dates pass, because the count rises only after a claim.
    if (s.getInt(LOGIN7DAY_CLAIMED, 0) != 1) return false;
    if (last->sameDate(now)) return true;
    s.setInt(LOGIN7DAY_CLAIMED, 0);
    s.setString(LOGIN7DAY_LAST_DAY_PLAY, now.toIso());
    s.setInt(LOGIN7DAY_COUNT, std::min(GetCountDayLogin() + 1, kFinished));
    return false;
}

bool UILogin7Day::CheckLogin7Day(engine::GameObject* uiLogin7Day, engine::GameObject* button7Day) {
    auto hideForGood = [&] {
        if (button7Day) button7Day->setActive(false);
        if (uiLogin7Day) uiLogin7Day->setActive(false);
    };
    // Tested before CheckClaimedLogin, so a finished calendar is left untouched in the store.
    if (GetCountDayLogin() > kDays) {
        hideForGood();
        return false;
    }
    const bool claimed = CheckClaimedLogin();
    // The first menu start on a date after day 7 was claimed finishes the calendar right here:
    // there is no eighth day to offer.
    if (GetCountDayLogin() > kDays) {
        hideForGood();
        return false;
    }
    // There is nothing to open today, but the calendar button stays because days remain.
    if (claimed) return false;
    ShowPopLogin7D(uiLogin7Day);
    return uiLogin7Day != nullptr;
}

void UILogin7Day::ShowPopLogin7D(engine::GameObject* uiLogin7Day) {
    if (!uiLogin7Day) {
        engine::logWarn("login7", "ShowPopLogin7D: the menu has no seven-day login popup");
        return;
    }
    uiLogin7Day->setActive(true);
    if (auto* pop = uiLogin7Day->getComponent<AnimationPopup>()) pop->Reset();
}

// Tries the ISO form first, then the date orders of older device texts, and returns the first
// candidate that isValid accepts, or nothing.
std::optional<engine::DateTime> UILogin7Day::ParseLastDayPlay(std::string_view raw) {
    const std::string text = trimmed(raw);
    if (text.empty()) return std::nullopt;
    if (auto iso = engine::DateTime::parseIso(text)) return iso;

    const size_t space = text.find(' ');
    std::string_view datePart = std::string_view(text).substr(0, space);
    std::string_view timePart =
        space == std::string::npos ? std::string_view{} : std::string_view(text).substr(space + 1);
    // Some locales end the date with its separator ("05.03.2024." or "5.3.2024 г.").
    if (!datePart.empty() && datePart.back() == '.') datePart.remove_suffix(1);

    char sep = 0;
    for (char c : {'/', '.', '-'})
        if (datePart.find(c) != std::string_view::npos) {
            sep = c;
            break;
        }
    if (!sep) return std::nullopt;
    std::array<int, 3> n{};
    size_t firstDigits = 0;
    if (!threeNumbers(datePart, sep, &n, &firstDigits)) return std::nullopt;

    auto make = [](int y, int m, int d) {
        engine::DateTime t;
        // Two-digit years count from 2000, so 24 becomes 2024.
        t.year = y < 100 ? 2000 + y : y;
        t.month = m;
        t.day = d;
        return t;
    };
    // The order of the candidates settles ambiguous dates: 3/5/2024 is taken as 5 March, while
    // 25/12/2023 fails as month 25 and falls to the second reading, 25 December.
    std::vector<engine::DateTime> candidates;
    if (firstDigits == 4) {
        candidates.push_back(make(n[0], n[1], n[2]));
    } else if (sep == '/') {
        candidates.push_back(make(n[2], n[0], n[1]));  // the phone default: month first
        candidates.push_back(make(n[2], n[1], n[0]));  // day first, when that is the only reading
    } else {
        candidates.push_back(make(n[2], n[1], n[0]));
    }
    for (engine::DateTime t : candidates) {
        // Here t is a copy, so each candidate gets its own time. A time that cannot be read
        // rejects the whole text instead of falling back to the date alone.
        if (!timePart.empty() && !readTime(timePart, &t)) return std::nullopt;
        if (t.isValid()) return t;
    }
    return std::nullopt;
}

// --- popup ---------------------------------------------------------------------------------------

engine::GameObject* UILogin7Day::cell(int day) const {
    // Days count from 1 and the list from 0. A day without an entry gives null, which
    // setClaimedSign and setHighlight accept.
    if (day < 1 || day > static_cast<int>(listUIReward.size())) return nullptr;
    return listUIReward[day - 1].get();
}

void UILogin7Day::setClaimedSign(engine::GameObject* c, bool on) {
    if (!c) return;
    // The reward body is child 2 of the cell and holds icon, amount and sign in that order, so
    // reordering the built tree breaks these lookups.
    engine::GameObject* body = c->child(2);
    engine::GameObject* sign = body ? body->child(2) : nullptr;
    if (sign) {
        sign->setActive(on);
        // The sign stands in for the reward: the amount and picture under it go.
        for (int i = 0; i < 2; ++i)
            if (engine::GameObject* under = body->child(i)) under->setActive(!on);
    } else
        engine::logWarn("login7", "day cell \"{}\" has no claimed sign (child 2 of child 2)",
                        c->name());
}

void UILogin7Day::setHighlight(engine::GameObject* c, bool on) {
    if (!c) return;
    if (engine::GameObject* h = c->child(0))
        h->setActive(on);
    else
        engine::logWarn("login7", "day cell \"{}\" has no highlight (child 0)", c->name());
}

// Days 3 and 7 have no start point and give null, for which ButtonClaim uses the zero position.
engine::GameObject* UILogin7Day::coinStart(int day) const {
    switch (day) {
        case 1:
            return posCoin1.get();
        case 2:
            return posCoin2.get();
        case 4:
            return posCoin4.get();
        case 5:
            return posCoin5.get();
        case 6:
            return posCoin6.get();
        default:
            return nullptr;
    }
}

void UILogin7Day::hideClaimButtons() {
    if (btnActiveClaim) btnActiveClaim->setActive(false);
    if (btnActiveClaimX2) btnActiveClaimX2->setActive(false);
}

// Draws the popup from the stored calendar and decides whether a claim is possible. With day 4
// open, cells 1 to 3 get the claimed sign, cell 4 gets the highlight and isReady becomes true;
// with day 4 already claimed, cell 4 gets the sign as well and both buttons go.
void UILogin7Day::SetUIStart() {
    // Settle the day first, so the popup never shows a day the calendar has already moved past
    // (a popup that starts before the menu's own check would otherwise offer yesterday's reward
    // a second time).
    const bool claimed = CheckClaimedLogin();
    countLogin = GetCountDayLogin();
    if (countLogin > kDays) {
        for (int d = 1; d <= kDays; ++d) {
            setHighlight(cell(d), false);
            setClaimedSign(cell(d), true);
        }
        hideClaimButtons();
        isReady = false;
        return;
    }
    for (int d = 1; d < countLogin; ++d) setClaimedSign(cell(d), true);
    // Must come before the kDayCar lookup at the end, where a count of 0 would read index -1.
    if (countLogin < 1) countLogin = 1;
    if (claimed) {
        setClaimedSign(cell(countLogin), true);
        hideClaimButtons();
        isReady = false;
    } else {
        setHighlight(cell(countLogin), true);
        isReady = true;
    }
    // ButtonClaim ignores the multiplier for a car, so a car day does not offer the video claim.
    if (kDayCar[countLogin - 1] >= 0 && btnActiveClaimX2) btnActiveClaimX2->setActive(false);
}

void UILogin7Day::ButtonClaim(int mul) {
    // This guard keeps a day from being paid twice: isReady drops with the first claim, so a
    // second press, or a video that finishes after the plain claim, does nothing.
    if (!isReady) return;
    if (countLogin < 1 || countLogin > kDays) return;
    const int day = countLogin;
    const int coins = kDayCoins[day - 1];
    if (coins > 0) {
        const int point = coins * mul;
        engine::GameObject* from = coinStart(day);
        const glm::vec2 pos = from ? glm::vec2(from->transform().position()) : glm::vec2(0.0f);
        if (increaseTotalPoint) {
            increaseTotalPoint(point, pos);
        } else {
            engine::logInfo("login7", "no garage to pay day {}: storing {} coins directly", day,
                            point);
            store().add(GameManager::TotalPoint, point);
        }
    } else {
        const int car = kDayCar[day - 1];
        if (unlockCar) {
            unlockCar(car);
        } else {
            engine::logInfo("login7", "no garage to show car {}: storing it directly", car);
            store().setInt(Progress::carKey(car), 1);
        }
    }
    hideClaimButtons();
    isReady = false;
    setClaimedSign(cell(day), true);
    setHighlight(cell(day), false);
    // Only the flag is stored here; the day number stays until CheckClaimedLogin sees another
    // date.
    store().setInt(LOGIN7DAY_CLAIMED, 1);
    if (auto* ads = AdsManager::Instance())
        ads->ShowMessage(std::string(NOTI_SUCCESSFULLY));
    else
        engine::Device::current().showToast(NOTI_SUCCESSFULLY);
}

void UILogin7Day::ButtonClaimX2Ads() {
    auto* ads = AdsManager::Instance();
    if (!ads) {
        engine::logWarn("login7", "ButtonClaimX2Ads: no AdsManager to show the video");
        return;
    }
    // The reward may arrive when the popup is already gone, so the callback holds a Ref and tests
    // it first.
    engine::Ref<UILogin7Day> self(this);
    ads->ShowRewardedAd([self] {
        if (self) self->ButtonClaim(3);
    });
}

// Leaves the calendar as it is, so an unclaimed day is offered again at the next menu check.
void UILogin7Day::CloseLogin() {
    gameObject().setActive(false);
}
