// The editor program: version texts, title, the main window and the message loop.
#include "ZemEditorMain.h"

#include "ZemApplication.h"
#include "ZemProgressForm.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "uProgress.h"
#include "Zemed_edt.h"
#include "Zemed_prn.h"

#include <QApplication>

namespace zem {

void PrepareProgram(const TProgramVariant& variant) {
    if (variant.versionTexts) {
        VersionText = "1.15.54";
        VersionDate = "22.2.2025";
    }
    SetApplicationTitle(variant.startTitle);
    platform::InstallFinnishTranslations();
    platform::SetPrompts(nullptr);  // the Qt message boxes and dialogs
    if (variant.progressWindow) platform::InstallQtProgress();
    else InstallProgressFactory({});  // conversions run silently
}

}  // namespace zem

int RunEditor(int argc, char** argv, const zem::TProgramVariant& variant) {
    QApplication app(argc, argv);
    zem::PrepareProgram(variant);

    std::vector<std::string> files;
    for (const QString& arg : app.arguments().mid(1)) files.push_back(arg.toStdString());
    zem::TTextForm form(std::move(files), variant);
    zem::TPrintDialogi printDialog(&form, variant);  // lives for the whole run
    form.show();
    return app.exec();
}
