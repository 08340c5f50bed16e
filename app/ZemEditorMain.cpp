// The editor program: version texts, title, the main window and the message loop.
#include "ZemEditorMain.h"

#include "ZemApplication.h"
#include "ZemProgressForm.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "Zemed_edt.h"
#include "Zemed_prn.h"

#include <QApplication>

int RunEditor(int argc, char** argv, const zem::TProgramVariant& variant) {
    QApplication app(argc, argv);
    if (variant.versionTexts) {
        zem::VersionText = "1.15.54";
        zem::VersionDate = "22.2.2025";
    }
    zem::SetApplicationTitle(variant.startTitle);
    zem::platform::InstallFinnishTranslations();
    zem::platform::SetPrompts(nullptr);  // the Qt message boxes and dialogs
    if (variant.progressWindow) zem::platform::InstallQtProgress();  // else conversions run silently

    std::vector<std::string> files;
    for (const QString& arg : app.arguments().mid(1)) files.push_back(arg.toStdString());
    zem::TTextForm form(std::move(files), variant);
    zem::TPrintDialogi printDialog(&form);  // lives for the whole run
    form.show();
    return app.exec();
}
