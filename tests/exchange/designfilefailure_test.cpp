/*
 * Tests that a design load either succeeds or leaves the open workspace exactly as it was, that
 * unknown or withdrawn components are replaced or asked about, that opening a file picks its
 * reader by extension, and that saving sets the file name and modified flag. Each case builds its
 * own TWorkspaceFixture and loads the example design into it. It then records DesignText(), the
 * file name, the modified flag and the catalogue's custom drive and supply. After a load that
 * throws EStroviaError, all of these must compare equal. Component questions are answered through
 * the fixture's Notices, which also records the questions asked.
 */
#include "data/elecdata.h"
#include "data/supplydata.h"
#include "exchange/exchangetestsupport.h"
#include "support/expect_error.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace strovia::test {
namespace {

// Example design that the failure tests start from; its loaded state is the reference every
// restore check compares against.
const std::string kExample = STROVIA_SOURCE_DIR "/examples/vertical_axis_levitor.qxc";

using TEdit = std::function<void(TSLDictionary& ARoot)>;

// A load that fails at any point leaves the design, the catalogue's custom
// drive and supplies, the file name and the modified flag as they were.
TEST(DesignFileFailure, FailedLoadRestoresTheOpenDesign) {
  // One damaged design: a name for the trace, an edit applied to the written dictionary, and the
  // exact message the load must raise. An empty Message only requires that some EStroviaError is
  // raised.
  struct TCase {
    const char* Name;
    TEdit Edit;
    std::string Message;
  };
  const std::vector<TCase> Cases = {
      {"no settings", [](TSLDictionary& R) { R.RemoveObject("GlobalSettings"); },
       "File contains no valid data."},
      {"unknown mode", [](TSLDictionary& R) { ReplaceStr(Settings(R), "Mode", "Planar"); },
       "Unknown Mode 'Planar'"},
      {"unknown spring", [](TSLDictionary& R) { ReplaceStr(Settings(R), "Spring2Type", "COIL"); },
       "Invalid spring type identifier: COIL"},
      {"unknown moving part",
       [](TSLDictionary& R) { ReplaceStr(Settings(R), "MovingPart", "Carriage"); },
       "Invalid moving part identifier: Carriage"},
      {"missing required setting",
       [](TSLDictionary& R) { Settings(R).RemoveObject("InfoComments"); },
       "TSLDictionary error: no object named InfoComments"},
      {"damaged custom force",
       [](TSLDictionary& R) {
         CheckedCast<TSLDictionary>(Settings(R).GetObjWithName("CustomForce1"))
             ->RemoveObject("DataRange");
       },
       "TSLDictionary error: no object named DataRange"},
      {"damaged segment after the settings",
       [](TSLDictionary& R) { FirstSegment(R).RemoveObject("Par1"); },
       "TSLDictionary error: no object named Par1"},
      {"segment of the wrong kind",
       [](TSLDictionary& R) {
         // The collection is removed first so that the key then holds a plain string, which cannot
         // be read as a list of segments.
         RemoveIfThere(R, "SegmentDataArray");
         R.SetStrWithName("SegmentDataArray", "none");
       },
       ""},
      // Numbers the program cannot compute with are refused before anything
      // is allocated for them, naming the key and the value.
      {"negative sample count",
       [](TSLDictionary& R) { ReplaceInt(FirstSegment(R), "SampleCount", -1); },
       "Integer -1 of 'SampleCount' in segment 1 out of range 1 to 10000000"},
      {"sample count beyond 32 bits",
       [](TSLDictionary& R) { ReplaceInt(FirstSegment(R), "SampleCount", -9127914630666690765); },
       "Integer -9127914630666690765 of 'SampleCount' in segment 1 out of range 1 to 10000000"},
      {"too many samples in the cycle",
       [](TSLDictionary& R) { ReplaceInt(FirstSegment(R), "SampleCount", 10000000); },
       "The design's cycle needs up to 10001500 samples; at most 10000000 can be computed"},
      {"millions of segments",
       [](TSLDictionary& R) {
         // Two million copies of the first segment plus the template's four segments give the
         // 2000004 reported, far above the limit of 10000.
         auto* Segments = CheckedCast<TSLCollection>(R.GetObjWithName("SegmentDataArray"));
         for (int I = 0; I < 2000000; ++I)
           Segments->AddObject(Segments->GetObjAtIndex(0));
       },
       "The design has 2000004 segments; at most 10000 can be computed"},
      {"motor count beyond the range",
       [](TSLDictionary& R) { ReplaceInt(Settings(R), "NoOfDrives", 1000000000); },
       "Integer 1000000000 of 'NoOfDrives' in the design settings out of range 1 to 1000"},
      {"no motor", [](TSLDictionary& R) { ReplaceInt(Settings(R), "NoOfDrives", 0); },
       "Integer 0 of 'NoOfDrives' in the design settings out of range 1 to 1000"},
      {"not a number",
       [](TSLDictionary& R) {
         ReplaceFloat(Settings(R), "LoadMass", std::numeric_limits<double>::quiet_NaN());
       },
       "Invalid number NAN of 'GlobalSettings/LoadMass': a design holds finite numbers only"},
      {"infinite duration",
       [](TSLDictionary& R) {
         ReplaceFloat(FirstSegment(R), "DeltaTime", std::numeric_limits<double>::infinity());
       },
       "Invalid number INF of 'SegmentDataArray[0]/DeltaTime': a design holds finite numbers only"},
  };
  // A fresh fixture per case keeps catalogue state from one case out of the next.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWorkspaceFixture W;
    W.File().LoadFile(kExample);
    // Set to true so the check at the end shows the flag is restored, not just left at false.
    W.File().SetModified(true);
    const std::string Before = W.DesignText();
    // Reference into the catalogue held across the load, so its current can be compared
    // afterwards.
    TElecData& CustomDrive = *W.Workspace.GetCatalog().GetEloData().GetCustomDrive();
    const double CustomCurrent = CustomDrive.GetEloPhCurMax();
    const double CustomAc1Ph =
        W.Workspace.GetCatalog().GetSupData().GetCustomSupply(stAc1Ph)->GetSupVolt();

    // Another design with other settings everywhere, damaged by the edit.
    TWorkspaceFixture Other;
    Other.File().LoadTemplate(gmodLinear, false);
    const TRef<TSLDictionary> Root = Other.File().WriteToDict();
    ReplaceFloat(Settings(*Root), "LoadMass", 123);
    ReplaceFloat(Settings(*Root), "EloCustomCurrent", CustomCurrent + 7);
    ReplaceFloat(Settings(*Root), "CustomAc1PhSupVolt", CustomAc1Ph + 11);
    Case.Edit(*Root);

    bool Raised = false;
    try {
      // The second argument true is the mode in which the load may ask questions and marks the
      // design modified, as the component tests below show.
      W.File().LoadFromDict(*Root, true);
    } catch (const EStroviaError& E) {
      Raised = true;
      // Only the "segment of the wrong kind" case leaves the message unchecked.
      if (!Case.Message.empty()) {
        EXPECT_EQ(std::string(E.what()), Case.Message);
      }
    }
    EXPECT_TRUE(Raised);
    EXPECT_EQ(W.DesignText(), Before);
    EXPECT_EQ(CustomDrive.GetEloPhCurMax(), CustomCurrent);
    EXPECT_EQ(W.Workspace.GetCatalog().GetSupData().GetCustomSupply(stAc1Ph)->GetSupVolt(),
              CustomAc1Ph);
    EXPECT_EQ(W.File().GetFileName(), kExample);
    EXPECT_TRUE(W.File().GetModified());
  }
}

