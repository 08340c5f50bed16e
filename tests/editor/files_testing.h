#pragma once
// Shared by the window tests of files, character forms, settings and the change watch: real
// files in the fixture's temporary folder.
#include "WindowFixture.h"

#include <fstream>
#include <iterator>
#include <sstream>

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FilesFixture : public WindowFixture {
protected:
    // The text of the last message box asked, or "" when none was.
    std::string LastBoxText() const {
        for (auto it = prompts.asked.rbegin(); it != prompts.asked.rend(); ++it)
            if (it->kind == zem::platform::TScriptedPrompts::Kind::Box) return it->text;
        return {};
    }
    std::vector<std::string> RecentNames() const {
        std::vector<std::string> names;
        for (QAction* a : form->MnAvaauudelleen->actions()) names.push_back(a->data().toString().toStdString());
        return names;
    }
};
