// Writes the picture of the import preview for the documentation and the
// tutorial:
//   strovia-profileimportshot OUT.png
// A CAM table of a move with a dwell, recorded at uneven times, imported as
// a Custom segment's positions.
#include "data/convertdatafactory.h"
#include "data/segmentdata.h"
#include "gui/profileimport/profileimportdialog.h"

#include <QApplication>
#include <QPixmap>
#include <cmath>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  if (argc < 2) {
    std::fputs("usage: strovia-profileimportshot OUT.png\n", stderr);
    return 2;
  }
  std::string Text = "# CAM table, axis X\nZeit [ms];Weg [mm]\n";
  char Line[64];
  double T = 0;
  for (int I = 0; T <= 120; ++I) {
    const double Share = std::min(T / 100.0, 1.0);
    const double S = 60 * (Share - std::sin(2 * 3.14159265358979 * Share) / (2 * 3.14159265358979));
    std::snprintf(Line, sizeof(Line), "%.1f;%.3f\n", T, S);
    Text += Line;
    T += I % 3 == 0 ? 2.5 : 4;
  }
  for (char& C : Text)
    if (C == '.')
      C = ',';
  strovia::TConvertDataFactory Units;
  strovia::TSegmentData Data;
  Data.SetDeltaTime(0.1);
  Data.GetDataPoints().assign(101, 0.0);
  strovia::TProfileImportDialog Dialog(Units, strovia::SegmentProfileTarget(Data, false, false));
  Dialog.SetFile(QStringLiteral("/home/user/axis-x-cam.csv"), Text);
  Dialog.resize(Dialog.sizeHint().expandedTo(QSize(820, 560)));
  Dialog.show();
  App.processEvents();
  return Dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
