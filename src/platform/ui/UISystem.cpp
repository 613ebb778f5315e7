/*
 * Turns a frame's pointer events into handler calls, and the laid-out UI into draw commands.
 * OnFrameStart passes the events to Route, which updates the pointer's Track and goes on to Hover,
 * Press or Release; OnRender builds a draw list and submits it. Both halves share tree_. Hit
 * rebuilds it only when treeStale_ is set, which happens at the start of a frame and after
 * handlers have run, since they may have changed the UI. Between events a Track remembers its
 * objects through Ref.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace df::ui {
namespace {

// The track with this id is kept after a release, whereas other pointers lose theirs once they are
// up.
constexpr int kMousePointer = 0;

GameObject* ParentOf(const GameObject* o) {
    const Transform* p = o->transform().parent();
    return p ? p->gameObject() : nullptr;
}

// Collects the handlers into a list before any is called, so a handler that adds components does
// not disturb the loop. A null or inactive object yields an empty list, which makes FindUp climb
// past it.
template <class H>
std::vector<H*> HandlersOn(const GameObject* o) {
    std::vector<H*> out;
    if (!o || !o->activeInHierarchy()) {
        return out;
    }
    for (const auto& c : o->components()) {
        if (c->isActiveAndEnabled()) {
            if (H* h = dynamic_cast<H*>(c.get())) {
                out.push_back(h);
            }
        }
    }
    return out;
}

template <class H>
bool HasHandler(const GameObject* o) {
    return !HandlersOn<H>(o).empty();
}

// The object itself or its nearest ancestor that handles H.
template <class H>
GameObject* FindUp(GameObject* from) {
    for (GameObject* o = from; o; o = ParentOf(o)) {
        if (HasHandler<H>(o)) {
            return o;
        }
    }
    return nullptr;
}

// Calls every H on the object; true when any was there.
template <class H, class Call>
bool Execute(GameObject* o, Call call) {
    const std::vector<H*> handlers = HandlersOn<H>(o);
    for (H* h : handlers) {
        // An earlier handler may have switched this one off.
        if (dynamic_cast<Component*>(h)->isActiveAndEnabled()) {
            call(*h);
        }
    }
    return !handlers.empty();
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(),
                       [o](const Ref<GameObject>& r) { return r.get() == o; });
}

}  // namespace

UISystem* UISystem::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr;
}

// ---- routing ----

void UISystem::OnFrameStart() {
    treeStale_ = true;
    const InputSystem* input = InputSystem::Get();
    if (!input) {
        return;
    }
    // A mismatch means the input system has not yet gathered this frame's events, so routing now
    // would use an older set. The flag keeps the error from repeating on later frames.
    if (input->eventsFrame() != Engine::Current().frameCount()) {
        if (!warnedOrder_) {
            warnedOrder_ = true;
            Log::Error("UI: the UI system runs before the input system; add it after");
        }
        return;
    }
    for (Track& t : tracks_) {
        t.touched = false;
    }
    // Copy: a handler may inject input, which must wait for the next frame anyway.
    const std::vector<InputEvent> events = input->frameEvents();
    for (const InputEvent& e : events) {
        if (e.isPointer()) {
            Route(e);
        }
    }
    // The UI may have moved under pointers that stayed put.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        // Pointers with an event this frame were already handled by Route. Of the rest, the mouse
        // counts once it has reported a position, and a finger only while it is down.
        if (!t.touched && (t.id == kMousePointer ? t.seen : t.down)) {
            Hover(t, Hit(t.position));
        }
    }
    // Erasing waits until the end so that a lifted finger has had its release and hover exit
    // delivered through its track.
    std::erase_if(tracks_, [](const Track& t) { return t.id != kMousePointer && !t.down; });
}

UISystem::Track& UISystem::TrackFor(int pointerId) {
    for (Track& t : tracks_) {
        if (t.id == pointerId) {
            return t;
        }
    }
    // Growing the vector can move the existing tracks, so references from earlier calls must not
    // be kept past this one.
    tracks_.push_back(Track{});
    tracks_.back().id = pointerId;
    return tracks_.back();
}

void UISystem::Route(const InputEvent& e) {
    Track& t = TrackFor(e.pointerId);
    t.touched = true;
    t.seen = true;
    t.position = e.position;
    switch (e.kind) {
        case InputEvent::Kind::PointerMove:
            Hover(t, Hit(t.position));
            break;
        case InputEvent::Kind::PointerDown:
            // A finger may touch down without any move before it, so hovering first lets the
            // object receive its enter before its press.
            Hover(t, Hit(t.position));
            Press(t);
            break;
        case InputEvent::Kind::PointerUp:
            Release(t);
            // A lifted finger is over nothing; the mouse stays where it is.
            Hover(t, t.id == kMousePointer ? Hit(t.position) : nullptr);
            break;
        default:
            break;
    }
}

GameObject* UISystem::Hit(Vector2 point) {
    if (treeStale_) {
        tree_.Build();
        treeStale_ = false;
    }
    Graphic* g = tree_.Raycast(point);
    return g ? g->gameObject() : nullptr;
}

GameObject* UISystem::Raycast(Vector2 canvasPoint) {
    // The caller may have changed the UI since the last layout, so this forces a rebuild instead
    // of relying on the flag.
    treeStale_ = true;
    return Hit(canvasPoint);
}

void UISystem::Press(Track& t) {
    GameObject* hit = Hit(t.position);
    t.down = true;
    t.pressPosition = t.position;
    const PointerEventData data{t.id, t.position, t.pressPosition};
    GameObject* pressed = FindUp<IPointerDownHandler>(hit);
    if (pressed) {
        // Stored before the handlers run, as a Ref, so that Release can later tell whether the
        // object still exists.
        t.pressed = pressed;
        Execute<IPointerDownHandler>(pressed,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        treeStale_ = true;
    } else {
        // Something that only takes clicks still owns the press.
        t.pressed = FindUp<IPointerClickHandler>(hit);
    }
}

void UISystem::Release(Track& t) {
    GameObject* pressed = t.pressed.get();
    // The press is ended before any handler is called, and the raw pointer above is kept for the
    // calls below.
    t.pressed.Reset();
    t.down = false;
    // Where the release lands is decided before any handler can change the UI.
    GameObject* clicked = FindUp<IPointerClickHandler>(Hit(t.position));
    const PointerEventData data{t.id, t.position, t.pressPosition};
    if (!pressed) {
        return;
    }
    if (Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); })) {
        treeStale_ = true;
    }
    // Both ends must resolve to the same object. Pressing button A and releasing over button B
    // sends A its pointer-up and neither a click. Pressing the label inside a button and releasing
    // on the button's edge does click, provided FindUp climbs from both to that button.
    if (clicked == pressed && Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) {
            h.OnPointerClick(data);
        })) {
        treeStale_ = true;
    }
}

void UISystem::Hover(Track& t, GameObject* hit) {
    // The chain holds the hit object and its ancestors. Moving between two children of one panel
    // therefore exits the old child and enters the new one, while the panel, present in both
    // chains, gets no call.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o; o = ParentOf(o)) {
        chain.push_back(o);
    }
    // An identical chain ends here, so moving around within one object calls no enter or exit
    // handlers.
    if (chain.size() == t.hovered.size() &&
        std::equal(chain.begin(), chain.end(), t.hovered.begin())) {
        return;
    }
    std::vector<Ref<GameObject>> old = std::move(t.hovered);
    // The new state is stored before any handler runs, and the loops below walk the local copies.
    // Their null checks skip objects that an earlier handler destroyed.
    t.hovered = chain;
    const PointerEventData data{t.id, t.position, t.pressPosition};
    // Leaving first, child before parent; then entering, child before parent.
    for (const Ref<GameObject>& r : old) {
        GameObject* o = r.get();
        if (o && !Contains(chain, o) &&
            Execute<IPointerExitHandler>(o,
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(data); })) {
            treeStale_ = true;
        }
    }
    for (const Ref<GameObject>& r : chain) {
        GameObject* o = r.get();
        if (o && !Contains(old, o) &&
            Execute<IPointerEnterHandler>(
                o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); })) {
            treeStale_ = true;
        }
    }
}

// ---- drawing ----

Color UISystem::TintOf(const Graphic* g) const {
    // If two buttons share a graphic, the first one's tint applies. A graphic that belongs to no
    // button gets white, which leaves its colour unchanged.
    for (const auto& [graphic, tint] : tints_) {
        if (graphic == g) {
            return tint;
        }
    }
    return Color::white();
}

const UIDrawList& UISystem::BuildDrawList() {
    // Rebuilt whatever treeStale_ says, because the flag does not track changes made outside the
    // pointer handlers between routing and drawing.
    tree_.Build();
    treeStale_ = false;
    drawList_.Clear();
    tints_.clear();
    // The tints are gathered before anything is drawn, so a graphic gets its button's tint
    // wherever the two stand in the tree.
    for (const UITree::ButtonEntry& b : tree_.buttons()) {
        if (const Graphic* g = b.button->graphic()) {
            tints_.emplace_back(g, b.button->currentTint());
        }
    }
    for (const UITree::GraphicEntry& e : tree_.graphics()) {
        const UITree::Node& node = tree_.nodes()[e.node];
        Color c = e.graphic->color * TintOf(e.graphic);
        // The node's alpha fades the graphic without touching its colour: an alpha of 0.8 with a
        // white tint, under a node alpha of 0.5, is drawn at 0.4.
        c.a *= node.alpha;
        e.graphic->Draw(drawList_, node.placement, c);
    }
    return drawList_;
}

void UISystem::OnRender() {
    RenderSystem* renderer = RenderSystem::Get();
    // Without a renderer, or on a headless frame nobody looks at, layout and routing still run.
    if (!renderer || !renderer->drawingThisFrame()) {
        return;
    }
    BuildDrawList().Submit(*renderer);
}

}  // namespace df::ui
