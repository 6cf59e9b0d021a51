// The main window's "Export poster" command: a mosaic of any size written while it is made.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/WidgetHelpers.h"
#include "gui/main/MainWindow.h"
#include "lang/NoticeText.h"
#include "output/SaveMosaic.h"
#include "poster/PosterJob.h"
#include "poster/RenderPoster.h"

namespace tz {
namespace {

// A poster that was not made: the form's own line, then why (what the failure tells, or else
// its message).
Notice NotMadeNotice(const Status& made) {
    Notice notice = Notice::Warning();
    notice.Add(Numbered(Poster::NotMade));
    if (made.notices().empty()) notice.AddDetail(made.message());
    for (const Notice& told : made.notices())
        notice.AddLinesOf(told);
    return notice;
}

// Shown while the poster is made, the main window's progress bar moving: its Stop button asks
// the run to stop. Application-modal, so that nothing else is started meanwhile, while the
// run's message pumps keep the windows painted and the button working.
class PosterRunning : public QDialog {
  public:
    PosterRunning(QWidget* parent, Workspace& work, const QString& file) : QDialog(parent) {
        setObjectName("PosterRunning");
        setWindowTitle(FromUtf8(PosterText(Poster::Title)));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(FromUtf8(PosterText(Poster::Making)) + " " + file));
        auto* stop = Named(new QPushButton(FromUtf8(PosterText(Poster::Stop))), "PosterStopBtn");
        layout->addWidget(stop);
        connect(stop, &QPushButton::clicked, this, [&work] { work.AbortRequested = true; });
        show();
    }
};

std::string ProposedPosterFile(const Workspace& work) {
    const std::string name = ProposedMosaicName(work.SourceName);
    return MosaicSaveFolder(work) + "/" + name.substr(0, name.rfind("_mosaic")) + "_poster.jpg";
}

}  // namespace

// Asks for the poster's size, tile size and file, then makes it from the loaded picture and
// library within the Preferences' tile usage limits, telling where it went; the mosaic the
// program holds is left as it is.
void MainWindow::ExportPosterClick() {
    if (work_.Rendering) return;
    if (work_.SourcePicture.Empty() || work_.LibraryCount <= 0) {
        work_.Front->ShowInformation(PosterText(Poster::LoadFirst));
        return;
    }
    const PosterDialogInput input{work_.SourceWidth, work_.SourceHeight, work_.LibraryTileSize,
                                  ProposedPosterFile(work_)};
    const std::optional<PosterChoice> choice = FileDialogs.Poster(input);
    if (!choice) return;
    PosterJob job;
    job.Grid = PosterGridOfColumns(work_.SourceWidth, work_.SourceHeight, choice->Columns);
    job.TileSize = choice->TileSize;
    job.QualityResize = work_.Prefs.QualityResize;
    Status made;
    {
        const PosterRunning running(this, work_, FromUtf8(choice->File));
        made = RenderPoster(work_, job, {choice->File, 85});
    }
    work_.Front->SetStatus("");
    if (made) {
        work_.Front->ShowInformation(PosterText(Poster::SavedAs) + " " + choice->File);
    } else if (made.kind() == ErrorKind::Cancelled) {
        work_.Front->ShowInformation(PosterText(Poster::Stopped));
    } else {
        work_.Front->ShowWarning(NoticeText(NotMadeNotice(made)));
    }
}

}  // namespace tz
