#pragma once
// The one seam through which the program asks the user anything: message boxes, file, font,
// colour and printer-setup dialogs. The window uses Prompts(); the program installs the Qt prompts, tests
// install TScriptedPrompts, which records every question and answers from a queue.
#include <QColor>
#include <QFont>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFontDialog;
class QWidget;

namespace zem::platform {
class TPrinter;
}

namespace zem::platform {

constexpr int MB_ICONSTOP = 16;  // the error report's icon

// A file dialog: the filter is "Name|*.a;*.b|Name|*" (pairs of a caption and patterns).
struct FileDialogRequest {
    std::string folder;         // initial folder, UTF-8; empty: the current folder
    std::string fileName;       // proposed name
    std::string filter;
    int filterIndex = 1;        // 1-based; the dialog leaves the user's choice here
    std::string defaultExt;     // without the dot; added when the name has no extension
};

class TPrompts {
public:
    virtual ~TPrompts() = default;
    // Caption and text UTF-8; flags and the result as in ZemWin (IDOK, IDCANCEL, ...).
    virtual int MessageBox(std::string_view caption, std::string_view text, int flags) = 0;
    virtual std::optional<std::string> OpenFileName(FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFileName(FileDialogRequest& request) = 0;
    virtual bool ChooseFont(QFont& font) = 0;
    // The font dialog that sets the text colour too; prompts that know no colour leave it.
    virtual bool ChooseFont(QFont& font, QColor& /*color*/) { return ChooseFont(font); }
    // The caption says which colour is chosen.
    virtual bool ChooseColor(QColor& color, std::string_view caption) = 0;
    // The printer-setup dialog on the program's printer: the printer and paper chosen there are
    // what the printer reports afterwards. False when cancelled.
    virtual bool PrinterSetup(TPrinter& printer) = 0;
};

// The prompts in use; also the handler of ZemWin's message boxes.
TPrompts& Prompts();
void SetPrompts(TPrompts* prompts);  // nullptr: the Qt prompts

// The window that owns every box and dialog (centred on it, no taskbar entry of their own).
// Without one, the active window owns them.
void SetDialogOwner(QWidget* owner);
QWidget* DialogOwner();

// Qt's font dialog made ready to show: open on `font` in its own style and, with a colour, a
// button beside OK that changes it (through Prompts().ChooseColor).
void SetUpFontDialog(QFontDialog& dialog, const QFont& font, QColor* color);
// The font the dialog shows: family, size, weight, slant, underline and strike-out, without the
// style name, which would outweigh a later setBold or setItalic.
QFont FontOfDialog(const QFontDialog& dialog);

class TQtPrompts : public TPrompts {
public:
    int MessageBox(std::string_view caption, std::string_view text, int flags) override;
    std::optional<std::string> OpenFileName(FileDialogRequest& request) override;
    std::optional<std::string> SaveFileName(FileDialogRequest& request) override;
    bool ChooseFont(QFont& font) override;
    bool ChooseFont(QFont& font, QColor& color) override;
    bool ChooseColor(QColor& color, std::string_view caption) override;
    bool PrinterSetup(TPrinter& printer) override;
};

// Qt's form of a "Name|patterns|..." filter list.
std::vector<std::string> QtFilters(std::string_view filter);

class TScriptedPrompts : public TPrompts {
public:
    enum class Kind { Box, Open, Save, Font, Color, PrinterSetup };
    struct Asked {
        Kind kind;
        std::string caption;  // boxes and colour dialogs
        std::string text;     // boxes; the proposed file name for file dialogs; the printer; the
                              // font's family; the colour's name
        int flags = 0;        // boxes; the filter index for file dialogs; the font's size
    };
    struct Answer {
        Kind kind;
        int button = 0;                       // Box
        std::optional<std::string> fileName;  // Open, Save, PrinterSetup (the printer): nullopt cancels
        int filterIndex = 0;                  // Open, Save: 0 leaves it
        std::optional<QFont> font;            // Font: nullopt cancels
        std::optional<QColor> color;          // Color: nullopt cancels; Font: the colour, if any
    };

    void Box(int button) { answers.push_back({Kind::Box, button, {}, 0, {}, {}}); }
    void Open(std::optional<std::string> name) { answers.push_back({Kind::Open, 0, std::move(name), 0, {}, {}}); }
    void Save(std::optional<std::string> name, int filterIndex = 0) {
        answers.push_back({Kind::Save, 0, std::move(name), filterIndex, {}, {}});
    }
    void Font(std::optional<QFont> font, std::optional<QColor> color = {}) {
        answers.push_back({Kind::Font, 0, {}, 0, std::move(font), color});
    }
    void Color(std::optional<QColor> color) { answers.push_back({Kind::Color, 0, {}, 0, {}, color}); }
    void Setup(std::optional<std::string> printer) {
        answers.push_back({Kind::PrinterSetup, 0, std::move(printer), 0, {}, {}});
    }

    int MessageBox(std::string_view caption, std::string_view text, int flags) override;
    std::optional<std::string> OpenFileName(FileDialogRequest& request) override;
    std::optional<std::string> SaveFileName(FileDialogRequest& request) override;
    bool ChooseFont(QFont& font) override;
    bool ChooseFont(QFont& font, QColor& color) override;
    bool ChooseColor(QColor& color, std::string_view caption) override;
    bool PrinterSetup(TPrinter& printer) override;

    std::deque<Answer> answers;
    std::vector<Asked> asked;
    std::vector<FileDialogRequest> fileRequests;
    int unexpected = 0;  // questions asked with no (or the wrong kind of) answer queued

private:
    std::optional<Answer> Next(Kind kind);
    std::optional<QColor> FFontColor;  // the colour of the font answer just taken
};

}  // namespace zem::platform
