#pragma once
// TZemForm: the base of windows that remember their placement (left, top, width, height) as the
// key "Paikka" in the settings file, under a section named after the window's caption.
#include "ZemTimes.h"

#include <QMainWindow>
#include <string>
#include <string_view>

namespace zem {

// The settings file the placements go to: a copy of the settings path taken at first use.
std::string& PlacementFile();

class TZemForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TZemForm(QWidget* parent = nullptr);

    virtual void FormClose() {}
    virtual void FormCreate();
    virtual void FormShow() {}
    virtual void FormActivate();
    virtual void BringUp();
    virtual std::string PlacementText() const;
    virtual bool ApplyPlacement(std::string_view text);
    virtual bool LoadPlacement();
    virtual void SavePlacement();
    virtual void KeepOnScreen();
    virtual int Stopwatch(bool measure);

    std::string Caption() const;  // UTF-8
    void SetCaption(std::string_view caption);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    std::string FSection;
    int FLongest = 0;
    TStopwatch FStopwatch;
};

}  // namespace zem
