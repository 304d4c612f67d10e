#pragma once

// A workspace on the shipped catalogue (the linear template as the open
// design) for the dialog tests, with the design file's texts to compare
// before and after a dialog.

#include "data/customcomponents.h"
#include "motion/charvaluetype.h"
#include "script/sldictionary.h"
#include "workspace/workspacetestsupport.h"

#include <map>
#include <set>
#include <string>

namespace strovia::test {

class TSettingsDialogDesign : public TWorkspaceTest {
public:
  TDesignWorkspace& W = Workspace;

  void LoadTemplate(bool ARotary) {
    if (W.GetModified())
      User.YesNoCancel.push_back(IWorkspaceUser::TAnswer::No); // do not save
    ASSERT_TRUE(W.NewDesign(ARotary ? gmodRotary : gmodLinear));
  }

  double StrokeMin() const { return W.GetFactory().GetCharValue(1, TCharValueType::cvtMin, true); }
  double StrokeMax() const { return W.GetFactory().GetCharValue(1, TCharValueType::cvtMax, true); }

  // Every key of the design file's settings with its value's text.
  std::map<std::string, std::string> SettingsKeys() {
    const TRef<TSLDictionary> Root = W.GetDesignFile().WriteToDict();
    const auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("GlobalSettings"));
    std::map<std::string, std::string> Keys;
    for (int I = 0; I < Settings.GetCount(); ++I)
      Keys[Settings.NameAtIndex(I)] =
          W.GetStorage().EncodeObjectToString(Settings.GetObjAtIndex(I));
    return Keys;
  }

  // The design file without its settings: what no settings dialog may touch.
  std::string EverythingButSettings() {
    const TRef<TSLDictionary> Root = W.GetDesignFile().WriteToDict();
    Root->RemoveObject("GlobalSettings");
    return W.GetStorage().EncodeObjectToString(Root.Get());
  }

  TCustomComponentValues CustomRecords() { return TCustomComponentValues::Capture(W.GetCatalog()); }

  static std::set<std::string> ChangedKeys(const std::map<std::string, std::string>& ABefore,
                                           const std::map<std::string, std::string>& AAfter) {
    std::set<std::string> Changed;
    for (const auto& [Key, Value] : AAfter) {
      const auto Old = ABefore.find(Key);
      if (Old == ABefore.end() || Old->second != Value)
        Changed.insert(Key);
    }
    for (const auto& [Key, Value] : ABefore)
      if (AAfter.count(Key) == 0)
        Changed.insert(Key);
    return Changed;
  }
};

} // namespace strovia::test
