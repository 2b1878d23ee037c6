/*
 * Sets up and tears down one running game around a benchmark. The constructor fixes the
 * process-wide settings (data path, event log, round options, random seed) before it creates the
 * engine, the components and the system manager; scenes are loaded afterwards through LoadScene.
 * The destructor ends the game, then clears the round, quit and scene state, so a later instance
 * does not inherit it.
 */
#include "BenchGame.h"

#include "app/SystemManager.h"
#include "app/services/LocalSaveData.h"
#include "game/round/RoundDirector.h"
#include "game/round/RoundOptions.h"
#include "main/AllComponents.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/EventLog.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/scene/SceneManager.h"

#include <unistd.h>

using namespace Platform;

BenchGame::BenchGame(const std::string& name, int games, int level)
    : m_dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid())))
{
    // The process id keeps concurrent runs apart, but ids are reused, so a leftover folder is
    // emptied first.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    Log::SetEchoToStderr(false);
    Application::SetHeadless(true);
    Application::ClearQuitRequest();
    Application::SetPersistentDataPath(m_dir.string());
    EventLog::Open((m_dir / "events.jsonl").string());
    Pellora::RoundOptions rounds;
    rounds.games = games;
    Pellora::RoundOptions::Use(rounds);
    Random::InitState(1);
    Pellora::RoundDirector::ResetRounds();
    m_engine = std::make_unique<Platform::Engine>();
    Pellora::RegisterAllComponents();
    BaseSystem::SystemManager::Create();
    // Level 0 writes nothing, so the save stays as fresh as the services leave it.
    if (level != 0)
        MirvoLib::LocalSaveData::instance()->SetInt("level", level);
}

BenchGame::~BenchGame()
{
    // Objects get the quit call while they still exist, and the log closes only after the engine
    // is gone, so teardown can still write to it.
    m_engine->SendApplicationQuit();
    m_engine->DestroyAllObjects();
    m_engine.reset();
    EventLog::Close();
    SceneManager::ResetForTests();
    Pellora::RoundDirector::ResetRounds();
    Pellora::RoundOptions::Use({});
    Application::ClearQuitRequest();
    std::filesystem::remove_all(m_dir);
}

bool BenchGame::LoadScene(const std::string& name)
{
    return SceneManager::LoadSceneImmediately(name);
}
