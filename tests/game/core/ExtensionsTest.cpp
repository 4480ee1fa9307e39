/*
 * Checks the static helpers of Extensions, CollisionUtils and SysUtils, first on plain values and
 * then on live engine objects. The fixtures derive from enginetest::RuntimeTest, whose Frames and
 * logs the later tests use. Extensions::rng is shared state that outlives a test, so the shuffle
 * tests compare against a copied state or a fixed seed. LocaleExtensions replaces the static
 * tables of GameDataManager and puts them back in its destructor. ScreenExtensions fixes the
 * screen size and the field of view, so that pixel results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/MathTestUtil.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScopedScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "game/core/CollisionUtils.h"
#include "game/core/Extensions.h"
#include "game/core/SysUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameLanguage.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// One tolerance for the vector checks below; 1e-3 leaves room for float rounding when positions
// pass through parent scales.
void ExpectNear(Vector3 actual, Vector3 expected) { mathtest::ExpectNear(actual, expected, 1e-3f); }

TEST(Extensions, ApproximatelyIsExactToTheSmallestStep) {
    // The smallest positive float puts the last two cases exactly on the ends of the accepted
    // range, so the order of the arguments matters. With denormals flushed to zero the two cases
    // could not be told apart.
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float left;
        float right;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {1.0f, std::nextafter(1.0f, 2.0f), false},
        {0.0f, -0.0f, true},
        {0.0f, tiny, true},   // the difference -tiny is inside [-tiny, tiny)
        {tiny, 0.0f, false},  // +tiny is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " vs " << c.right);
        EXPECT_EQ(Extensions::Approximately(c.left, c.right), c.expected);
    }
    // One component that is a single float step off is enough to make two vectors differ.
    EXPECT_FALSE(Extensions::Approximately(Vector3(1, 2, 3), Vector3(1, 2, std::nextafter(3.0f, 4.0f))));
    EXPECT_TRUE(Extensions::Approximately(Quaternion::identity, Quaternion::identity));
}

TEST(Extensions, InvalidValuesAndVectors) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(Extensions::IsNaN({0, nan, 0}));
    EXPECT_FALSE(Extensions::IsNaN({0, inf, 0}));
    // The check is wider than IsNaN: one infinite component already makes the vector invalid.
    EXPECT_TRUE(Extensions::IsInvaildVector({0, 0, -inf}));
    EXPECT_FALSE(Extensions::IsInvaildVector({1, 2, 3}));
    EXPECT_TRUE(Extensions::IsInvaildValue(nan));
    // The largest finite float is still valid, so the test is for non-finite values and not for a
    // limit on size.
    EXPECT_FALSE(Extensions::IsInvaildValue(std::numeric_limits<float>::max()));
}

TEST(Extensions, ToIntReadsDecimalsAndRefusesTheRest) {
    EXPECT_EQ(Extensions::ToInt("42"), 42);
    EXPECT_EQ(Extensions::ToInt(" -7 "), -7);
    EXPECT_EQ(Extensions::ToInt(std::string("+3")), 3);
    // A null pointer gives 0, whereas the empty string below throws, so the two are not
    // interchangeable inputs.
    EXPECT_EQ(Extensions::ToInt(static_cast<const char*>(nullptr)), 0);
    for (const char* bad : {"", "abc", "1.5", "12a", "- 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Extensions::ToInt(bad), std::invalid_argument);
    }
    // One more than the largest 32-bit int, 2147483647. Overflow has its own exception type, so a
    // caller that catches only std::invalid_argument lets this one through.
    EXPECT_THROW(Extensions::ToInt("2147483648"), std::out_of_range);
}

TEST(Extensions, ConvertToFallsBackToTheDefault) {
    EXPECT_EQ(Extensions::ConvertTo<int>(std::string("12")), 12);
    // Unlike ToInt, unreadable text does not throw here. For int the result is 0, the same as for
    // a real "0"; the optional form below tells the two apart by returning nullopt.
    EXPECT_EQ(Extensions::ConvertTo<int>(std::string("twelve")), 0);
    EXPECT_EQ(Extensions::ConvertTo<int>(2.5), 2);  // halves to even
    // Far outside the range of int, where a plain C++ cast would be undefined, so the range has to
    // be checked before narrowing.
    EXPECT_EQ(Extensions::ConvertTo<int>(1e20), 0);
    EXPECT_EQ(Extensions::ConvertTo<std::optional<float>>(std::string("0.5")), std::optional<float>(0.5f));
    EXPECT_EQ(Extensions::ConvertTo<std::optional<float>>(std::string("x")), std::nullopt);
    EXPECT_EQ(Extensions::ConvertTo<bool>(std::string("True")), true);
    EXPECT_EQ(Extensions::ConvertTo<std::string>(std::string("same")), "same");
}

TEST(Extensions, ConvertToTextWritesTheStandardText) {
    EXPECT_EQ(Extensions::ConvertTo<std::string>(1.5), "1.5");
    // The value must be written as a float. Widened to double first, its shortest text would be
    // 0.10000000149011612.
    EXPECT_EQ(Extensions::ConvertTo<std::string>(0.1f), "0.1");
    EXPECT_EQ(Extensions::ConvertTo<std::string>(2.0), "2");
    EXPECT_EQ(Extensions::ConvertTo<std::string>(-42), "-42");
    // Booleans are written with a capital letter, the same spelling that ConvertTo<bool> reads in
    // the test above.
    EXPECT_EQ(Extensions::ConvertTo<std::string>(true), "True");
    EXPECT_EQ(Extensions::ConvertTo<std::string>(false), "False");
    // A char becomes the character itself, not its code 120.
    EXPECT_EQ(Extensions::ConvertTo<std::string>('x'), "x");
    EXPECT_EQ(Extensions::ConvertTo<std::optional<std::string>>(1.25), std::optional<std::string>("1.25"));
}

TEST(Extensions, NameHelpers) {
    EXPECT_EQ(Extensions::ToSucceed("Login"), "LoginSucceed");
    EXPECT_EQ(Extensions::ToFailed("Login"), "LoginFailed");
    EXPECT_EQ(Extensions::ToEvent("OpenMailUI"), "EventOpenMailUI");
    const std::vector<std::string> one{"only"};
    // With one entry there is only one possible answer, so the check holds whatever state the
    // generator is in.
    EXPECT_EQ(Extensions::Random(one), "only");
    EXPECT_EQ(Extensions::Random({}), "");
}

TEST(Extensions, ShuffleOfOneEntryDrawsNothing) {
    const engine::RandomState before = Extensions::rng;
    std::vector<int> single{7};
    Extensions::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{7});
    // NextUInt advances the state it is called on, so the comparison needs a second, mutable copy.
    // Equal next values show that Shuffle consumed nothing from the shared stream.
    engine::RandomState untouched = before;
    EXPECT_EQ(Extensions::rng.NextUInt(), untouched.NextUInt());
}

TEST(Extensions, ShuffleKeepsTheEntriesAndDrawsOncePerSwap) {
    // The seed must equal the one given to expected below, or the two streams cannot be compared.
    Extensions::rng.InitState(11);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    Extensions::Shuffle(list);
    std::vector<int> sorted = list;
    // Sorting takes the order out of the comparison: the check is that no entry was lost or
    // doubled, whatever permutation the seed gives.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Five draws for six entries: the stream continues where a fresh one would after five.
    engine::RandomState expected(11);
    for (int i = 0; i < 5; ++i) expected.NextUInt();
    EXPECT_EQ(Extensions::rng.NextUInt(), expected.NextUInt());
}

TEST(Extensions, ListHelpers) {
    std::vector<int> list{1};
    const int array[] = {2, 3, 4};
    // The last argument caps how many entries are taken from the front: 2 of {2, 3, 4} appends 2
    // and 3. The list itself is returned, so calls can be chained.
    std::vector<int>& same = Extensions::AddRange(list, std::span<const int>(array), 2);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    Extensions::AddRange(list, std::span<const int>(array), 10);  // no more than there are
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(Extensions::ToGameList<int>(std::span<const int>(array)), (std::vector<int>{2, 3, 4}));
}

// A hit record of its own: the sort takes anything with a distance.
struct PlainHit {
    float distance;
    int id;
};

TEST(CollisionUtils, SortIsStableOnEqualDistancesAndStaysInItsRange) {
    // The ids number the input order, which makes stability visible: the two hits at distance 1
    // must stay 2, 4 and the three at distance 3 must stay 1, 3, 5.
    std::vector<PlainHit> hits{{9, 0}, {3, 1}, {1, 2}, {3, 3}, {1, 4}, {3, 5}, {0, 6}};
    // Id 6 has the smallest distance, 0, and would move to the front if the range included it; it
    // has to stay last.
    CollisionUtils::Sort(hits, 0, 6, CollisionUtils::CompareHits);  // the last entry lies outside
    std::vector<int> order;
    for (const PlainHit& hit : hits) order.push_back(hit.id);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3, 5, 0, 6}));
    // Every < or > with a NaN is false, which would make it look equal to everything and break the
    // ordering. The comparison therefore gives NaN a fixed place before all numbers, even negative
    // ones.
    EXPECT_LT(CollisionUtils::CompareHits(PlainHit{std::nanf(""), 0}, PlainHit{-1, 0}), 0);
}

TEST(SysUtils, Md5OfKnownTexts) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"玩家", "069a4b89ae4e24f7718e5df99e80b75d"},
    };
    // The digest is taken over bytes, so the non-ASCII case holds only while its literal keeps the
    // same encoding. Digits are lower case and a leading zero is kept.
    for (const Case& c : cases) EXPECT_EQ(SysUtils::GenerateMD5(c.text), c.digest) << c.text;
}

class EngineExtensions : public enginetest::RuntimeTest {};

TEST_F(EngineExtensions, EngineNullTreatsDestroyedObjectsAsAbsent) {
    // The null checks also accept pointers to types that are not engine objects; for those only an
    // empty pointer counts as null.
    auto plain = std::make_shared<int>(1);
    std::shared_ptr<int> empty;
    EXPECT_FALSE(Extensions::IsEngineNull(plain));
    EXPECT_TRUE(Extensions::IsNotEngineNull(plain));
    EXPECT_TRUE(Extensions::IsEngineNull(empty));

    GameObject* object = GameObject::Create("enemy");
    engine::Ref<GameObject> ref(object);
    EXPECT_TRUE(Extensions::IsNotEngineNull(object));
    EXPECT_TRUE(Extensions::IsNotEngineNull(ref));
    engine::Object::Destroy(object);
    EXPECT_TRUE(Extensions::IsEngineNull(object));  // destroyed, still in memory until the frame ends
    EXPECT_FALSE(Extensions::IsNotEngineNull(ref));
    // After this frame the memory behind object may be gone, so from here on only ref may be
    // asked.
    Frames(1);
    EXPECT_TRUE(Extensions::IsEngineNull(ref));
    EXPECT_TRUE(Extensions::IsEngineNull(static_cast<GameObject*>(nullptr)));

    engine::Transform* fallback = GameObject::Create("fallback")->transform();
    EXPECT_EQ(Extensions::IsOr<engine::Transform>(nullptr, fallback), fallback);
}

TEST_F(EngineExtensions, BoundsOfASmallHierarchy) {
    // root at (10, 0, 0) scaled 2; a unit box at local (1, 0, 0) and a 2-wide box at local (-1, 0, 0).
    GameObject* root = GameObject::Create("root");
    root->transform()->SetPosition({10, 0, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    auto* right = GameObject::Create("right", root->transform())->AddComponent<engine::Renderer>();
    right->transform()->SetLocalPosition({1, 0, 0});
    right->SetLocalBounds(Bounds({}, {1, 1, 1}));
    auto* left = GameObject::Create("left", root->transform())->AddComponent<engine::Renderer>();
    // The root's scale also applies to offsets: the centre lands at 10 - 1 * 2 = 8, and the 2-wide
    // box becomes 4 wide, hence 6..10.
    left->transform()->SetLocalPosition({-1, 0, 0});
    left->SetLocalBounds(Bounds({}, {2, 1, 1}));
    // This box would reach x = 211 in world space, so counting the inactive renderer would be
    // obvious in the result.
    GameObject::Create("hidden", root->transform())->AddComponent<engine::Renderer>()->SetLocalBounds(
        Bounds({100, 0, 0}, {1, 1, 1}));
    // Index 2 is the third child created, so the creation order above must not change.
    root->transform()->GetChild(2)->gameObject()->SetActive(false);

    // World: right spans x 11..13, left 6..10.
    const Bounds world = Extensions::GetWorldBounds(*root);
    ExpectNear(world.min(), {6, -1, -1});
    ExpectNear(world.max(), {13, 1, 1});
    engine::Renderer* list[] = {right, left};
    const Bounds union_ = Extensions::ComputeBounds(list);
    ExpectNear(union_.center, world.center);
    ExpectNear(union_.size(), world.size());
    // No renderers give a box of size zero, not an inverted or infinite one.
    ExpectNear(Extensions::ComputeBounds({}).size(), Vector3::zero);

    // Local to root: x -2..1.5, no scale applied.
    engine::Renderer* withGap[] = {nullptr, right, left};
    const Bounds local = Extensions::ComputeLocalBounds(withGap, *root->transform());
    ExpectNear(local.min(), {-2, -0.5f, -0.5f});
    ExpectNear(local.max(), {1.5f, 0.5f, 0.5f});
    // The same box, sized by the root's world scale.
    const Bounds scaled = Extensions::GetLocalBounds(*root);
    ExpectNear(scaled.center, local.center);
    ExpectNear(scaled.size(), {7, 2, 2});
}

// Text and image tables, the language and the known sprites are restored after each test.
class LocaleExtensions : public enginetest::RuntimeTest {
protected:
    // The initialiser list copies the old state before the body overwrites it; assigning the
    // tables any earlier would save the test data instead.
    LocaleExtensions()
        : savedTexts_(GameDataManager::texts),
          savedImages_(GameDataManager::images),
          savedLanguage_(GameDataManager::CurrentLanguage) {
        GameDataManager::CurrentLanguage = GameLanguage::EN;
        GameDataManager::texts = GameDataManager::TranslationTable{{"确定", {"OK", "确定"}}, {"取消", {"Cancel"}}};
        // Three kinds of answer: one with a folder in it, a bare name, and one equal to its own
        // key. The tests below need one of each.
        GameDataManager::images = GameDataManager::TranslationTable{
            {"btn_ok", {"Lang/EN/btn_ok"}}, {"btn_go", {"btn_go_en"}}, {"btn_same", {"btn_same"}}};
    }
    // Runs even when an expectation failed. Clearing the loaded sprites keeps those registered by
    // Known from being found by later tests.
    ~LocaleExtensions() override {
        GameDataManager::texts = savedTexts_;
        GameDataManager::images = savedImages_;
        GameDataManager::CurrentLanguage = savedLanguage_;
        engine::Sprite::ClearLoaded();
    }

    // Registers the sprite under its path so that translation can load it, and returns the pointer
    // so that tests can compare identity and not just names.
    static std::shared_ptr<const engine::Sprite> Known(const char* path) {
        auto sprite = engine::Sprite::Make(path);
        engine::Sprite::Add(sprite);
        return sprite;
    }

private:
    // Optional, so that a table that was absent before the test becomes absent again.
    std::optional<GameDataManager::TranslationTable> savedTexts_;
    std::optional<GameDataManager::TranslationTable> savedImages_;
    GameLanguage savedLanguage_;
};

TEST_F(LocaleExtensions, ImageAnswerWithASlashIsLoadedAsItStandsButGetLocalePrefixes) {
    const auto unprefixed = Known("Lang/EN/btn_ok");
    const auto prefixed = Known("UIAssets/LangSprites/Lang/EN/btn_ok");
    auto* image = engine::ui::CreateWidget<engine::ui::Image>("ok", nullptr);
    image->sprite = Known("UIAssets/Common/btn_ok");

    // Both calls look up btn_ok and get Lang/EN/btn_ok. GetLocale puts UIAssets/LangSprites/ in
    // front of it, ToLocale on an image does not. With both paths registered, the sprite that
    // comes back shows which rule was applied.
    EXPECT_EQ(Extensions::GetLocale(image->sprite), prefixed);
    Extensions::ToLocale(image);
    EXPECT_EQ(image->sprite, unprefixed);
}

TEST_F(LocaleExtensions, ImageTranslationOfBareNamesAndMisses) {
    const auto translated = Known("UIAssets/LangSprites/btn_go_en");
    auto* go = engine::ui::CreateWidget<engine::ui::Image>("go", nullptr);
    go->sprite = Known("UIAssets/Common/btn_go");
    Extensions::ToLocale(go);
    EXPECT_EQ(go->sprite, translated);

    // No sprite is registered under UIAssets/LangSprites/btn_same, so a load attempt would return
    // nothing. Keeping the sprite shows that an answer equal to the key is left alone.
    const auto same = Known("UIAssets/Common/btn_same");
    auto* unchanged = engine::ui::CreateWidget<engine::ui::Image>("same", nullptr);
    unchanged->sprite = same;
    Extensions::ToLocale(unchanged);
    EXPECT_EQ(unchanged->sprite, same);
    EXPECT_EQ(Extensions::GetLocale(same), same);

    engine::Sprite::ClearLoaded();  // the translated sprite is missing: the image is left without one
    // The first translation left btn_go_en on the image, which has no table entry; the source
    // sprite is set again so that the lookup matches.
    go->sprite = engine::Sprite::Make("UIAssets/Common/btn_go");
    Extensions::ToLocale(go);
    EXPECT_EQ(go->sprite, nullptr);
}

TEST_F(LocaleExtensions, TextsTranslateInPlaceInactiveOnesIncluded) {
    EXPECT_EQ(Extensions::ToLocale("确定"), "OK");
    EXPECT_EQ(Extensions::ToLocale("没有"), "没有");

    GameObject* screen = engine::ui::CreateUiObject("screen");
    auto* ok = engine::ui::CreateWidget<engine::ui::Text>("ok", screen->transform(), "确定");
    GameObject* hidden = engine::ui::CreateUiObject("hidden", screen->transform());
    auto* cancel = engine::ui::CreateWidget<engine::ui::Text>("cancel", hidden->transform(), "取消");
    // Switching off the parent makes the cancel text inactive through the hierarchy, so the walk
    // over the screen has to visit inactive objects too.
    hidden->SetActive(false);
    Extensions::ToLocale(screen);
    EXPECT_EQ(ok->text, "OK");
    EXPECT_EQ(cancel->text, "Cancel");

    auto* single = engine::ui::CreateWidget<engine::ui::Text>("single", nullptr, "确定");
    Extensions::ToLocale(single);
    EXPECT_EQ(single->text, "OK");
}

TEST_F(LocaleExtensions, GreyImageTakesTheMenuMaterialAndBack) {
    auto* image = engine::ui::CreateWidget<engine::ui::Image>("icon", nullptr);
    Extensions::SetImgGray(image, true);  // no menu yet: left as it is
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "SetImgGray"), 1);

    GameMenu* menu = GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    // SetImgGray reaches the material through GameMenu::Instance, so going on without it would
    // make the checks below meaningless.
    ASSERT_EQ(GameMenu::Instance.Get(), menu);
    Extensions::SetImgGray(image, true);
    // The image points at the menu's own material, not at a copy, so a change to its _Gray value
    // shows on every image using it.
    EXPECT_EQ(image->material, menu->UIGrayMat);
    EXPECT_EQ(menu->UIGrayMat->GetFloat("_Gray"), 1.0f);
    Extensions::SetImgGray(image, false);
    // Switching grey off clears the override to null; rendering then falls back to the shared
    // default material.
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(image->materialForRendering(), engine::ui::Graphic::defaultMaterial());
}

// A 1000 x 500 screen and a camera at the origin with a 90 degree view.
class ScreenExtensions : public enginetest::RuntimeTest {
protected:
    // Members are initialised before this body runs, so camera already exists. At 90 degrees the
    // visible height at distance d is 2 * d.
    ScreenExtensions() { camera->fieldOfView = 90.0f; }

    enginetest::ScopedScreen screen{1000, 500};
    engine::Camera* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
};

TEST_F(ScreenExtensions, PixelsPerUnitShrinkWithDistance) {
    EXPECT_NEAR(Extensions::PixelsPerUnit(*camera, 10.0f), 25.0f, 1e-3f);  // 500 px over 20 units
    EXPECT_NEAR(Extensions::PixelsPerUnit(*camera, 5.0f), 50.0f, 1e-3f);
    // The reciprocal of the first result: 1 / 25 = 0.04.
    EXPECT_NEAR(Extensions::UnitsPerPixel(*camera, 10.0f), 0.04f, 1e-6f);
}

TEST_F(ScreenExtensions, RectOnScreenCountsYFromTheTop) {
    // A 4 x 2 rectangle centred 10 in front: spans 100 x 50 px around the screen centre.
    auto* rect = engine::ui::CreateUiObject("panel")->GetComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {4, 2};
    rect->transform()->SetPosition({0, 0, 10});
    const engine::Rect onScreen = Extensions::GetScreenPositionFromRect(*rect, *camera);
    EXPECT_NEAR(onScreen.x, 450.0f, 1e-3f);
    // Measured from the bottom the rectangle spans 225 to 275. The result holds the top edge
    // counted downwards, so 275 becomes 500 - 275 = 225.
    EXPECT_NEAR(onScreen.y, 500.0f - 275.0f, 1e-3f);
    EXPECT_NEAR(onScreen.width, 100.0f, 1e-3f);
    EXPECT_NEAR(onScreen.height, 50.0f, 1e-3f);
}

TEST_F(ScreenExtensions, MarkerSitsAtTheTopOfTheFill) {
    auto* bar = engine::ui::CreateWidget<engine::ui::Image>("bar", nullptr);
    bar->rectTransform()->sizeDelta = {20, 200};  // y from -100 to 100
    bar->SetFillAmount(0.25f);
    engine::Transform* marker = GameObject::Create("marker")->transform();
    marker->SetLocalPosition({3, 7, 9});
    Extensions::ToProgressTop(*marker, *bar);
    // Only y is replaced: -100 + 0.25 * 200 = -50. The marker's own x and z stay.
    ExpectNear(marker->localPosition(), {3, -50, 9});
}

}  // namespace
