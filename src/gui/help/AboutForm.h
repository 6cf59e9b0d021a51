#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "base/FrontEnd.h"

class QLabel;
class QUrl;

namespace tz {

class AboutImage;

// The about window: the about picture with the version and a link to the product's web page
// drawn over it. No buttons in its title bar; a click on the picture hides it.
class TForm7 : public QWidget {
    Q_OBJECT

  public:
    // Messages (a link that nothing opens) go to `frontEnd`.
    explicit TForm7(FrontEnd& frontEnd, QWidget* parent = nullptr);

    // Sets the version text and the link for the update server `updateServer`, then shows the
    // window, centred on `mainWindow` when it was hidden (an open window stays where it is).
    void ShowAbout(const std::string& updateServer, const QWidget* mainWindow);

    // Opens a web page, false when nothing could; the desktop's browser unless replaced (tests).
    std::function<bool(const QUrl&)> OpenAddress;

  protected:
    // A click on the link label opens the product's web page.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FrontEnd& frontEnd_;

    void FormCreate();
    void Hyperlink();
    void CloseForm();
    void PlaceLabels();

    AboutImage* image1_ = nullptr;
    QLabel* label2_ = nullptr;  // the maker's web address
    QLabel* label3_ = nullptr;  // the version text
    std::string productPage_;
};

}  // namespace tz
