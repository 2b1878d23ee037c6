/*
 * Fills the component registry with the UI component types, each under the string id by which
 * scene data names it.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform::UI
{

void RegisterUiComponents()
{
    auto& r = ComponentRegistry::Instance();
    // The ids are literals, independent of the C++ names: SpriteRenderer lives in Platform::UI yet
    // is registered without the UI part. Renaming a class therefore leaves existing scene data
    // valid, while changing a string breaks data that uses it. PointerHandler is abstract and has
    // no entry of its own.
    r.Add<Canvas>("Platform.UI.Canvas");
    r.Add<CanvasScaler>("Platform.UI.CanvasScaler");
    r.Add<GraphicRaycaster>("Platform.UI.GraphicRaycaster");
    r.Add<RectTransform>("Platform.UI.RectTransform");
    r.Add<Image>("Platform.UI.Image");
    r.Add<Text>("Platform.UI.Text");
    r.Add<CanvasGroup>("Platform.UI.CanvasGroup");
    r.Add<Button>("Platform.UI.Button");
    r.Add<Toggle>("Platform.UI.Toggle");
    r.Add<ScrollRect>("Platform.UI.ScrollRect");
    r.Add<HorizontalLayoutGroup>("Platform.UI.HorizontalLayoutGroup");
    r.Add<Joystick>("Platform.UI.Joystick");
    // Not "Platform.UI.": scene data written for the sprite override names it so.
    r.Add<SpriteRenderer>("Platform.SpriteRenderer");
}

} // namespace Platform::UI
