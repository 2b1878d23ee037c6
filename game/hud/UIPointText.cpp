#include "game/hud/UIPointText.h"

#include "game/camera/CameraManager.h"
#include "game/round/GameManager.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/render/components/PoseSmoothing.h"
#include "platform/render/components/TextMesh.h"

#include <string>

using namespace Platform;

namespace Pellora
{

void UIPointText::Describe(TypeBuilder<UIPointText>& t)
{
    t.Field("m_num", &UIPointText::m_num);
    t.Field("m_worldText", &UIPointText::m_worldText);
    t.Field("m_target", &UIPointText::m_target);
    t.Field("m_offset", &UIPointText::m_offset);
}

void UIPointText::Start()
{
    if (CameraManager* camera = CameraManager::Instance())
        m_camera = &camera->GetTransform();
    m_gameManager = GameManager::Instance();
}

void UIPointText::Update()
{
    if (!Application::UpdatesVisuals())
        return; // a label over a mower: only the picture reads where it stands and what it says
    Transform& self = GetTransform();
    if (Transform* target = m_target.Get())
        self.SetPosition(PoseSmoothing::DrawnPositionOf(*target) + m_offset);
    if (Transform* camera = m_camera.Get())
    {
        // A world text reads correctly when its forward points away from the viewer.
        self.LookAt(PoseSmoothing::DrawnPositionOf(*camera), Vec3::Up());
        self.Rotate(Vec3::Up(), 180.0f);
    }
    GameManager* game = m_gameManager.Get();
    TextMesh* text = m_worldText.Get();
    if (!game || !text)
        return;
    int32_t score = game->GetScore(m_num);
    if (!m_hasShown || score != m_shownScore)
    {
        text->SetText(std::to_string(score));
        m_shownScore = score;
        m_hasShown = true;
    }
}

} // namespace Pellora
