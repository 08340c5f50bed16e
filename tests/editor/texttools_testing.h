#pragma once
// Shared by the window tests of the text tools: a document with an earlier edit in its undo
// history, selections, and the print limits the commands read.
#include "WindowFixture.h"

#include "ZemApplication.h"

class TextToolsFixture : public WindowFixture {
protected:
    void TearDown() override {
        zem::SetPrintLimitsSource({});
        WindowFixture::TearDown();
    }

    // The document `text`, whose first character was typed last (one undo step before the
    // command under test). The first character must be one a key types (ASCII).
    void Document(const std::string& text) {
        form->Memo->SetText(text.substr(1));
        form->Memo->SetSelStart(0);
        Type(text.substr(0, 1).c_str());
        ASSERT_EQ(form->Memo->Text(), text);
    }
    void Select(int start, int length) {
        form->Memo->SetSelStart(start);
        form->Memo->SetSelLength(length);
    }
    void SelectAll() { Select(0, form->Memo->Length()); }

    // Ctrl+Z gives back `before` in one step, and a second Ctrl+Z undoes the typed first character.
    void ExpectUndoSteps(const std::string& before) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), before);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), before.substr(1));
    }

    void Limits(int Yla, int Ala, int Vasen, int Oikea) {
        zem::SetPrintLimitsSource([=] { return zem::TPrintLimits{true, Yla, Ala, Vasen, Oikea, 1}; });
    }

    std::string Clipboard() const { return zem::platform::ClipboardText(); }
    // Text as the clipboard holds it: lines end in LF, as is the custom of the platform.
    static std::string Lf(std::string text) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[out++] = text[i];
        text.resize(out);
        return text;
    }
    std::string LastBoxText() const { return prompts.asked.empty() ? std::string() : prompts.asked.back().text; }
};
