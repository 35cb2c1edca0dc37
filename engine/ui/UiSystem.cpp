// UiSystem: ImGui context and fonts, frame hooks, draw-order walk and draw data building.
#include "engine/ui/UiSystem.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/LayoutVersion.h"
#include "engine/ui/internal/Painter.h"
#include "engine/ui/internal/UiInternal.h"

namespace engine::ui {
namespace {

constexpr float kAtlasPixelSize = 48.0f;
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

struct FontSlot {
    ImFont* font = nullptr;
    float pixelsPerEm = 1.164f;  // (ascent - descent) / em of the face
};

// A scroll view row as the draw-order walk last found it: the items collected from it and what
// they were collected under.
struct KeptRow {
    // False when the walk met a canvas group, a mask or a canvas.
    bool keepable = true;
    // The row's Transform::ActivityVersion when it was walked.
    unsigned long activity = 0;
    // What the row's walk started from above it.
    Canvas* canvas = nullptr;
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;
    std::vector<internal::DrawItem> items;
};

struct UiState {
    ImGuiContext* context = nullptr;
    FontSlot fonts[4];
    // The context's font atlas (ours, shared with it), and the thread building it when the
    // fonts were asked for ahead of the first use.
    std::unique_ptr<ImFontAtlas> atlas;
    std::thread fontLoader;
    std::unique_ptr<ImDrawListSharedData> shared;
    std::unique_ptr<ImDrawList> drawList;
    ImDrawList* drawListPtr = nullptr;
    ImDrawData drawData;
    std::function<void(ImDrawData*)> presenter;
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    // UpdateLayout's and BuildDrawData's lists, kept to reuse their storage.
    std::vector<Canvas*> roots;
    std::vector<internal::DrawItem> drawItems;
    // What the last layout left behind: while both versions read the same, nothing layout
    // reads has changed and the rects are where that layout put them.
    bool laidOut = false;
    unsigned long laidOutVersion = 0;
    unsigned long laidOutActivations = 0;
    // Rects turned on since the last layout whose activity no layout above them reads: only
    // what hangs from each is laid out again, unless the whole UI is.
    std::vector<Ref<RectTransform>> activatedRoots;
    // Scroll view rows as the walk last found them, while no object or component has come or
    // gone and no parent or order of children has changed since.
    std::unordered_map<const Transform*, KeptRow> keptRows;
    unsigned long keptHierarchy = 0;
    unsigned long keptStructure = 0;
    long layoutPasses = 0;
    long serial = 0;
    bool hooksInstalled = false;
    bool resetRegistered = false;
    int lastVertices = 0;
    int lastCommands = 0;

