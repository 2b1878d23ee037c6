#pragma once
// The game as `pellora --headless` runs it, inside a benchmark: the app's
// services, a fresh save folder, the event log beside it, a fixed seed, fixed
// 1/60 s frames. One at a time.
#include "platform/core/engine/Engine.h"

#include <filesystem>
#include <memory>
#include <string>

class BenchGame
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    /// `games`: the rounds after which the game quits (0: no limit); `level`: the level the save starts at.
    BenchGame(const std::string& name, int games, int level = 0);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Platform::Engine& Engine() { return *m_engine; }
    /// Loads a scene by name now, as start-up does.
    bool LoadScene(const std::string& name);
    void Frame() { m_engine->RunFrame(FRAME); }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<Platform::Engine> m_engine;
};
