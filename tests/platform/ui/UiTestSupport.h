#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace df::test {

// Every pointer event a PointerLog heard, as "<object>.<event>#<pointer>".
inline std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// A game component that takes every pointer event on its own object.
class PointerLog : public Component,
                   public ui::IPointerDownHandler,
                   public ui::IPointerUpHandler,
                   public ui::IPointerEnterHandler,
                   public ui::IPointerExitHandler,
                   public ui::IPointerClickHandler {
  public:
    Vector2 lastPosition;
    void OnPointerDown(const ui::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const ui::PointerEventData& d) override { Note("up", d); }
    void OnPointerEnter(const ui::PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(const ui::PointerEventData& d) override { Note("exit", d); }
    void OnPointerClick(const ui::PointerEventData& d) override { Note("click", d); }

  private:
    void Note(const char* what, const ui::PointerEventData& d) {
        lastPosition = d.position;
        Heard().push_back(gameObject()->name() + "." + what + "#" + std::to_string(d.pointerId));
    }
};

// A headless engine with input and UI, and helpers to build screens in code.
class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        engine.AddSystem(std::make_unique<InputSystem>());
        engine.AddSystem(std::make_unique<ui::UISystem>());
        input = engine.GetSystem<InputSystem>();
        ui = engine.GetSystem<ui::UISystem>();
        Heard().clear();
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
        return o;
    }

    // A rect anchored at one point of its parent (0..1, y down), its pivot there too.
    GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 anchor,
                         Vector2 offset, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rt = o->AddComponent<ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->anchoredPosition = offset;
        rt->sizeDelta = size;
        return o;
    }

    // An image whose rect is (x, y, w, h) inside its parent's, from the parent's top-left.
    GameObject* MakeImage(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = MakeRect(parent, name, {0, 0}, r.min(), r.size());
        o->AddComponent<ui::Image>();
        return o;
    }

    ui::Button* MakeButton(GameObject* parent, const std::string& name, Rect r) {
        return MakeImage(parent, name, r)->AddComponent<ui::Button>();
    }

    // Down in one frame, up in the next.
    void Tap(Vector2 p, int pointer = 0) {
        input->PointerDown(pointer, p);
        engine.Step();
        input->PointerUp(pointer, p);
        engine.Step();
    }

    Engine engine;
    InputSystem* input = nullptr;
    ui::UISystem* ui = nullptr;
};

}  // namespace df::test
