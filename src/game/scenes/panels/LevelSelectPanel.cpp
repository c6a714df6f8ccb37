/*
 * Builds the level selection panel and gives its screen three templates: a paged view, an empty
 * page and a level card. The panel itself holds the fixed parts, namely background, title,
 * unlocked count and two buttons. Pages and cards are not created here; the functions that make
 * them are passed on, so their number can depend on the levels.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedView.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Levels/Screen_LevelSelect.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"

namespace game::panels {
namespace {

using namespace uikit;

// The room between the menu bars is 800 high: title, count, the pages with their arrows
// beside them (outside the pages, where no card reaches), and the two buttons under them.
constexpr glm::vec2 kViewSize{1640, 490};

sr::SceneObject* makePagedView() {
    sr::SceneObject* view = sr::SceneObject::create("LevelPages");
    // The view ends at 190 + 490 = 680 and the buttons below start at 800 - 10 - 100 = 690, so
    // there are just 10 units to spare if it grows.
    view->add<sr::PagedView>()->layout = at({0.5f, 0}, {0, 190}, kViewSize);
    sr::SceneObject* viewport = sr::SceneObject::create("Viewport", view);
    viewport->add<sr::Widget>()->layout = sr::RectLayout::stretch();
    sr::SceneObject* content = sr::SceneObject::create("Content", viewport);
    content->add<sr::Widget>()->layout = sr::RectLayout::stretch();
    // Turning pages with the arrows; the wheel and a drag turn them too.
    for (int dir : {-1, 1}) {
        // The pivot is on the side facing the view, which puts the arrow outside it: the left one
        // spans x -120 to -20, the right one 1660 to 1760 beside a view 1640 wide.
        sr::Button* arrow = button(dir < 0 ? "Button_PreviousPage" : "Button_NextPage", view,
                                   sr::RectLayout::at({dir < 0 ? 0.0f : 1.0f, 0.5f}, {dir < 0 ? -20.0f : 20.0f, 0}, {100, 160},
                                                      {dir < 0 ? 1.0f : 0.0f, 0.5f}),
                                   dir < 0 ? "<" : ">", kButton, "", 64);
        // The handler holds a Ref and checks it on each click, so a click after the view is gone
        // does nothing. It adds dir without a range check: on page 0 the left arrow asks for page
        // -1, and goToPage has to deal with that.
        const sr::Ref<sr::PagedView> pages(view->get<sr::PagedView>());
        arrow->addListener([pages, dir] {
            if (auto* p = pages.get()) p->goToPage(p->currentPage() + dir);
        });
    }
    return view;
}

sr::SceneObject* makePage() {
    sr::SceneObject* page = sr::SceneObject::create("Page");
    page->add<sr::Widget>()->layout = sr::RectLayout::stretch();
    return page;
}

// No pointer to the labels or the padlock is kept, so their object names are what tells them apart
// within a card.
sr::SceneObject* makeLevelButton() {
    sr::SceneObject* item = sr::SceneObject::create("LevelItem");
    auto* b = item->add<sr::Button>();
    // Nearly the full 490 of the view's height, and at 310 wide no more than five fit side by side
    // in 1640.
    b->layout = at({0.5f, 0.5f}, {0, 0}, {310, 480});
    b->normalColor = kAccent;
    b->cornerRadius = 28;
    // Number, padlock and description one under another: the padlock covers no text.
    label("Text_LevelNumber", item, at({0.5f, 0}, {0, 20}, {280, 120}), "", 100, kText, sr::TextAlign::Center, true);
    // Spans y 150 to 270, between the number, which ends at 140, and the summary, which starts at
    // 280. The caption is its child, so hiding the padlock object hides both.
    sr::Image* lock = image("Image_Lock", item, at({0.5f, 0}, {0, 150}, {280, 120}), kVeil, "lock", 28);
    label("Text", lock->object(), at({0.5f, 0.5f}, {0, 0}, {260, 70}), "LOCKED", 40, kGold, sr::TextAlign::Center, true);
    label("Text_LevelSummary", item, at({0.5f, 1}, {0, -20}, {270, 180}), "", 30);
    return item;
}

}  // namespace

sr::SceneObject* buildLevelSelect(sr::SceneObject* canvas) {
    const auto [p, screen] = screenPanel<Screen_LevelSelect>(canvas, OrvScreenName::LevelSelect, true);
    screen->image_bg = image("image_bg", p, sr::RectLayout::window(), kBackdrop);
    screen->text_levelsCategory = label("text_levelsCategory", p, at({0.5f, 0}, {0, 10}, {1400, 100}), "", 72, kTitle,
                                        sr::TextAlign::Center, true);
    screen->text_unlockedLevel = label("text_unlockedLevel", p, at({0.5f, 0}, {0, 115}, {800, 60}), "", 44);
    screen->scrollSnapPrefab = sr::Template(makePagedView);
    screen->levelPageItem = sr::Template(makePage);
    screen->levelItem = sr::Template(makeLevelButton);

    button("Button_LetsGoClicked", p, at({0.5f, 1}, {180, -10}, {440, 100}), "LET'S GO", kGreen, "", 52)
        ->addListener(call(screen, &Screen_LevelSelect::Button_LetsGoClicked));
    // Goes through the navigator rather than the screen, and looks it up at the time of the click;
    // without one the click does nothing.
    button("Button_BackClicked", p, at({0.5f, 1}, {-300, -10}, {320, 100}), "BACK", kButton, "", 48)->addListener([] {
        if (auto* gui = GUIManager::Instance.get()) gui->Back();
    });
    return p;
}

}  // namespace game::panels
