#include "widgets/saisieini.h"
#include "core/encodage.h"
#include "core/etat.h"
#include "core/profil.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

namespace {

class ValidateurIni : public QValidator {
public:
  ValidateurIni(encodage::Codage codage, QObject* parent) : QValidator(parent), codage(codage) {}

  State validate(QString& texte, int&) const override {
    refuse = caractereimpossible(texte, codage);
    return refuse.isEmpty() ? Acceptable : Invalid;
  }

  mutable QString refuse; // the character the last refusal was for

private:
  encodage::Codage codage;
};

} // namespace

QString caractereimpossible(const QString& texte, encodage::Codage codage) {
  // A file in no coding the program reads takes no text at all: Valider
  // says why, rather than every key being refused under a wrong reason.
  if (codage == encodage::Codage::Illisible || encodage::encoder(texte, codage)) return QString();
  // Named one character at a time, so the tip can say which one.
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const qsizetype n = texte[i].isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
    const QString c = texte.mid(i, n);
    if (!encodage::encoder(c, codage)) return c;
    i += n - 1;
  }
  return QString();
}

QString nomcaractere(const QString& c) {
  const char32_t point = c.size() == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
  return QStringLiteral("\"%1\" (U+%2)")
      .arg(c, QString::number(quint32(point), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

void bornersaisie(QLineEdit* boite) {
  boite->setMaxLength(qMin(boite->maxLength(), LONGUEURLUE));
  auto* v = new ValidateurIni(etat().codageparametres, boite);
  boite->setValidator(v);
  QObject::connect(boite, &QLineEdit::inputRejected, boite, [boite, v] {
    const QString tip = !v->refuse.isEmpty()
                            ? chargetexte(textes::CaractereRefuse) + QLatin1Char(' ') + nomcaractere(v->refuse)
                            : chargetexte(textes::LongueurMaximale).arg(boite->maxLength());
    v->refuse.clear();
    QToolTip::showText(boite->mapToGlobal(QPoint(0, boite->height())), tip, boite);
  });
}
