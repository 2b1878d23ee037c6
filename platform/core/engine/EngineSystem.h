#pragma once

namespace Platform
{

/// A subsystem of the engine layer (physics, navigation, animation, rendering,
/// input) that the frame loop drives at fixed points. Created on first use
/// through Engine::GetSystem<T>() and owned by the engine.
class EngineSystem
{
public:
    virtual ~EngineSystem() = default;
    /// Lower runs first within each hook.
    virtual int Order() const { return 0; }
    /// Start of the frame, before anything else: input refresh.
    virtual void BeginFrame() {}
    /// Inside each physics step, after every FixedUpdate: simulate and report triggers.
    virtual void FixedStep(float step) { (void)step; }
    /// After LateUpdate: animator step and IK pass.
    virtual void AfterLateUpdate() {}
    /// Draws the frame (only when a renderer is present).
    virtual void Render() {}
    /// The objects of scene `sceneId` are about to be destroyed.
    virtual void SceneUnloading(int sceneId) { (void)sceneId; }
    /// A new scene's objects exist and have woken up (navmesh builds here).
    virtual void SceneLoaded(int sceneId) { (void)sceneId; }
};

} // namespace Platform
