#pragma once

#include "analysis/editors/levitorconfigmodel.h"

#include <QDialog>
#include <QImage>
#include <QMap>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;

namespace Ui {
class TLevitorConfigDialog;
}

namespace strovia {

class TDesignWorkspace;
class TLayoutConfig;
class TLayoutDataManager;
struct TSchematicPicture;

// What the Levitor dialog reads of the catalogue: the Levitor tree, the
// Levitor chosen when a configuration has none (the first) and the layout
// pictures (may be null: plain bars then stand in for them).
struct TLevitorCatalog {
  const TLvtTreeManager* Tree = nullptr;
  const TLvtData* Default = nullptr;
  const TLayoutDataManager* Layouts = nullptr;
};

// The Levitor configuration dialog: edits a copy of a Levitor configuration
// (TLevitorConfigModel) and explains it with a schematic of the motor and
// Levitor characteristics and components. The caller takes the copy back
// with GetConfig after OK.
//
// Entry point for the global settings dialog (its own Levitor copy):
//   if (TLevitorConfigDialog::Execute(this, Units, Catalog, LvtCopy, Context, &LayoutConfig))
//     ... LvtCopy now holds the edited, enabled configuration ...
// Entry point for the design's own Levitor (linear designs):
//   TLevitorConfigDialog::ExecuteOnDesign(this, Workspace);
class TLevitorConfigDialog : public QDialog {
  Q_OBJECT
public:
  TLevitorConfigDialog(const TConvertDataFactory& AUnits, const TLevitorCatalog& ACatalog,
                       QWidget* AParent = nullptr);
  ~TLevitorConfigDialog() override;

  // Prepares the dialog; AMotLayoutConfig gives the motor's pictures (may be
  // null).
  void SetConfig(const TLvtConfig& AConfig, const TLevitorDialogContext& AContext,
                 const TLayoutConfig* AMotLayoutConfig);
  void GetConfig(TLvtConfig& AConfig) const { FModel.GetConfig(AConfig); }
  const TLevitorConfigModel& GetModel() const { return FModel; }

  // Shows the dialog for AConfig; on OK AConfig takes the edited copy
  // (always enabled) and the result is true; on Cancel AConfig is unchanged.
  static bool Execute(QWidget* AParent, const TConvertDataFactory& AUnits,
                      const TLevitorCatalog& ACatalog, TLvtConfig& AConfig,
                      const TLevitorDialogContext& AContext, const TLayoutConfig* AMotLayoutConfig);

  // The dialog for the design's own Levitor; on OK the design takes the
  // copy through the workspace (one undo step "Levitor", one refresh) and
  // the result is true. Cancel changes nothing. A failure is shown in a
  // warning box (and gives false).
  static bool ExecuteOnDesign(QWidget* AParent, TDesignWorkspace& AWorkspace);
  // The catalogue pieces the dialog reads.
  static TLevitorCatalog CatalogOf(const TDesignWorkspace& AWorkspace);

  QLineEdit* GetEdit(TLevitorField AField) const;

  void done(int AResult) override;

private:
  void ShowModel();
  void UpdateSchematic();
  void UpdateSizeForView();
  // The picture AName of the layout archive, decoded once per name.
  QImage Picture(const std::string& AName, const std::string& ABytes = {});
  TSchematicPicture PictureInfo(const QImage& AImage, double ARefX, double AAxisY) const;

  std::unique_ptr<Ui::TLevitorConfigDialog> FUi;
  const TConvertDataFactory& FUnits;
  TLevitorCatalog FCatalog;
  TLevitorConfigModel FModel;
  const TLayoutConfig* FMotLayout = nullptr;
  QMap<QString, QImage> FPictureCache;
  bool FShowing = false;
  bool FLastAdvanced = false;
  bool FSized = false;
};

} // namespace strovia
