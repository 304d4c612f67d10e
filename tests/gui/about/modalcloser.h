#pragma once

// Answers the next modal box of the test: records its text and closes it,
// so code that shows a message box can run in a test.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace strovia::test {

class TModalCloser {
public:
  TModalCloser() {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        Texts.push_back(Box->text());
        Box->done(QMessageBox::Ok);
      }
    });
    FTimer.start(20);
  }
  QStringList Texts;

private:
  QTimer FTimer;
};

} // namespace strovia::test