    ~UiState() {
        if (fontLoader.joinable()) fontLoader.join();
    }
};

UiState& S() {
    static UiState s;
    return s;
}

// Reads (ascent - descent) / unitsPerEm from the face's 'head' and 'hhea' tables, which
// is how ImGui sizes a font; font sizes in the UI are em sizes.
float PixelsPerEm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 1.164f;
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    auto u16 = [&](size_t o) -> unsigned { return o + 1 < d.size() ? (d[o] << 8) | d[o + 1] : 0; };
    auto u32 = [&](size_t o) -> size_t {
        return o + 3 < d.size()
                   ? (size_t(d[o]) << 24) | (d[o + 1] << 16) | (d[o + 2] << 8) | d[o + 3]
                   : 0;
    };
    unsigned numTables = u16(4);
    size_t head = 0, hhea = 0;
    for (unsigned i = 0; i < numTables; ++i) {
        size_t rec = 12 + size_t(i) * 16;
        std::string tag(d.begin() + long(std::min(rec, d.size())),
                        d.begin() + long(std::min(rec + 4, d.size())));
        if (tag == "head") head = u32(rec + 8);
        if (tag == "hhea") hhea = u32(rec + 8);
    }
    if (!head || !hhea) return 1.164f;
    float unitsPerEm = float(u16(head + 18));
    float ascent = float(int16_t(u16(hhea + 4)));
    float descent = float(int16_t(u16(hhea + 6)));
    if (unitsPerEm <= 0 || ascent - descent <= 0) return 1.164f;
    return (ascent - descent) / unitsPerEm;
}

// Fills `atlas` and `fonts` and builds the atlas's texels (one byte each). Touches no ImGui
// context, so it may run on a thread of its own while none exists.
void LoadFonts(ImFontAtlas& atlas, FontSlot (&fonts)[4]) {
    static const ImWchar wide[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000,
                                   0x206F, 0x20A0, 0x20CF, 0x2100, 0x215F, 0x2190, 0x21FF,
                                   0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
    static const ImWchar narrow[] = {0x0020, 0x024F, 0x0400, 0x04FF, 0x2000, 0x206F, 0};
    const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                            "DejaVuSans-BoldOblique.ttf"};
    for (int i = 0; i < 4; ++i) {
        std::string path = std::string(kFontDir) + files[i];
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = false;
        ImFont* f = nullptr;
        if (std::ifstream(path).good())
            f = atlas.AddFontFromFileTTF(path.c_str(), kAtlasPixelSize, &cfg,
                                         i < 2 ? wide : narrow);
        if (f) {
            fonts[i] = {f, PixelsPerEm(path)};
        } else if (i == 0) {
            ImFontConfig def;
            def.SizePixels = 13.0f;
            fonts[0] = {atlas.AddFontDefault(&def), 1.0f};
        } else {
            fonts[i] = fonts[i == 3 ? 1 : 0];
        }
    }
    // As tall as the glyphs need: texture coordinates follow the height, the glyphs' texels
    // do not move.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
}

void ResetState() {
    auto& s = S();
    s.hooksInstalled = false;
    s.presenter = nullptr;
    s.canvases.clear();
    s.eventSystems.clear();
    s.laidOut = false;
    s.activatedRoots.clear();
    s.drawItems.clear();
    s.keptRows.clear();
    s.lastVertices = s.lastCommands = 0;
    if (s.drawList) s.drawList->_ResetForNewFrame();
    s.drawData.Clear();
}

void RegisterReset() {
    auto& s = S();
    if (s.resetRegistered) return;
    s.resetRegistered = true;
    Runtime::AddResetListener([] { S().hooksInstalled = false; });
    Harness::AddModuleReset(ResetState);
}

void CollectRow(Transform* row, Canvas* canvas, bool clipped, Rect clip, float alpha,
                std::vector<internal::DrawItem>& out);

// `alpha` is the canvas groups' alpha above `t`; walking down the tree carries it, which gives
// what CanvasGroup::Resolve gives at each graphic without walking back up for each. `row` is
// the scroll view row being walked, which learns whether it can be kept.
void CollectTree(Transform* t, Canvas* canvas, bool clipped, Rect clip, float alpha,
                 std::vector<internal::DrawItem>& out, KeptRow* row = nullptr) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    // One pass over the components sorts out what this object is.
    Mask* mask = nullptr;
    RectMask2D* rm = nullptr;
    float own = 1.0f;
    bool ignoreParents = false;
    const size_t firstItem = out.size();
    for (auto& comp : go->Components()) {
        Component* c = comp.get();
        if (auto* g = CachedCast<Graphic>(c)) {
            if (!g->IsEnabled()) continue;
            internal::DrawItem item;
            item.graphic = g;
            item.canvas = canvas;
            item.clipped = clipped;
            item.clip = clip;
            out.push_back(item);
            continue;
        }
        if (auto* group = CachedCast<CanvasGroup>(c)) {
            if (row) row->keepable = false;
            if (!group->IsActiveAndEnabled()) continue;
            own *= group->Alpha();
            ignoreParents = ignoreParents || group->IgnoreParentGroups();
        } else if (auto* m = CachedCast<Mask>(c)) {
            if (row) row->keepable = false;
            if (!mask) mask = m;
        } else if (auto* r = CachedCast<RectMask2D>(c)) {
            if (row) row->keepable = false;
            if (!rm) rm = r;
        } else if (auto* nested = CachedCast<Canvas>(c)) {
            if (row) row->keepable = false;
            // Drawn in its own place in the canvas order.
            if (nested != canvas && nested->IsActiveAndEnabled() && nested->OverrideSorting()) {
                out.resize(firstItem);
                return;
            }
        }
    }
    alpha = ignoreParents ? own : alpha * own;
    bool masking = mask && mask->IsActiveAndEnabled();
    for (size_t i = firstItem; i < out.size(); ++i) {
        out[i].alpha = alpha;
        out[i].hideGraphic = masking && !mask->ShowMaskGraphic();
    }
    bool rectMasking = rm && rm->IsActiveAndEnabled();
    RectTransform* rt = nullptr;
    if (masking || rectMasking) {
        if ((rt = CachedCast<RectTransform>(t))) {
            Rect r = rt->WorldRect();
            if (rectMasking) {
                Vector4 p = rm->Padding();
                Vector3 s = rt->LossyScale();
                r = Rect::MinMax(r.xMin() + p.x * s.x, r.yMin() + p.y * s.y, r.xMax() - p.z * s.x,
                                 r.yMax() - p.w * s.y);
            }
            if (clipped) {
                r = Rect::MinMax(std::max(r.xMin(), clip.xMin()), std::max(r.yMin(), clip.yMin()),
                                 std::min(r.xMax(), clip.xMax()), std::min(r.yMax(), clip.yMax()));
                if (r.width < 0) r.width = 0;
                if (r.height < 0) r.height = 0;
            }
            clipped = true;
            clip = r;
        }
    }
    const std::vector<Transform*>& children = t->Children();
    if (children.empty()) return;
    if (!row) {
        if (!rt) rt = CachedCast<RectTransform>(t);
        if (rt && rt->HoldsRows()) {
            for (Transform* child : children) CollectRow(child, canvas, clipped, clip, alpha, out);
            return;
        }
    }
    for (Transform* child : children) CollectTree(child, canvas, clipped, clip, alpha, out, row);
}

