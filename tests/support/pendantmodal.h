#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <functional>

// Runs 'action' on the modal widget of type W once it shows, while 'declencher'
// opens it; the widget is rejected afterwards if the action left it open.
template <class W>
bool pendantmodal(std::function<void()> declencher, std::function<void(W*)> action) {
  bool vu = false;
  QTimer minuteur;
  minuteur.setInterval(10);
  QElapsedTimer attente;
  attente.start();
  QObject::connect(&minuteur, &QTimer::timeout, [&] {
    auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!w) {
      if (attente.elapsed() > 10000) minuteur.stop();
      return;
    }
    minuteur.stop();
    vu = true;
    // A transient window counts as active with its owner: wait for the widget itself.
    w->activateWindow();
    if (QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) action(w);
    else qWarning("the modal window never became active");
    if (w->isVisible()) w->reject();
  });
  minuteur.start();
  declencher();
  return vu;
}
