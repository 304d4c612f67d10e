/*
 * Resolves a component name from a design file in stages: keep it if the list has it, else ask the
 * mapping table, else let the user pick from the list's names; a name still unknown raises an
 * error. The list is reached only through TComponentLookup's callbacks, and the captions, prompts
 * and error texts come from TextsOf by component kind.
 */
#include "data/componentcheck.h"

#include "data/productstatus.h"
#include "script/error.h"

namespace strovia {

namespace {

struct TCheckTexts {
  const char* Caption;
  const char* Message;
  const char* Action;
  const char* NotFound; // around the name: prefix, suffix
  const char* NotFoundEnd;
  const char* Deprecated; // followed by "name (status)"
};

// Function-local statics built on first use; any kind other than motor or controller raises an
// error naming its caption.
const TCheckTexts& TextsOf(TComponentType AKind) {
  static const TCheckTexts Motor{"Unknown Motor",
                                 "The following motor was not found in database",
                                 "Please select motor from list",
                                 "Motor '",
                                 "' not found in database.",
                                 "The configuration file contains the deprecated motor "};
  static const TCheckTexts Drive{"Unknown Electronic Unit",
                                 "The following electronic unit was not found in database",
                                 "Please select electronic unit from list",
                                 "Electronic unit '",
                                 "' not found in database.",
                                 "The configuration file contains the deprecated drive "};
  if (AKind == ctMotor)
    return Motor;
  if (AKind == ctController)
    return Drive;
  RaiseError("No name check for component type " + std::string(GetComponentTypeCaption(AKind)));
}

} // namespace

void CheckComponentName(TComponentType AKind, const TComponentLookup& ALookup,
                        const TMappingManager& AMapping, const TSelectionHandler& AAsk,
                        const TWarningSink& AWarn, std::string& AName, bool& AModified) {
  const TCheckTexts& Texts = TextsOf(AKind);
  // AModified becomes true as soon as the stored name is missing, whether or not a later stage
  // finds a substitute.
  AModified = false;
  if (!ALookup.Exists(AName)) {
    AModified = true;
    const std::string Replacement = AMapping.GetNewName(AName, AKind, AAsk);
    // An empty replacement keeps the old name, which the dialog then shows.
    if (!Replacement.empty())
      AName = Replacement;
  }
  if (!ALookup.Exists(AName)) {
    TSelectionRequest Request;
    Request.Caption = Texts.Caption;
    Request.Message = Texts.Message;
    Request.Name = AName;
    Request.Action = Texts.Action;
    Request.Choices = ALookup.Names();
    // Without a selection handler the name becomes empty, so the check below fails with nothing
    // between the quotes.
    AName = AAsk ? AAsk(Request) : std::string();
  }
  if (!ALookup.Exists(AName))
    RaiseError(Texts.NotFound + AName + Texts.NotFoundEnd);
  const int32_t Status = ALookup.ProductStatus(AName);
  // A component hidden by its product status is still accepted: it is reported, when a sink is
  // set, as the deprecated text followed by the name and the status caption in parentheses, and
  // made selectable either way.
  if (!IsProductStatusVisible(Status)) {
    if (AWarn)
      AWarn(Texts.Deprecated + AName + " (" + GetProductStatusCaption(Status) + ")");
    ALookup.MakeVisible(AName);
  }
}

} // namespace strovia
