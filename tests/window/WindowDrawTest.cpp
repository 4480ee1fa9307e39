// The window back end drawn offscreen: what lands on which pixels, read back from the picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/window/PngFile.h"
#include "engine/window/WindowBackEnd.h"
#include "engine/object/RuntimeFixture.h"

namespace windowtest {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::window::Painter;
using engine::window::PixelRect;
using namespace engine::ui;

// Only the missing-glyph test passes this face to Open, and it skips itself when the file is not
// installed.
const engine::window::FontFace kLatinOnly{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};

// Fixture for tests that draw a frame and read its pixels back. Open comes first: it makes the
// back end and the canvas that the other helpers use. Place and Fill then add widgets, Frame draws
// them, and Lit counts what the last frame left on the picture. Widget positions run up from the
// bottom, pixel rectangles down from the top.
class Drawn : public enginetest::RuntimeTest {
protected:
    void TearDown() override {
        // The resolution and safe area are static state that outlives a test, so both are put back
        // here; otherwise the next test would start with this one's screen.
        engine::Screen::SetResolution(1080, 1920);
        engine::Screen::ClearSafeArea();
    }
    // A black picture of the screen's size with an overlay canvas covering it.
    void Open(int width, int height, std::optional<engine::window::FontFace> font = std::nullopt) {
        // The size is set before the back end opens, so that the picture comes out at the size the
        // test asked for. The black ground is what Lit counts against: with another colour every
        // empty pixel would count as lit.
        engine::Screen::SetResolution(width, height);
        engine::window::BackEndOptions options;
        options.ground = Color::black;
        options.font = font;
        std::string error;
        backEnd = engine::window::WindowBackEnd::Open(options, error);
        ASSERT_TRUE(backEnd) << error;
        engine::GameObject* root = CreateUiObject("Canvas");
        root->AddComponent<Canvas>();
        auto* rect = root->GetComponent<RectTransform>();
        rect->sizeDelta = {static_cast<float>(width), static_cast<float>(height)};
        // Centres the canvas on the screen, so that its bottom-left corner falls on screen point
        // (0,0). At 1080x1920 the centre is (540,960).
        root->transform()->SetLocalPosition({width / 2.0f, height / 2.0f, 0});
        canvas = root->transform();
    }
    // With equal anchors `size` is the widget's own size. With anchors apart it is added to the
    // span between them: a span of 1080 with -100 gives a width of 980. `at` is the offset of the
    // pivot from the anchor point, y upwards.
    template <class Widget>
    Widget* Place(const char* name, engine::Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                  Vector2 at) {
        Widget* widget = CreateWidget<Widget>(name, parent);
        auto* rect = widget->gameObject()->template GetComponent<RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(at);
        return widget;
    }
    // Anchors and pivot are all in the middle, so `at` is the offset of the image's centre from
    // the parent's centre. On a 400x400 canvas, {-100, 0} with size 100 covers pixels 50 to 149
    // across and 150 to 249 down.
    Image* Fill(const char* name, engine::Transform* parent, Vector2 size, Vector2 at, Color color) {
        Image* image = Place<Image>(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at);
        image->color = color;
        return image;
    }
    // Returns the back end's own picture, not a copy, so the reference holds only until the next
    // Open replaces the back end.
    Painter& Frame() {
        backEnd->DrawFrame();
        return backEnd->picture();
    }
    // Pixels in the rectangle whose colour is not the black ground.
    int Lit(PixelRect area) {
        const Painter& picture = backEnd->picture();
        int lit = 0;
        // The rectangle is clipped to the picture, so one that reaches past an edge reads no pixel
        // outside it. The right and bottom ends are exclusive, and the mask leaves the top byte
        // out of the comparison.
        for (int y = std::max(0, area.y); y < std::min(picture.height(), area.yMax()); ++y) {
            for (int x = std::max(0, area.x); x < std::min(picture.width(), area.xMax()); ++x) lit += (picture.PixelAt(x, y) & 0xFFFFFF) != 0;
        }
        return lit;
    }

