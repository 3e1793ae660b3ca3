#pragma once
// A fresh install for a benchmark: its own data folder and preferences store
// in a temporary folder, logging off; on destruction every process static is
// reset and the folder removed. Destroy the world before it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/prefs/Prefs.h"

namespace benchgame {

class FreshInstall {
public:
    FreshInstall() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        engine::Files::setDataDir(dir_ / "files");
        engine::Prefs::open(dir_ / "prefs.sqlite");
        engine::Log::setEnabled(false);
    }
    ~FreshInstall() {
        engine::ProcessState::resetAll();
        engine::Prefs::close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FreshInstall(const FreshInstall&) = delete;
    FreshInstall& operator=(const FreshInstall&) = delete;

private:
    std::filesystem::path dir_;
};

}  // namespace benchgame
