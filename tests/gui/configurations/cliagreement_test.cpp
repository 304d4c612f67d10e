/*
 * Checks that the configurations view lists the same results as the batch program for one example
 * design with the same three application filters. The view gets the first entry of each
 * application filter ticked by mouse and every motor group opened by keyboard; the batch program
 * is run on the same design and its JSON read. The result model is then walked row by row: group
 * rows are matched in order against the JSON groups and configuration rows against the JSON
 * configurations, column by column through ColumnKey. The result count label is checked against
 * the JSON's passing count.
 */
#include "finderfixture.h"
#include "gui/configurations/clicklabel.h"
#include "gui/configurations/configurationsview.h"
#include "gui/configurations/filtertopicview.h"
#include "gui/configurations/filterviewmanager.h"
#include "gui/configurations/resultlistmodel.h"
#include "gui/configurations/viewcontrol.h"
#include "selection/filtermodelmanager.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace strovia::test {
namespace {

// The batch program's listing of a design with the three application
// filters, run with the default display units.
nlohmann::json CliListing(const std::string& ADesign) {
  // The child process gets its own empty data home in a temporary directory, removed when this
  // function returns.
  QTemporaryDir Home;
  QProcess Cli;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QStringLiteral("XDG_DATA_HOME"), Home.path());
  Cli.setProcessEnvironment(Environment);
  // STROVIA_CLI_PATH and STROVIA_SOURCE_DIR are macros supplied by the build; each --filter names
  // a filter and the entry to tick, matching the three ticks the view receives.
  Cli.start(QStringLiteral(STROVIA_CLI_PATH),
            {QStringLiteral("select"), QString::fromStdString(ADesign), QStringLiteral("--json"),
             QStringLiteral("--catalog"), QStringLiteral(STROVIA_SOURCE_DIR "/data/catalog"),
             QStringLiteral("--filter"), QStringLiteral("ApplicationStroke=Standard Stroke"),
             QStringLiteral("--filter"), QStringLiteral("ApplicationSpeed=Motor Speed"),
             QStringLiteral("--filter"),
             QStringLiteral("ApplicationAcceleration=Motor Acceleration")});
  // A hang past 60 s or a non-zero exit throws with the program's error output, so the test fails
  // with the reason shown.
  if (!Cli.waitForFinished(60000) || Cli.exitCode() != 0)
    throw std::runtime_error("strovia-cli select failed: " +
                             Cli.readAllStandardError().toStdString());
  // nlohmann::json::parse throws on output that is not valid JSON, which also fails the test.
  return nlohmann::json::parse(Cli.readAllStandardOutput().toStdString());
}

// The batch program's key of column AColumn: a repeated caption gets its
// position appended.
std::string ColumnKey(const TFilterModelManager& AEngine, int AColumn) {
  // Only the first column with a caption keeps it plain; later repeats get their own column index,
  // e.g. with "Force" on columns 2 and 5, column 5 becomes "Force (5)".
  const std::string Caption = AEngine.GetColumn(AColumn).GetCaption();
  for (int Before = 0; Before < AColumn; ++Before) {
    if (AEngine.GetColumn(Before).GetCaption() == Caption)
      return Caption + " (" + std::to_string(AColumn) + ")";
  }
  return Caption;
}

class CliAgreementTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CliAgreementTest, TheViewListsWhatTheBatchProgramListsWithTheApplicationFilters) {
  // The parameter is the file name of one example design.
  const std::string Design = std::string(STROVIA_SOURCE_DIR "/examples/") + GetParam();
  TFinderSession Session;
  Session.Load(Design);
  TConfigurationsView View(Session.Workspace);
  View.resize(1400, 900);
  View.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
  TFilterViewManager& Manager = View.GetFilterViewManager();
  TResultListModel& Model = Manager.GetResultListModel();
  const TFilterModelManager& Engine = Session.Finder.GetFilterModelManager();

