// SelectorListBase: a vertical list of rows placed by hand, with pinned rows below them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Rows are anchored to the content's top with their pivot on their top edge; a row's vertical
// anchored position is minus its distance from the top. Normal rows never move once added;
// pinned rows always follow the last normal row.
template <class T>
class SelectorListBase : public engine::Component {
public:
    // Scene wiring: the content rectangle inside a scroll view; its parent is the viewport.
    engine::Ref<engine::ui::RectTransform> contentParent;

    void SetVisible(bool visible) { GetGameObject()->SetActive(visible); }

    T* AddElement(const engine::Prefab& rowTemplate) {
        if (!contentParent) return nullptr;
        engine::GameObject* go = engine::Instantiate(rowTemplate, contentParent.Get());
        T* row = go ? go->GetComponent<T>() : nullptr;
        auto* rect = go ? go->GetTransformAs<engine::ui::RectTransform>() : nullptr;
        if (!row || !rect) {
            engine::Log::Error("selector row template has no row component");
            return row;
        }
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -contentHeight});
        elements.push_back(engine::Ref<T>(row));
        ++elementsVersion;
        // A wheel notch scrolls the list by one row.
        if (elements.size() == 1 && rect->GetRect().height > 0)
            if (auto* scroll = contentParent->GetGameObject()->template GetComponentInParent<
                               engine::ui::ScrollRect>())
                scroll->SetScrollSensitivity(rect->GetRect().height);
        contentHeight += rect->GetRect().height;
        Relayout();
        return row;
    }

    engine::GameObject* AddPinnedElement(const engine::Prefab& rowTemplate) {
        if (!contentParent) return nullptr;
        engine::GameObject* go = engine::Instantiate(rowTemplate, contentParent.Get());
        auto* rect = go ? go->GetTransformAs<engine::ui::RectTransform>() : nullptr;
        if (!rect) return go;
        pinnedElements.push_back(engine::Ref<engine::ui::RectTransform>(rect));
        pinnedContentHeight += rect->GetRect().height;
        Relayout();
        return go;
    }

    // The row objects stay: the caller destroys them. Pinned rows stay and move up.
    void ClearElements() {
        elements.clear();
        ++elementsVersion;
        contentHeight = 0.0f;
        Relayout();
    }

    T* GetFirstElement() const {
        for (const auto& e : elements)
            if (e) return e.Get();
        return nullptr;
    }

    // The rows in the order added (null where a row was destroyed), and a count of the
    // changes to that list: rows are added below the last and never move.
    const std::vector<engine::Ref<T>>& ElementRefs() const { return elements; }
    unsigned long ElementsVersion() const { return elementsVersion; }

    std::vector<T*> Elements() const {
        std::vector<T*> out;
        for (const auto& e : elements)
            if (e) out.push_back(e.Get());
        return out;
    }
    float ContentHeight() const { return contentHeight; }
    float PinnedContentHeight() const { return pinnedContentHeight; }

    // Scrolls so that the row is in view, with half a row of margin.
    void SetContentVisible(engine::ui::RectTransform* contentRect) {
        engine::ui::RectTransform* content = contentParent.Get();
        if (!content || !contentRect) return;
        engine::Transform* parent = contentRect->Parent();
        if (parent != content) {
            engine::Log::Error(
                engine::Format("not parent: {0} != {1}", content->GetGameObject()->Name(),
                               parent ? parent->GetGameObject()->Name() : std::string("null")));
            return;
        }
        float y = content->AnchoredPosition().y;
        float top = -contentRect->AnchoredPosition().y;
        float h = contentRect->GetRect().height;
        engine::ui::RectTransform* viewport = content->ParentRect();
        float v = viewport ? viewport->GetRect().height : 0.0f;
        if (y > top)
            y = top - h * 0.5f;
        else if (y + v < top + h)
            y = top + h - v + h * 0.5f;
        float maxY = contentHeight + pinnedContentHeight - v;
        if (maxY < 0.0f) maxY = 0.0f;
        if (y < 0.0f) y = 0.0f;
        if (y > maxY) y = maxY;
        content->SetAnchoredPosition({content->AnchoredPosition().x, y});
    }

protected:
    void Awake() override {
        // The list places its rows itself.
        if (contentParent)
            if (auto* layout = contentParent->GetGameObject()
                                   ->template GetComponent<engine::ui::VerticalLayoutGroup>())
                layout->SetEnabled(false);
    }
    bool WantsUpdates() const override { return false; }

private:
    void Relayout() {
        engine::ui::RectTransform* content = contentParent.Get();
        if (!content) return;
        content->SetSizeDelta({content->SizeDelta().x, contentHeight + pinnedContentHeight});
        float offset = contentHeight;
        for (auto& pinned : pinnedElements) {
            if (!pinned) continue;
            pinned->SetAnchoredPosition({pinned->AnchoredPosition().x, -offset});
            offset += pinned->GetRect().height;
        }
    }

    float contentHeight = 0.0f;
    float pinnedContentHeight = 0.0f;
    unsigned long elementsVersion = 0;
    std::vector<engine::Ref<T>> elements;
    std::vector<engine::Ref<engine::ui::RectTransform>> pinnedElements;
};
