/*
 * Assembles simple screens from UI objects, each placed by anchor, pivot, offset and size. Panel
 * comes first, because its root is the parent that labels and buttons are then attached to. Both
 * of those go through Child, which sets up the placement before the visible components are added.
 */
#include "platform/services/ScreenBuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace df {
namespace {

constexpr Color kButtonColor{0.9f, 0.9f, 0.92f, 1};
constexpr Color kCaptionColor{0.1f, 0.1f, 0.15f, 1};
constexpr int kCaptionSize = 30;

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                  Vector2 offset, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<ui::RectTransform>();
    // With both anchors on one point, sizeDelta is the full size rather than a margin around a
    // stretched area.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return o;
}

}  // namespace

GameObject* ScreenBuilder::Panel(const std::string& name, int sortOrder, Color backdrop) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
    // Needs a current engine, and leaves the caller to destroy the root, since a scene switch will
    // not.
    Engine::Current().DontDestroyOnLoad(root);
    GameObject* back = Child(root, "Backdrop", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rt = back->GetComponent<ui::RectTransform>();
    // Child pinned both anchors to {0, 0}; moving the maximum to {1, 1} with a zero sizeDelta
    // stretches the backdrop over the whole canvas.
    rt->anchorMax = {1, 1};
    back->AddComponent<ui::Image>()->color = backdrop;
    return root;
}

ui::Text* ScreenBuilder::Label(GameObject* parent, const std::string& name, Vector2 anchor,
                               Vector2 size, const std::string& text, int fontSize, Color color,
                               TextAlign align) {
    GameObject* o = Child(parent, name, anchor, {0.5f, 0.5f}, {0, 0}, size);
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

ui::Button* ScreenBuilder::Button(GameObject* parent, const std::string& name, Vector2 anchor,
                                  Vector2 offset, Vector2 size, const std::string& caption,
                                  std::function<void()> onClick) {
    // The anchor doubles as the pivot, so a button at {0.5, 1} with offset {0, -40} keeps its own
    // edge 40 units inside the parent's edge.
    GameObject* o = Child(parent, name, anchor, anchor, offset, size);
    o->AddComponent<ui::Image>()->color = kButtonColor;
    auto* b = o->AddComponent<ui::Button>();
    b->onClick.AddListener(std::move(onClick));
    Label(o, "Caption", {0.5f, 0.5f}, size, caption, kCaptionSize, kCaptionColor);
    return b;
}

}  // namespace df
