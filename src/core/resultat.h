#pragma once
// What a write did: done, or why not. The reason is in the interface language
// and names a path only when it is another than the file written (the message
// names that one).
#include <QString>
#include <utility>

class Resultat {
public:
  Resultat() = default; // done
  // 'dite': the reason is one of this program's own (the file's coding, a
  // link not followed, a turn kept by another writer), told as the cause
  // wherever a failure is; a system's error is told where the file alone
  // would leave the administrator guessing.
  static Resultat echec(QString raison, bool dite = false) {
    Resultat r;
    r.fait = false;
    r.texte = std::move(raison);
    r.propre = dite;
    return r;
  }

  explicit operator bool() const { return fait; }
  const QString& raison() const { return texte; }
  bool dite() const { return propre; }
  // Done, but what of the file's access could not be kept (empty when all was).
  const QString& avertissement() const { return perdu; }
  Resultat& avertir(QString texte_) {
    perdu = std::move(texte_);
    return *this;
  }

private:
  bool fait = true, propre = false;
  QString texte, perdu;
};
