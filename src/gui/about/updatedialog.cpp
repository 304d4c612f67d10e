/*
 * Runs update checks for the main window. Each check is handed to a lazily created update thread,
 * whose callback OnChecked records the verdict and stamps the last-check date when the info is
 * valid. OnChecked then shows nothing, a message, or a yes/no offer to visit the download link, as
 * PromptForVerdict decides from manual versus automatic and the status. Tick passes the one-second
 * timer to the trigger, which starts automatic checks. Prompts go through a replaceable interface
 * whose default uses message boxes.
 */
#include "gui/about/updatedialog.h"

#include "drawing/textcodec.h"
#include "exchange/programinfo.h"

#include <QDir>
#include <QMessageBox>
#include <QWidget>

namespace strovia {

namespace {

class TMessageBoxPrompts final : public IUpdatePrompts {
public:
  // Holds a reference to the owner's QPointer, so a window destroyed meanwhile becomes a null
  // parent rather than a dangling one. This object must not outlive the TUpdateDialog that owns
  // that pointer.
  explicit TMessageBoxPrompts(QPointer<QWidget>& AWindow) : FWindow(AWindow) {}
  void ShowMessage(const QString& AText) override {
    QMessageBox::information(FWindow, QString(), AText);
  }
  bool AskYesNo(const QString& ACaption, const QString& AText) override {
    return QMessageBox::question(FWindow, ACaption, AText, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  }

private:
  QPointer<QWidget>& FWindow;
};

} // namespace

TUpdateDialog::TUpdateDialog(TUpdateCheckConfig AConfig, QWidget* AWindow,
                             TUpdateTrigger::TDateSource AToday)
    : FConfig(std::move(AConfig)), FWindow(AWindow), FTrigger(std::move(AToday)),
      FPrompts(std::make_unique<TMessageBoxPrompts>(FWindow)) {}

TUpdateDialog::~TUpdateDialog() = default;

QString TUpdateDialog::UpdateInfoFilePath(const QString& ASettingsFolder) {
  return QDir(ASettingsFolder).filePath(QString::fromLatin1(UpdateInfoFileName));
}

bool TUpdateDialog::CheckForUpdate(bool AManual) {
  // The thread is created on the first request and kept, so later requests reuse it.
  if (!FThread)
    FThread = std::make_unique<TUpdateThread>(
        FConfig, [this](TUpdateRequest ARequest, const TUpdateVerdict& AVerdict) {
          OnChecked(ARequest, AVerdict);
        });
  // The result comes straight from Request: false when a check is already pending.
  return FThread->Request(AManual ? TUpdateRequest::urManual : TUpdateRequest::urAutomatic);
}

void TUpdateDialog::Tick() {
  // The trigger decides from the current settings whether this tick starts an automatic check.
  if (FTrigger.Tick(FSettings))
    CheckForUpdate(false);
}

bool TUpdateDialog::IsChecking() const {
  return FThread && FThread->GetPending() != TUpdateRequest::urNone;
}

void TUpdateDialog::SetPrompts(std::unique_ptr<IUpdatePrompts> APrompts) {
  FPrompts = std::move(APrompts);
}

void TUpdateDialog::OnChecked(TUpdateRequest ARequest, const TUpdateVerdict& AVerdict) {
  FLastVerdict = AVerdict;
  // The date is stamped only for valid update info, so a failed check leaves the last successful
  // date in place.
  if (AVerdict.InfoValid)
    FSettings.LastCheckDate = FTrigger.Today();
  const bool Manual = ARequest == TUpdateRequest::urManual;
  switch (PromptForVerdict(Manual, AVerdict.Status)) {
  case TUpdatePrompt::upNone:
    break;
  case TUpdatePrompt::upMessage:
    FPrompts->ShowMessage(ToQString(AVerdict.Message));
    break;
  case TUpdatePrompt::upAskVisit:
    if (FPrompts->AskYesNo(QString::fromLatin1(UpdateConfirmCaption),
                           ToQString(AVerdict.Message))) {
      // The link comes from the server, so it too goes through OpenWebLink: only http or https
      // opens, and a refusal is shown as a message.
      const QString Refused = OpenWebLink(ToQString(AVerdict.DownloadLink), FShell);
      if (!Refused.isEmpty())
        FPrompts->ShowMessage(Refused);
    }
    break;
  }
  // This is emitted only after every prompt has returned, because those boxes are modal.
  emit CheckFinished();
}

} // namespace strovia
