/*
 * Makes a uniquely named directory and points engine::DataFolder at it for as long as the object
 * lives. The override and the fault hook are set through static calls, so they are shared by the
 * whole process: keep one SaveFolder alive at a time.
 */
#pragma once
// A fresh data folder for one test (removed afterwards) with direct access to its files, bypassing the
// code under test, and the fault hook cleared before and after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/DataFolder.h"

class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimful-save-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        root_ = pattern;
        engine::DataFolder::SetOverride(root_);
        engine::DataFolder::SetFaultHook(nullptr);
    }
    ~SaveFolder() {
        engine::DataFolder::SetFaultHook(nullptr);
        engine::DataFolder::ClearOverride();
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(root_, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    std::string Full(const std::string& name) const { return root_ + "/" + name; }
    void Plant(const std::string& name, const std::string& text) const {
        std::ofstream(Full(name), std::ios::binary) << text;
    }
    std::string Slurp(const std::string& name) const {
        // A missing file reads as empty text; use OnDisk to tell the two apart.
        std::ifstream in(Full(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool OnDisk(const std::string& name) const { return std::filesystem::exists(Full(name)); }
    void Remove(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove(Full(name), ec);
    }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};