// A scroll view's row: the items the last walk found while nothing in it was turned on or off,
// else a fresh walk. A row holding canvas groups, masks or canvases is walked
// every time (their effects depend on more than the objects' on and off).
void CollectRow(Transform* t, Canvas* canvas, bool clipped, Rect clip, float alpha,
                std::vector<internal::DrawItem>& out) {
    if (!t->GetGameObject()->ActiveInHierarchy()) return;
    auto& s = S();
    if (s.keptHierarchy != Transform::HierarchyVersion() ||
        s.keptStructure != Runtime::StructureVersion()) {
        // Objects may have gone: nothing kept may be read again.
        s.keptRows.clear();
        s.keptHierarchy = Transform::HierarchyVersion();
        s.keptStructure = Runtime::StructureVersion();
    }
    auto [kept, fresh] = s.keptRows.try_emplace(t);
    KeptRow& row = kept->second;
    if (!fresh && row.keepable && row.canvas == canvas && row.clipped == clipped &&
        (!clipped || row.clip == clip) && row.alpha == alpha &&
        row.activity == t->ActivityVersion()) {
        out.insert(out.end(), row.items.begin(), row.items.end());
        return;
    }
    row.keepable = true;
    row.canvas = canvas;
    row.clipped = clipped;
    row.clip = clip;
    row.alpha = alpha;
    row.activity = t->ActivityVersion();
    const size_t first = out.size();
    CollectTree(t, canvas, clipped, clip, alpha, out, &row);
    row.items.assign(out.begin() + long(first), out.end());
}

void LayoutTree(RectTransform* root) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

// An object turned on or off changes layout above it only through a layout group it sits in
// (sizes and places reach a parent's group alone); any other rect is laid out on its own.
bool ClaimActivation(GameObject* root, bool nowActive) {
    auto& s = S();
    if (!s.laidOut) return false;  // the whole UI is laid out anyway
    auto* rt = CachedCast<RectTransform>(root->GetTransform());
    if (!rt || rt->PlacedByLayoutGroup()) return false;
    if (nowActive) s.activatedRoots.emplace_back(rt);
    return true;
}

void RunInputHook() {
    UiSystem::UpdateLayout();
    if (EventSystem* es = EventSystem::Current()) es->Process();
}

