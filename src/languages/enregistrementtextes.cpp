#include "languages/enregistrementtextes.h"
#include "core/cheminslangues.h"
#include "core/fichiers.h"
#include "core/noms.h"
#include "core/profil.h"
#include "core/textes.h"
#include "languages/textesressource.h"
#include <QFile>

namespace enregistrementtextes {

Resultat Enregistreur::sauvegarde(const QString& fichier, const QString& copie) {
  if (!existefichier(fichier)) return {};
  // A read-only file stays as it is, even in a folder that would let it be replaced.
  QFile essai(fichier);
  if (!essai.open(QIODevice::WriteOnly | QIODevice::Append)) return Resultat::echec(essai.errorString());
  essai.close();
  if (sauvegardes.contains(fichier)) return {};
  Resultat r = copieratomique(fichier, copie);
  if (r) sauvegardes.insert(fichier);
  return r;
}

Bilan Enregistreur::enregistrer(const vuetextes::Modele& m) {
  const int lignes = m.rowCount();
  QStringList numeros;
  for (int r = 0; r < lignes; ++r) numeros.append(m.numero(r));

  Bilan bilan;
  for (int c = 0; c < nombre(); ++c) {
    Fichier& f = colonnes[c];
    f.lus.resize(lignes);
    // Only files of checked extensions have columns.
    if (!extensionpermise(f.extension)) continue;
    const QString chemin = fichierlangue(f.extension);
    QStringList textes;
    for (int r = 0; r < lignes; ++r) textes.append(m.texte(r, c));

    QString raison;
    QStringList refuses;
    // The rows the file's coding can hold are written; the others keep their
    // old text and are named.
    const QByteArray contenu =
        ressource::composer(numeros, textes, f.codage, &refuses, f.lus, !f.reference, f.original);
    bool ecrit = false;
    if (f.codage == encodage::Codage::Illisible) raison = chargetexte(TEXTECODAGEILLISIBLE);
    else if (!contenu.isEmpty()) {
      Resultat r = sauvegarde(chemin, fichiersauvegarde(f.extension));
      if (r) r = ecrireatomique(chemin, contenu);
      ecrit = bool(r);
      raison = r.raison();
      if (!r.avertissement().isEmpty()) bilan.avertissements.append(r.avertissement());
    }
    Echec echec{c, ecrit ? QString() : raison, {}};
    if (!refuses.isEmpty())
      for (int r = 0; r < lignes; ++r)
        if (!encodage::encoder(textes[r], f.codage)) echec.gardees.append(r);
    if (ecrit) {
      for (int r = 0; r < lignes; ++r)
        if (!echec.gardees.contains(r)) f.lus[r] = textes[r];
      // Read again as written, a row left out of the file included.
      if (!f.original.isEmpty() || f.codage == encodage::Codage::Utf8AvecBom)
        f.original = refuses.isEmpty() ? contenu : QByteArray();
    }
    if (!ecrit || !echec.gardees.isEmpty()) bilan.echecs.append(echec);
  }
  return bilan;
}

int Enregistreur::modifiees(const vuetextes::Modele& m) const {
  int n = 0;
  for (int c = 0; c < nombre(); ++c) {
    const QStringList& lus = colonnes[c].lus;
    for (int r = 0; r < m.rowCount(); ++r) n += m.texte(r, c) != lus.value(r);
  }
  return n;
}

} // namespace enregistrementtextes
