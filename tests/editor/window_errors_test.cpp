// An error raised inside a command ends that command and is shown with its text; the program
// goes on with its documents as they were.
#include "WindowFixture.h"

#include <stdexcept>

using WindowErrors = WindowFixture;

namespace {

// Prompts whose file and font dialogs fail, as a device that is not ready would.
struct FailingDialogs : zem::platform::TScriptedPrompts {
    std::optional<std::string> SaveFileName(zem::platform::FileDialogRequest&) override {
        throw std::runtime_error("Laite ei ole valmis");
    }
    bool ChooseFont(QFont&) override { throw std::runtime_error("Laite ei ole valmis"); }
};

}  // namespace

TEST_F(WindowErrors, ACommandsErrorIsShownAndTheWindowGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"menu command", [this] { Action("MnFontti")->trigger(); }},
        {"key handler", [this] { Key(Qt::Key_F2); }},
    };
    FailingDialogs failing;
    zem::platform::SetPrompts(&failing);
    for (const Case& c : cases) {
        form->Memo->SetText("teksti");
        failing.asked.clear();
        failing.Box(zem::IDOK);
        c.run();
        ASSERT_EQ(failing.asked.size(), 1u) << c.name;
        EXPECT_EQ(failing.asked[0].caption, "Zem-Editori") << c.name;
        EXPECT_EQ(failing.asked[0].text, "Laite ei ole valmis") << c.name;
        EXPECT_EQ(failing.asked[0].flags, zem::MB_OK | zem::platform::MB_ICONSTOP) << c.name;
        EXPECT_EQ(form->Memo->Text(), "teksti") << c.name;
        EXPECT_EQ(form->Kielekkeet->count(), 1) << c.name;
    }
    EXPECT_EQ(failing.unexpected, 0);
    zem::platform::SetPrompts(&prompts);
}
