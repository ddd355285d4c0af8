#pragma once
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "module_text.h"

namespace velmot::python {

// A folder of the system's temporary ones for the logs no one asked to keep, gone with all it
// holds when this goes.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string folder = (std::filesystem::temp_directory_path() / "velmot-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error(ModuleText(kNoTemporaryFolder));
        path_ = folder;
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace velmot::python
