#pragma once

// The shipped catalogue with the linear template as the open design, and the
// design file's texts to compare before and after a dialog.

#include "data/customcomponents.h"
#include "exchange/designfilenotices.h"
#include "exchange/designworkspace.h"
#include "motion/charvaluetype.h"
#include "script/notation_support.h"
#include "script/sldictionary.h"

#include <map>
#include <set>
#include <string>

namespace strovia::test {

class TSettingsDialogDesign {
public:
  void LoadTemplate(bool ARotary) {
    W.GetDesignFile().LoadTemplate(ARotary ? gmodRotary : gmodLinear, false);
  }

  double StrokeMin() const { return Stroke(TCharValueType::cvtMin); }
  double StrokeMax() const { return Stroke(TCharValueType::cvtMax); }

  // The whole design file.
  std::string DesignText() { return TNotation().Encode(W.GetDesignFile().WriteToDict().Get()); }

  // Every key of the design file's settings with its value's text.
  std::map<std::string, std::string> SettingsKeys() {
    const TRef<TSLDictionary> Root = W.GetDesignFile().WriteToDict();
    const auto& Settings = *CheckedCast<TSLDictionary>(Root->GetObjWithName("GlobalSettings"));
    std::map<std::string, std::string> Keys;
    TNotation Notation;
    for (int I = 0; I < Settings.GetCount(); ++I)
      Keys[Settings.NameAtIndex(I)] = Notation.Encode(Settings.GetObjAtIndex(I));
    return Keys;
  }

  // The design file without its settings: what no settings dialog may touch.
  std::string EverythingButSettings() {
    const TRef<TSLDictionary> Root = W.GetDesignFile().WriteToDict();
    Root->RemoveObject("GlobalSettings");
    return TNotation().Encode(Root.Get());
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

  TSilentDesignFileNotices Notices;
  TDesignWorkspace W{STROVIA_SOURCE_DIR "/data/catalog", Notices};

private:
  double Stroke(TCharValueType AKind) const {
    return const_cast<TDesignWorkspace&>(W).GetFactory().GetCharValue(1, AKind, true);
  }
};

} // namespace strovia::test