void RunRenderHook() {
    // Without a presenter nothing is drawn; the input step has laid the canvases out already,
    // and building the draw data lays them out again only when the frame changed them since.
    if (S().presenter) {
        ImDrawData* data = UiSystem::BuildDrawData();
        auto presenter = S().presenter;  // it may replace itself
        presenter(data);
    }
}

}  // namespace

namespace internal {

std::vector<Canvas*>& Canvases() {
    return S().canvases;
}
std::vector<EventSystem*>& EventSystems() {
    return S().eventSystems;
}
long NextSerial() {
    return ++S().serial;
}

std::vector<DrawItem> CollectDrawItems() {
    std::vector<DrawItem> out;
    CollectDrawItems(out);
    return out;
}

void CollectDrawItems(std::vector<DrawItem>& out) {
    out.clear();
    for (Canvas* c : Canvas::DrawOrder()) {
        Transform* t = c->GetTransform();
        // A canvas that overrides sorting starts unclipped, like a root canvas.
        Transform* parent = t->Parent();
        const float above = parent ? CanvasGroup::EffectiveAlpha(parent->GetGameObject()) : 1.0f;
        CollectTree(t, c, false, Rect(), above, out);
    }
}

// Both run for every piece of text measured or drawn: once the fonts are there they only read
// them (and FontFor keeps the UI's context current, as EnsureInitialised does).
ImFont* FontFor(FontStyle style) {
    auto& s = S();
    if (!s.context || ImGui::GetCurrentContext() != s.context) UiSystem::EnsureInitialised();
    return s.fonts[int(style)].font;
}

float PixelSizeForEm(FontStyle style, float emSize) {
    auto& s = S();
    if (!s.context) UiSystem::EnsureInitialised();
    return emSize * s.fonts[int(style)].pixelsPerEm;
}

}  // namespace internal

void UiSystem::EnsureInitialised() {
    auto& s = S();
    RegisterReset();
    if (s.context) {
        if (ImGui::GetCurrentContext() != s.context) ImGui::SetCurrentContext(s.context);
        return;
    }
    IMGUI_CHECKVERSION();
    if (s.fontLoader.joinable()) {
        s.fontLoader.join();
    } else if (!s.atlas) {
        s.atlas = std::make_unique<ImFontAtlas>();
        LoadFonts(*s.atlas, s.fonts);
    }
    s.context = ImGui::CreateContext(s.atlas.get());
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    s.shared = std::make_unique<ImDrawListSharedData>();
    s.drawList = std::make_unique<ImDrawList>(s.shared.get());
    s.drawListPtr = s.drawList.get();
}

void UiSystem::PreloadFonts() {
    auto& s = S();
    if (s.context || s.atlas) return;
    s.atlas = std::make_unique<ImFontAtlas>();
    ImFontAtlas* atlas = s.atlas.get();
    FontSlot(&fonts)[4] = s.fonts;
    s.fontLoader = std::thread([atlas, &fonts] { LoadFonts(*atlas, fonts); });
}

void* UiSystem::ImGuiContextHandle() {
    EnsureInitialised();
    return S().context;
}

void UiSystem::EnsureHooks() {
    auto& s = S();
    RegisterReset();
    if (s.hooksInstalled) return;
    s.hooksInstalled = true;
    Runtime::SetActivationClaim(ClaimActivation);
    Frame::AddHook(FramePhase::Input, RunInputHook, 0);
    Frame::AddHook(FramePhase::Render, RunRenderHook, 100);
}

void UiSystem::SetPresenter(std::function<void(ImDrawData*)> presenter) {
    S().presenter = std::move(presenter);
    EnsureHooks();
}

bool UiSystem::HasPresenter() {
    return bool(S().presenter);
}