// Damaged bytes on disk (half a file, non-design text, an array instead of a dictionary, an empty
// file) must each throw and keep the open design and its file name.
TEST(DesignFileFailure, DamagedFilesKeepTheOpenDesign) {
  const TTempFolder Temp("damaged");
  const std::string Good = ReadBytes(kExample);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // The truncated case keeps the first size/2 bytes, rounded down for odd sizes.
  const std::vector<TCase> Cases = {
      {"truncated", Good.substr(0, Good.size() / 2)},
      {"garbage", "%% not a design \x01\x02 [D /FileVersion"},
      {"not a dictionary", "[A 1 2 3 ]"},
      {"empty", ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWorkspaceFixture W;
    W.File().LoadFile(kExample);
    const std::string Before = W.DesignText();
    const std::string Damaged = Temp.File("damaged.qxc");
    WriteBytes(Damaged, Case.Bytes);
    EXPECT_THROW(W.File().LoadFile(Damaged), EStroviaError);
    EXPECT_EQ(W.DesignText(), Before);
    EXPECT_EQ(W.File().GetFileName(), kExample);
  }
}

// Answer is the scripted reply to a selection question, Expected the component name the design
// holds afterwards, and QuestionCaptions the dialogs asked, empty when the replacement needs no
// question.
TEST(DesignFileComponents, ReplacementCheck) {
  struct TCase {
    const char* Name;
    const char* Key;
    const char* InFile;
    std::string Answer;
    std::string Expected;
    std::vector<std::string> QuestionCaptions;
  };
  const std::vector<TCase> Cases = {
      {"withdrawn motor replaced", "MotorType", "KVL25-80S-200", "", "KVL25-080S-200", {}},
      {"withdrawn motor with a choice",
       "MotorType",
       "KVL37-100S-360",
       "KVL37-120H-360",
       "KVL37-120H-360",
       {"Component Replacement"}},
      {"unknown motor picked from the list",
       "MotorType",
       "KVL99-1",
       "KVL25-080S-200",
       "KVL25-080S-200",
       {"Unknown Motor"}},
      {"withdrawn drive replaced", "ElectronicType", "KD72-12", "", "KD72-15", {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TWorkspaceFixture W;
    const TRef<TSLDictionary> Root = W.File().WriteToDict();
    ReplaceStr(Settings(*Root), Case.Key, Case.InFile);
    // Rows with an empty Answer expect no question at all.
    W.Notices.Answer = Case.Answer;
    W.File().LoadFromDict(*Root, true);
    // Key decides whether the motor name or the drive name is compared.
    EXPECT_EQ(std::string(Case.Key) == "MotorType" ? W.Glob().GetMotName() : W.Glob().GetEloName(),
              Case.Expected);
    std::vector<std::string> Captions;
    for (const TSelectionRequest& Question : W.Notices.Questions)
      Captions.push_back(Question.Caption);
    EXPECT_EQ(Captions, Case.QuestionCaptions);
    EXPECT_TRUE(W.File().GetModified());
    // The dictionary handed in is not changed.
    EXPECT_EQ(Settings(*Root).GetStrWithName(Case.Key), Case.InFile);
  }
}

// An unknown motor asks one question; with no Answer scripted, the load ends with the error shown
// and the design stays as it was.
TEST(DesignFileComponents, CancelledQuestionEndsTheLoadAndKeepsTheDesign) {
  TWorkspaceFixture W;
  W.File().LoadFile(kExample);
  const std::string Before = W.DesignText();
  const TRef<TSLDictionary> Root = W.File().WriteToDict();
  ReplaceStr(Settings(*Root), "MotorType", "KVL99-1");
  EXPECT_ERROR_MSG(W.File().LoadFromDict(*Root, true), "Motor '' not found in database.");
  ASSERT_EQ(W.Notices.Questions.size(), 1u);
  // The question names the unknown component from the file.
  EXPECT_EQ(W.Notices.Questions[0].Name, "KVL99-1");
  EXPECT_EQ(W.DesignText(), Before);
}

// With false the unknown motor becomes the default linear motor without a question, and the design
// is not marked modified.
TEST(DesignFileComponents, StartupTemplateLoadAsksNothing) {
  TWorkspaceFixture W;
  const TRef<TSLDictionary> Root = W.File().WriteToDict();
  ReplaceStr(Settings(*Root), "MotorType", "KVL99-1");
  W.File().LoadFromDict(*Root, false);
  EXPECT_TRUE(W.Notices.Questions.empty());
  EXPECT_EQ(W.Glob().GetMotorData(), W.Workspace.GetCatalog().GetMotData().GetDefaultLinearMotor());
  EXPECT_FALSE(W.File().GetModified());
}

// Extensions are matched regardless of case (a.QxC): design and test files become the open file,
// while a component file goes into the catalogue and leaves the file name alone. The unknown-type
// message shows the extension upper-cased, or nothing after "*." when there is none.
TEST(DesignFileOpen, DispatchByExtension) {
  const TTempFolder Temp("open");
  const std::string Design = ReadBytes(kExample);
  WriteBytes(Temp.File("a.QxC"), Design);
  WriteBytes(Temp.File("b.qxt"), Design);
  WriteBytes(Temp.File("c.txt"), Design);
  WriteBytes(Temp.File("noext"), Design);
  WriteBytes(Temp.File("Extra.dat"),
             ReadBytes(STROVIA_SOURCE_DIR "/data/catalog/Kavrel_Accessories.dat"));

  TWorkspaceFixture W;
  EXPECT_EQ(W.File().OpenFile(Temp.File("a.QxC")), TOpenedFileKind::Design);
  EXPECT_EQ(W.File().GetFileName(), Temp.File("a.QxC"));
  EXPECT_EQ(W.File().OpenFile(Temp.File("b.qxt")), TOpenedFileKind::TestFile);
  EXPECT_EQ(W.File().GetFileName(), Temp.File("b.qxt"));
  EXPECT_EQ(W.File().OpenFile(Temp.File("Extra.dat")), TOpenedFileKind::ComponentFile);
  const auto Loaded = W.Workspace.GetCatalog().GetFiles().GetLoadedFileNames();
  EXPECT_NE(std::find(Loaded.begin(), Loaded.end(), "Extra.dat"), Loaded.end());
  EXPECT_EQ(W.File().GetFileName(), Temp.File("b.qxt"));
  EXPECT_ERROR_MSG(W.File().OpenFile(Temp.File("c.txt")), "Unknown File Type: *.TXT");
  EXPECT_ERROR_MSG(W.File().OpenFile(Temp.File("noext")), "Unknown File Type: *.");
  EXPECT_ERROR_MSG(W.File().OpenFile(Temp.File("missing.qxc")),
                   "File Not Found: " + Temp.File("missing.qxc"));
  // LoadFile reports a missing file with the same message as OpenFile.
  EXPECT_ERROR_MSG(W.File().LoadFile(Temp.File("missing.qxc")),
                   "File Not Found: " + Temp.File("missing.qxc"));
}

// Save stores the name and clears the modified flag. SaveLastData writes the same bytes to
// LastData.qxc in the given folder but changes neither. Loading a template clears the name.
TEST(DesignFileSave, SaveRemembersTheNameAndTheClosingSaveDoesNot) {
  const TTempFolder Temp("save");
  TWorkspaceFixture W;
  W.File().SetModified(true);
  W.File().Save(Temp.File("saved.qxc"));
  EXPECT_EQ(W.File().GetFileName(), Temp.File("saved.qxc"));
  EXPECT_FALSE(W.File().GetModified());
  W.File().SetModified(true);
  // An empty name gives the folder itself, where SaveLastData puts LastData.qxc.
  W.File().SaveLastData(Temp.File(""));
  EXPECT_EQ(ReadBytes(Temp.File("LastData.qxc")), ReadBytes(Temp.File("saved.qxc")));
  EXPECT_EQ(W.File().GetFileName(), Temp.File("saved.qxc"));
  EXPECT_TRUE(W.File().GetModified());
  W.File().LoadTemplate(gmodRotary, true);
  EXPECT_EQ(W.File().GetFileName(), "");
  EXPECT_EQ(W.Glob().GetMode(), gmodRotary);
}

} // namespace
} // namespace strovia::test
