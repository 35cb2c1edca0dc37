// TitleBackdrop: the title screen's 3D backdrop (a dressed arena the camera turns in), the
// sample target the skins panel shows, the blur behind the panels and the shade over it.
#pragma once

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine
class TitleUI;

namespace scenes {

// The shade: a full-screen dark image under the menu (built first so it draws behind it).
engine::ui::Image* BuildTitleShade(engine::Transform* uiRoot);
// The arena, the sample target and the blur, wired into the title screen. Needs the scene's
// "Main Camera".
void BuildTitleBackdrop(TitleUI* title);
// The store and skins hooks of the title screen (tiles refreshed, skins rebuilt and opened).
void WireTitleSkinHooks(TitleUI* title);

}  // namespace scenes
