#pragma once
// A fresh data folder for one test, removed afterwards; preferences and fault hooks start clean.
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimful-io-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // One level down, so tests can check that a missing data folder gets created.
        folder_ = (std::filesystem::path(root_) / "data").string();
        engine::DataFolder::SetOverride(folder_);
        engine::DataFolder::SetFaultHook(nullptr);
        engine::Preferences::Unload();
        engine::Debug::ClearRecent();
    }

    void TearDown() override {
        engine::DataFolder::SetFaultHook(nullptr);
        engine::Preferences::Unload();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string Full(const std::string& name) const { return folder_ + "/" + name; }

    // Direct file access, bypassing the code under test.
    void Plant(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(Full(name)).parent_path());
        std::ofstream(Full(name), std::ios::binary) << text;
    }
    std::string Slurp(const std::string& name) const {
        std::ifstream in(Full(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool OnDisk(const std::string& name) const { return std::filesystem::exists(Full(name)); }

    std::string root_;
    std::string folder_;
};