    // Set by Open and owned here; a test that calls Open again in a loop replaces it.
    std::unique_ptr<engine::window::WindowBackEnd> backEnd;
    engine::Transform* canvas = nullptr;
};

TEST_F(Drawn, AnImageCoversExactlyItsPixelRectangleInBothOrientations) {
    struct Case {
        const char* what;
        int width, height;
        Vector2 anchorMin, anchorMax, pivot, size, at;
        PixelRect expected;  // top-left origin
    };
    // The expected y is counted from the top: in the first case 1920 - 20 - 100 = 1800. In the
    // landscape case the centre (960,540) moved by (100,-50) is (1060,490) from the bottom, so the
    // left edge is 1060 - 200 = 860 and the top is 1080 - 490 - 100 = 490.
    const Case cases[] = {
        {"bottom-left corner", 1080, 1920, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 1800, 200, 100}},
        {"top-right corner, pivot there", 1080, 1920, {1, 1}, {1, 1}, {1, 1}, {300, 150}, {0, 0}, {780, 0, 300, 150}},
        {"stretched over the lower half, inset", 1080, 1920, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {0, 0}, {50, 960, 980, 960}},
        {"centred and moved, landscape", 1920, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {100, -50}, {860, 490, 400, 200}},
        {"top-left, landscape", 1920, 1080, {0, 1}, {0, 1}, {0, 1}, {250, 80}, {20, -30}, {20, 30, 250, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A runtime for each case, so that the canvas and image of the case before are not drawn
        // into this one's counts.
        runtime = std::make_unique<engine::Runtime>();
        Open(c.width, c.height);
        Place<Image>("image", canvas, c.anchorMin, c.anchorMax, c.pivot, c.size, c.at)->color = Color::red;
        const Painter& picture = Frame();
        ASSERT_EQ(picture.width(), c.width);
        const PixelRect& e = c.expected;
        EXPECT_EQ(Lit(e), e.width * e.height) << "every pixel of the rectangle";
        // The same count over the whole picture as over the rectangle leaves no lit pixel for
        // anywhere else.
        EXPECT_EQ(Lit({0, 0, c.width, c.height}), e.width * e.height) << "nothing outside it";
        EXPECT_EQ(picture.PixelAt(e.x, e.y), Painter::Pack(Color::red));
    }
}

TEST_F(Drawn, CanvasGroupsFadeWhatIsBelowThem) {
    struct Case {
        const char* what;
        float outer, inner;
        bool innerIgnoresParents;
        int expectedRed;
    };
    // Over black, the red that remains is 255 times the effective alpha: 0.5 gives 127.5, and 0.5
    // * 0.5 gives 63.75. In the third case the inner 0.25 counts alone, again 63.75; multiplied by
    // the outer group it would be about 32.
    const Case cases[] = {
        {"one group at half", 0.5f, 1.0f, false, 128},
        {"two groups multiply", 0.5f, 0.5f, false, 64},
        {"a group that ignores the ones above", 0.5f, 0.25f, true, 64},
        {"fully faded", 0.0f, 1.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime = std::make_unique<engine::Runtime>();
        Open(400, 400);
        engine::GameObject* outer = CreateUiObject("outer", canvas);
        outer->AddComponent<CanvasGroup>()->alpha = c.outer;
        engine::GameObject* inner = CreateUiObject("inner", outer->transform());
        auto* group = inner->AddComponent<CanvasGroup>();
        group->alpha = c.inner;
        group->ignoreParentGroups = c.innerIgnoresParents;
        Fill("image", inner->transform(), {100, 100}, {0, 0}, Color::red);
        const Painter& picture = Frame();
        // Pixel (200,200) is the middle of the 100x100 image. The tolerance of 1 allows for either
        // way of rounding.
        EXPECT_NEAR(Painter::Red(picture.PixelAt(200, 200)), c.expectedRed, 1);
        EXPECT_EQ(Painter::Green(picture.PixelAt(200, 200)), 0);
    }
}

TEST_F(Drawn, AnImageWithTheGreyShaderDrawsItsColoursLuminance) {
    Open(400, 400);
    Image* plain = Fill("plain", canvas, {100, 100}, {-100, 0}, Color(0, 0.8f, 0, 1));
    Image* greyed = Fill("greyed", canvas, {100, 100}, {100, 0}, Color(0, 0.8f, 0, 1));
    greyed->material = std::make_shared<engine::Material>("UIGray", "UI/Gray");
    // The plain image gets a material too, so the test shows that the grey comes from the shader
    // and not from merely having a material.
    plain->material = std::make_shared<engine::Material>("Other");
    const Painter& picture = Frame();
    EXPECT_EQ(picture.PixelAt(100, 200), Painter::Pack(Color(0, 0.8f, 0, 1))) << "another material keeps the colour";
    const auto pixel = picture.PixelAt(300, 200);
    EXPECT_EQ(Painter::Red(pixel), Painter::Green(pixel));
    // Only green is set, so the luminance is green's weight 0.587 times 0.8, about 120 of 255. A
    // plain average of the channels would give 68 and fail.
    EXPECT_NEAR(Painter::Green(pixel), 0.587f * 0.8f * 255, 1);
}

TEST_F(Drawn, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    Open(400, 800);
    auto* scroll = Place<ScrollRect>("scroll", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
    // The content is three times as high as the view: uncut it would cover rows 100 to 699, while
    // the viewport is rows 300 to 499. That leaves 200 rows on either side which must stay black.
    Image* content = Fill("content", scroll->transform(), {200, 600}, {0, 0}, Color::green);
    scroll->content = engine::Ref<RectTransform>(content->rectTransform());
    // A sibling after the scroll view is not cut by it.
    Fill("after", canvas, {40, 40}, {150, 300}, Color::blue);
    Frame();
    EXPECT_EQ(Lit({100, 300, 200, 200}), 200 * 200) << "the viewport";
    EXPECT_EQ(Lit({100, 100, 200, 200}), 0) << "content above the viewport";
    EXPECT_EQ(Lit({100, 500, 200, 200}), 0) << "content below it";
    // The sibling's centre is 150 right of and 300 above the middle (200,400), at pixel (350,100),
    // so it starts at (330,80).
    EXPECT_EQ(Lit({330, 80, 40, 40}), 40 * 40) << "the sibling";
}

// Adds one centred label to the fixture. The tests must open a 400x400 screen, because the label's
// pixel rectangle is worked out for that size.
class Labels : public Drawn {
protected:
    Text* Label(const char* text, PixelRect& area) {
        Text* label = Place<Text>("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 80}, {0, 0});
        label->text = text;
        label->fontSize = 48;
        label->alignment = TextAnchor::MiddleCenter;
        // The label's 300x80 box centred on 400x400: (400 - 300) / 2 = 50 and (400 - 80) / 2 =
        // 160.
        area = {50, 160, 300, 80};
        return label;
    }
};

TEST_F(Labels, AChineseLabelDrawsInsideItsRectangleWithTheCjkFont) {
    Open(400, 400);
    PixelRect area;
    Label("第1波", area);
    Frame();
    // A loose lower bound: the exact number of lit pixels depends on the font, so the test asks
    // only for clearly more than stray dots.
    EXPECT_GT(Lit(area), 200) << "the glyphs leave pixels in the rectangle";
    EXPECT_EQ(Lit({0, 0, 400, 400}), Lit(area)) << "and none outside";
    // Boxes for missing glyphs would light pixels as well, so the pixel count alone does not show
    // that the font has the characters.
    EXPECT_EQ(backEnd->text().missingGlyphs(), 0u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(Labels, AFontWithoutCjkGlyphsShowsBoxesAndWarnsOnceNamingTheText) {
    if (!std::filesystem::exists(kLatinOnly.path)) GTEST_SKIP() << "no DejaVu font";
    Open(400, 400, kLatinOnly);
    PixelRect area;
    Label("第1波", area);
    Frame();
    // The second frame meets the same missing glyphs again, which is what shows that the warning
    // is not repeated per frame.
    Frame();
    EXPECT_GT(Lit(area), 200) << "boxes where the glyphs would be";
    EXPECT_GT(backEnd->text().missingGlyphs(), 0u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1) << "one warning over two frames";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "第1波"), 1);
}

TEST_F(Labels, AnUnchangedLabelRendersNoNewGlyphsAndAChangedOneOnlyItsNewCharacters) {
    Open(400, 400);
    PixelRect area;
    Text* label = Label("第1波", area);
    Frame();
    // The counter runs on over frames, so later checks compare with this value. The label has
    // three different characters, hence 3.
    const auto first = backEnd->text().glyphsRendered();
    EXPECT_EQ(first, 3u);
    Frame();
    EXPECT_EQ(backEnd->text().glyphsRendered(), first);
    label->text = "第2波";
    Frame();
    // Of "第2波" only the "2" is new, so the total goes from 3 to 4; drawing the whole label anew
    // would make it 6.
    EXPECT_EQ(backEnd->text().glyphsRendered(), first + 1);
}

TEST_F(Labels, RichTextColoursItsPartAndDropsTheMarkup) {
    Open(400, 400);
    PixelRect area;
    Text* label = Label("<color=#00FF00>88</color>", area);
    // The base colour is red so that text outside the tag's effect would show: markup drawn as
    // plain characters, or digits that missed their tag, would leave red pixels.
    label->color = Color::red;
    Frame();
    int green = 0, red = 0;
    const Painter& picture = backEnd->picture();
    for (int y = area.y; y < area.yMax(); ++y) {
        for (int x = area.x; x < area.xMax(); ++x) {
            // The threshold of 128 leaves out the faint edge pixels of the glyphs and counts only
            // clearly coloured ones.
            green += Painter::Green(picture.PixelAt(x, y)) > 128;
            red += Painter::Red(picture.PixelAt(x, y)) > 128;
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_EQ(red, 0) << "the markup itself is not drawn";
}

// A press recorder for the pointer handler path.
class Pad : public engine::MonoBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    // The journal belongs to the test and is only pointed to, so it must outlive every event this
    // component receives.
    explicit Pad(std::string* journal) : journal_(journal) {}
    void OnPointerDown(const PointerEventData& e) override { *journal_ += "down(" + Point(e.position) + ")"; }
    void OnDrag(const PointerEventData& e) override { *journal_ += "drag(" + Point(e.position) + ")"; }
    void OnPointerUp(const PointerEventData& e) override { *journal_ += "up(" + Point(e.position) + ")"; }

private:
    // Whole numbers keep the journal comparable as exact text; fractions are cut off, not rounded.
    static std::string Point(Vector2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
    std::string* journal_;
};

TEST_F(Drawn, TheMousePressesTheTopmostThingDrawnUnderIt) {
    Open(400, 400);
    int clicks = 0, coveredClicks = 0;
    auto* button = Place<Button>("button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-100, 0});
    button->onClick.AddListener([&] { ++clicks; });
    auto* covered = Place<Button>("covered", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {100, 0});
    covered->onClick.AddListener([&] { ++coveredClicks; });
    // Created after the covered button at the same place and size, so it is drawn on top of it.
    Fill("cover", canvas, {100, 100}, {100, 0}, Color::gray);
    // A see-through group over the first button: it lets the pointer through.
    engine::GameObject* glass = CreateUiObject("glass", canvas);
    glass->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Fill("pane", glass->transform(), {100, 100}, {-100, 0}, Color(1, 1, 1, 0.2f));
    Frame();
    auto& pointer = backEnd->pointer();
    // Pointer positions are given from the top left, with the picture's height as the second
    // argument to turn y over. (100,200) is the middle of the first button, (300,200) the middle
    // of the covered one.
    pointer.Down({100, 200}, 400);
    pointer.Up({100, 200}, 400);
    pointer.Down({300, 200}, 400);
    pointer.Up({300, 200}, 400);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coveredClicks, 0) << "the image drawn over it takes the press";
    // Pressed on the button, released off it: no tap.
    pointer.Down({100, 200}, 400);
    // (10,10) lies outside the button, which spans 50 to 149 across and 150 to 249 down, so the
    // count stays at 1.
    pointer.Up({10, 10}, 400);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Drawn, TheMouseDragsAPointerHandlerAsAFingerWould) {
    Open(400, 400);
    std::string journal;
    engine::GameObject* pad = Fill("pad", canvas, {200, 200}, {0, 0}, Color::gray)->gameObject();
    pad->AddComponent<Pad>(&journal);
    // A label on the pad hands the press up to it.
    Place<Text>("caption", pad->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0})->text = "go";
    Frame();
    auto& pointer = backEnd->pointer();
    pointer.Down({200, 200}, 400);
    pointer.Move({250, 150}, 400);
    pointer.Up({260, 150}, 400);
    // Window y 150 arrives as 400 - 150 = 250. The release comes at x 260, away from the last move
    // at 250, so the handler first gets a drag to that point and then the up.
    EXPECT_EQ(journal, "down(200,200)drag(250,250)drag(260,250)up(260,250)") << "screen points run up from the bottom";
}

TEST_F(Drawn, TheSceneShowsAColliderWhereTheCameraSeesItsFeet) {
    Open(1080, 1920);
    engine::GameObject* rig = engine::GameObject::Create("camera");
    rig->tag = "MainCamera";
    rig->transform()->SetPositionAndRotation({0, 12, -9}, engine::Quaternion::Euler(50, 0, 0));
    auto* camera = rig->AddComponent<engine::Camera>();
    engine::GameObject* actor = engine::GameObject::Create("actor");
    actor->transform()->SetPosition({2, 0, 3});
    actor->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // The hook gives a shape of its own colour to the actor alone, told apart by address; for
    // other objects it returns no style. Magenta therefore marks the actor's pixels.
    backEnd->scene().SetStyleHook([actor](const engine::GameObject& object) -> std::optional<engine::window::ShapeStyle> {
        if (&object != actor) return std::nullopt;
        engine::window::ShapeStyle style;
        style.fill = Color::magenta;
        return style;
    });
    const Painter& picture = Frame();
    const Vector3 screen = camera->WorldToScreenPoint({2, 0, 3});
    // WorldToScreenPoint counts y from the bottom and the picture from the top, hence the
    // subtraction. The canvas holds no widgets here, so nothing of the interface covers the spot.
    const int x = static_cast<int>(screen.x), y = 1920 - static_cast<int>(screen.y);
    EXPECT_EQ(picture.PixelAt(x, y), Painter::Pack(Color::magenta));
    EXPECT_NE(picture.PixelAt(540, 300), Painter::Pack(Color::magenta)) << "only there";
}

TEST_F(Drawn, OutsideTheSafeAreaEverythingIsShaded) {
    Open(200, 400);
    // Anchors at opposite corners with no extra size stretch the white image over the whole
    // 200x400 screen, so any darker pixel comes from the shading.
    Place<Image>("all", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->color = Color::white;
    // Clear of a notch at the top and rounded corners at the bottom (bottom-left origin).
    engine::Screen::SetSafeArea(engine::Rect(0, 30, 200, 320));
    const Painter& picture = Frame();
    EXPECT_EQ(Painter::Red(picture.PixelAt(100, 200)), 255) << "inside";
    EXPECT_NEAR(Painter::Red(picture.PixelAt(100, 10)), 128, 1) << "under the notch";
    EXPECT_NEAR(Painter::Red(picture.PixelAt(100, 390)), 128, 1) << "below the safe area";
    // The safe area reaches from 30 to 350 above the bottom, which is rows 50 to 369 from the top.
    // Row 50 is the first one inside and would be shaded if the edge were off by one.
    EXPECT_EQ(Painter::Red(picture.PixelAt(100, 50)), 255) << "the safe area's top row";
}

TEST_F(Drawn, APictureSurvivesTheTripThroughAPngFile) {
    Open(64, 48);
    // The image is off centre, the picture is not square and the three channels differ, so a
    // mirrored picture, swapped sides or swapped channels would each fail the comparison.
    Fill("a", canvas, {20, 10}, {-10, 5}, Color(0.2f, 0.4f, 0.6f, 1));
    const Painter& picture = Frame();
    const auto path = std::filesystem::path(testing::TempDir()) / "window-roundtrip.png";
    std::string error;
    ASSERT_TRUE(engine::window::WritePng(picture, path, error)) << error;
    // Starts at 1x1, so the size checks below pass only if ReadPng takes the size from the file.
    Painter read(1, 1);
    ASSERT_TRUE(engine::window::ReadPng(path, read, error)) << error;
    ASSERT_EQ(read.width(), 64);
    ASSERT_EQ(read.height(), 48);
    // This form of std::equal takes the length from the first range alone, so the sizes must be
    // asserted first; otherwise it could read past the end of the second.
    EXPECT_TRUE(std::equal(read.pixels().begin(), read.pixels().end(), picture.pixels().begin()));
    // A folder that does not exist must make the call return false.
    EXPECT_FALSE(engine::window::WritePng(picture, "/nonexistent-folder/x.png", error));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace windowtest
