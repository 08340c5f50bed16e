#pragma once
// TZemForm: the base of windows that remember their placement (left, top, width, height) as the
// key "Paikka" in the settings file, under a section named after the window's caption.
#include "ZemTimes.h"

#include <QMainWindow>
#include <string>
#include <string_view>

#include <QList>
#include <QRect>

namespace zem {

// Where a window's frame (its title bar `titleHeight` high along the top) belongs among the
// screens' usable areas: unchanged while enough of the title bar lies on a screen to grab it and
// the window fits the screen that holds most of it; else moved onto that screen (the nearest one
// when none holds any of it) and shrunk to it.
QRect FitOnScreens(QRect frame, int titleHeight, const QList<QRect>& screens);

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
    // Brings a window whose title bar is off every screen, or that is larger than its screen,
    // onto a screen (a placement from a larger screen or scale, a screen that went away).
    void FitOnScreen();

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