void UiSystem::UpdateLayout() {
    auto& s = S();
    std::vector<Canvas*>& roots = s.roots;
    roots.clear();
    for (Canvas* c : s.canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // A new screen size or scale reaches the canvases' rects first, and counts as a change.
    for (Canvas* c : roots) c->ApplyScreen();
    if (s.laidOut && s.laidOutVersion == internal::LayoutVersion::Current() &&
        s.laidOutActivations == Runtime::ActivationVersion()) {
        if (s.activatedRoots.empty()) return;
        // Moved into a local first: a rebuild may turn objects on and queue more.
        std::vector<Ref<RectTransform>> activated;
        activated.swap(s.activatedRoots);
        for (auto& ref : activated)
            if (RectTransform* rt = ref.Get(); rt && rt->GetGameObject()->ActiveInHierarchy())
                LayoutTree(rt);
    } else {
        s.activatedRoots.clear();
        for (Canvas* c : roots)
            if (auto* rt = c->GetRectTransform()) LayoutTree(rt);
        ++s.layoutPasses;
    }
    // The layout's own moves are its result, not a change to lay out again.
    s.laidOut = true;
    s.laidOutVersion = internal::LayoutVersion::Current();
    s.laidOutActivations = Runtime::ActivationVersion();
}

ImDrawData* UiSystem::BuildDrawData() {
    EnsureInitialised();
    auto& s = S();
    UpdateLayout();
    float w = float(Screen::Width()), h = float(Screen::Height());
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImDrawListSharedData& sh = *s.shared;
    sh.TexUvWhitePixel = atlas->TexUvWhitePixel;
    sh.TexUvLines = atlas->TexUvLines;
    sh.Font = s.fonts[0].font;
    sh.FontSize = kAtlasPixelSize;
    sh.CurveTessellationTol = 1.25f;
    sh.SetCircleTessellationMaxError(0.30f);
    sh.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                      ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    sh.ClipRectFullscreen = ImVec4(0, 0, w, h);

    ImDrawList& dl = *s.drawList;
    dl._ResetForNewFrame();
    dl.PushClipRect(ImVec2(0, 0), ImVec2(w, h), false);
    auto whiteTex = reinterpret_cast<std::uintptr_t>(atlas->TexID);
    dl.PushTextureID(atlas->TexID);

    internal::Painter painter(&dl, h, whiteTex,
                              Vector2(atlas->TexUvWhitePixel.x, atlas->TexUvWhitePixel.y));
    internal::CollectDrawItems(s.drawItems);
    // A clip rectangle stays pushed while the items that follow share it: the graphics under
    // one mask are drawn with one push.
    bool clipPushed = false;
    Rect pushedClip;
    for (const internal::DrawItem& item : s.drawItems) {
        if (item.hideGraphic) continue;
        Graphic* g = item.graphic;
        if (item.clipped && (item.clip.width <= 0 || item.clip.height <= 0)) continue;
        if (clipPushed && (!item.clipped || item.clip != pushedClip)) {
            dl.PopClipRect();
            clipPushed = false;
        }
        if (item.clipped && !clipPushed) {
            // Intersected with the whole window, as a push onto it would be.
            dl.PushClipRect(ImVec2(item.clip.xMin(), h - item.clip.yMax()),
                            ImVec2(item.clip.xMax(), h - item.clip.yMin()), true);
            clipPushed = true;
            pushedClip = item.clip;
        }
        painter.Begin(g->GetTransform()->LocalToWorldMatrix(), item.alpha);
        g->Paint(painter);
    }
    if (clipPushed) dl.PopClipRect();
    dl._PopUnusedDrawCmd();

    s.drawData.Clear();
    s.drawData.Valid = true;
    s.drawData.CmdLists = &s.drawListPtr;
    s.drawData.CmdListsCount = 1;
    s.drawData.TotalVtxCount = dl.VtxBuffer.Size;
    s.drawData.TotalIdxCount = dl.IdxBuffer.Size;
    s.drawData.DisplayPos = ImVec2(0, 0);
    s.drawData.DisplaySize = ImVec2(w, h);
    s.drawData.FramebufferScale = ImVec2(1, 1);
    s.lastVertices = dl.VtxBuffer.Size;
    s.lastCommands = dl.CmdBuffer.Size;
    return &s.drawData;
}

int UiSystem::LastVertexCount() {
    return S().lastVertices;
}
int UiSystem::LastCommandCount() {
    return S().lastCommands;
}
long UiSystem::LayoutPassCount() {
    return S().layoutPasses;
}

}  // namespace engine::ui
