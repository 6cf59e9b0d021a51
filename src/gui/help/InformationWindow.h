#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "help/InformationWindow.h"
#include "help/ShowInformation.h"

class QGroupBox;
class QTextBrowser;

namespace tz {

// The help and information window: the information text of a group or a question mark as an
// HTML page, sized to the text and placed next to where the user clicked, inside the screen.
// Created at start-up and kept; every opening replaces its caption, size, position and page.
class InformationWindow : public QWidget {
    Q_OBJECT

  public:
    explicit InformationWindow(QWidget* parent = nullptr);

    // Sizes the window for `info`, builds the page around it and shows it in TipWeb. Does not
    // show the window, nor set its caption or position.
    void SetInformation(const std::string& info);

    // The openers. A click on the caption strip of `group` in `window` (not the print options
    // window):
    void ShowForGroup(HelpWindow window, const QGroupBox* group);
    // A click on a group of the print options window, whose width and the main window's width
    // decide on which side the information window opens.
    void ShowForPrintGroup(const QGroupBox* group, int printWindowWidth, int mainWindowWidth);
    // The main window's "?" item.
    void ShowQuestionTip(const QWidget* mainWindow);
    // A question button of the tools window's colour-match pages (`control` is its name); both
    // open at the place computed from `questionBtn`, the first page's button.
    void ShowColourMatchTip(const QWidget* toolsWindow, const QWidget* questionBtn,
                            const char* control);

  private:
    void Open(const std::string& info, const std::string& caption,
              const std::function<WindowPosition()>& position);

    QTextBrowser* page_ = nullptr;
    int pageHeight_ = 0;  // the page's height at the window's width
};

}  // namespace tz
