#include "settingsdialogs/misenpage.h"
#include "ui_misenpage.h"
#include <QLayout>

MisEnPage::MisEnPage(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::misenpage>()) {
  ui->setupUi(this);
}

MisEnPage::~MisEnPage() = default;

QString MisEnPage::nomdansfamille(const QString& nom, Famille f) {
  if (f == Famille::Documents || nom.isEmpty()) return nom;
  static const QString police = QStringLiteral("Police_");
  if (nom.startsWith(police)) return QStringLiteral("Policetexted_") + nom.mid(police.size());
  return nom + QLatin1Char('d');
}

void MisEnPage::fixerfamille(Famille f) {
  if (f == famille_) return;
  famille_ = f;
  // Layouts are renamed too, so that no two objects of the window share a name.
  for (QObject* o : findChildren<QObject*>()) o->setObjectName(nomdansfamille(o->objectName(), f));
  if (f == Famille::Dossiers) {
    ui->texteentete->setMaxLength(200);
    ui->textepied->setMaxLength(200);
  }
}