  // The first entry of each application filter, ticked in its topic.
  for (const int Filter : {mfiApplicationStroke, mfiApplicationSpeed, mfiApplicationAcceleration}) {
    TFilterTopicView& Topic = Manager.GetTopic(Filter);
    QTest::mouseClick(&Topic.GetCaptionLabel(), Qt::LeftButton);
    TViewControl& Line = dynamic_cast<TPropertyFilterView&>(Topic.GetFilterView()).GetLine(0);
    QTest::mouseClick(&Line, Qt::LeftButton, {},
                      QPoint(Line.GetLayout().GetPosX(veSelect) + 7, 10));
    // State 1 of the select element means ticked.
    ASSERT_EQ(Line.GetState(veSelect), 1);
  }
  // Every motor opened with the keyboard.
  QTreeView& List = Manager.GetDataListView();
  List.setFocus();
  // rowCount is read again on every pass because opening a group inserts its configuration rows
  // below it; those rows are not groups and are passed over.
  for (int Row = 0; Row < Model.rowCount(); ++Row) {
    const TResultGroupItem* Group = Model.GroupAt(Row);
    if (Group != nullptr && !Group->IsExpanded()) {
      List.setCurrentIndex(Model.index(Row, 0));
      // Right on the current group row opens it, the same as a user's key press.
      QTest::keyClick(&List, Qt::Key_Right);
      ASSERT_TRUE(Group->IsExpanded());
    }
  }

  const nlohmann::json Cli = CliListing(Design);
  EXPECT_EQ(Manager.GetResultCountLabel().text(),
            QStringLiteral("%1 Items").arg(Cli["passingCount"].get<int>()));
  const auto& Configurations = Cli["configurations"];
  const auto& Groups = Cli["groups"];
  ASSERT_GT(Configurations.size(), 0u) << "nothing to compare";
  std::size_t Configuration = 0;
  std::size_t GroupIndex = 0;
  const QString Differ = QStringLiteral(". . .");
  // The view and the JSON must list groups and configurations in the same order; the two indices
  // advance separately as each kind of row is met.
  for (int Row = 0; Row < Model.rowCount(); ++Row) {
    const auto Text = [&](int AColumn) { return Model.data(Model.index(Row, AColumn)).toString(); };
    if (Model.GroupAt(Row) != nullptr) {
      ASSERT_LT(GroupIndex, Groups.size());
      const auto& Group = Groups[GroupIndex++];
      // A group's caption is its configuration count in brackets followed by the motor name.
      EXPECT_EQ(Text(0), QStringLiteral("[%1] %2")
                             .arg(Group["count"].get<int>())
                             .arg(QString::fromStdString(Group["motor"].get<std::string>())));
      // Agreeing columns show the first configuration's text, which the
      // next row holds.
      for (int Column = 1; Column < Engine.GetColumnCount(); ++Column) {
        // The JSON summary tells, per column key, whether all configurations of the group agree in
        // that column.
        const bool Agree = Group["summary"][ColumnKey(Engine, Column)].get<bool>();
        const QString Expected =
            Agree ? Model.data(Model.index(Row + 1, Column)).toString() : Differ;
        EXPECT_EQ(Text(Column), Expected)
            << "group " << Text(0).toStdString() << " column " << Column;
      }
      continue;
    }
    ASSERT_LT(Configuration, Configurations.size());
    const auto& Columns = Configurations[Configuration++]["columns"];
    // Configuration rows are compared from column 0, since only group rows put the caption there.
    for (int Column = 0; Column < Engine.GetColumnCount(); ++Column) {
      ASSERT_EQ(Text(Column).toStdString(), Columns[ColumnKey(Engine, Column)].get<std::string>())
          << "row " << Row << " column " << Column;
    }
  }
  // Both JSON lists must be used up, so the view shows no fewer rows than the batch program.
  EXPECT_EQ(Configuration, Configurations.size());
  EXPECT_EQ(GroupIndex, Groups.size());
}

// Each test instance is named after the design file up to its first dot, e.g. "pick_and_place".
INSTANTIATE_TEST_SUITE_P(Examples, CliAgreementTest,
                         ::testing::Values("pick_and_place.qxc", "vertical_axis_levitor.qxc",
                                           "long_stroke_transfer.qxc"),
                         [](const ::testing::TestParamInfo<const char*>& AInfo) {
                           std::string Name = AInfo.param;
                           return Name.substr(0, Name.find('.'));
                         });

} // namespace
} // namespace strovia::test
