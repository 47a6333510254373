#include "widgets/listes.h"
#include "core/textes.h"
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

void remplitliste(QComboBox* liste, const QString& motsliste) {
  liste->clear();
  for (const QString& item : decoupeliste(motsliste)) liste->addItem(item);
}

void remplitliste(QListWidget* liste, const QString& motsliste) {
  liste->clear();
  for (const QString& item : decoupeliste(motsliste)) liste->addItem(item);
}

namespace {

// Until a list first takes the focus, its line edit holds a completer with
// nothing to complete from, shared by the lists of one window (each made
// anew would cost about as much as the list's own); then the one the list
// would have made is put in. Nothing can be typed into the box before it has
// the focus.
class CompletionDifferee : public QObject {
public:
  CompletionDifferee(QComboBox* liste) : QObject(liste), liste(liste) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      auto* c = new QCompleter(liste->model(), liste->lineEdit());
      c->setCaseSensitivity(Qt::CaseInsensitive);
      c->setCompletionMode(QCompleter::InlineCompletion);
      c->setCompletionColumn(liste->modelColumn());
      liste->setCompleter(c);
      liste->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

private:
  QComboBox* liste;
};

QCompleter* completionvide(QWidget* fenetre) {
  const QString nom = QStringLiteral("completionvide");
  if (auto* c = fenetre->findChild<QCompleter*>(nom, Qt::FindDirectChildrenOnly)) return c;
  auto* c = new QCompleter(fenetre);
  c->setObjectName(nom);
  c->setCompletionMode(QCompleter::InlineCompletion);
  return c;
}

} // namespace

void rendreeditable(QComboBox* liste) {
  // Through its own line edit: the property would also build the list's popup
  // at once, long before it opens.
  auto* e = new QLineEdit(liste);
  e->setPalette(liste->palette());
  // A completer already there keeps the list from building its own now.
  e->setCompleter(completionvide(liste->window()));
  liste->setLineEdit(e);
  liste->installEventFilter(new CompletionDifferee(liste));
}
