// Word lists: items joined by "~". Any text splits into items that join back
// to it; any items without "~" join into a text that splits back into them
// (but for the single empty item, which is the empty list); the list boxes
// receive exactly the items; a stored list reads back as its items.
// Input: a flags byte, then the text; the items are the text's parts
// between NUL bytes.
#include "commun.h"
#include "core/encodage.h"
#include "core/profil.h"
#include "core/textes.h"
#include "widgets/listes.h"
#include <QComboBox>
#include <QListWidget>

namespace fuzz_listemots {

using fuzzcommun::montre;

QString texte(QByteArrayView o, bool utf16) {
  if (!utf16) return encodage::decoder(o);
  QString t(o.size() / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < t.size(); ++i) t[i] = QChar(char16_t(uchar(o[2 * i]) | uchar(o[2 * i + 1]) << 8));
  return t;
}

bool blanc(QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x1A); }

int executer(const uint8_t* donnees, size_t taille) {
  fuzzcommun::Lecteur lecteur(donnees, taille);
  const quint8 drapeaux = lecteur.octet();
  const QString liste = texte(lecteur.reste, drapeaux & 1);
  const QByteArray lisible = montre(liste.toUtf8());

  // Text -> items -> text.
  const QStringList items = decoupeliste(liste);
  FUZZ_VERIFIER(items.size() == (liste.isEmpty() ? 0 : liste.count(u'~') + 1), "item count of " + lisible);
  for (const QString& i : items) FUZZ_VERIFIER(!i.contains(u'~'), "an item holds the separator: " + lisible);
  FUZZ_VERIFIER(composeliste(items) == liste, "join after split of " + lisible);

  // Items -> text -> items.
  QStringList parties;
  for (QByteArrayView p : QByteArrayView(lecteur.reste).toByteArray().split('\0'))
    parties.append(texte(p, drapeaux & 1));
  bool separables = true;
  for (const QString& p : parties) separables = separables && !p.contains(u'~');
  const QString jointe = composeliste(parties);
  FUZZ_VERIFIER(
      jointe.size() == qMax<qsizetype>(parties.size() - 1, 0) +
                           [&] {
                             qsizetype n = 0;
                             for (const QString& p : parties) n += p.size();
                             return n;
                           }(),
      "joined length");
  const bool vide = parties.size() == 1 && parties[0].isEmpty();
  if (separables)
    FUZZ_VERIFIER(decoupeliste(jointe) == (vide ? QStringList() : parties),
                  "split after join of " + montre(jointe.toUtf8()));

  // The list boxes.
  if ((drapeaux & 2) && items.size() <= 300) {
    fuzzcommun::application();
    QListWidget liste1;
    liste1.addItem(QStringLiteral("left over"));
    remplitliste(&liste1, liste);
    FUZZ_VERIFIER(liste1.count() == items.size(), "list box count");
    for (int i = 0; i < liste1.count(); ++i) FUZZ_VERIFIER(liste1.item(i)->text() == items[i], "list box item");
    QComboBox liste2;
    liste2.addItem(QStringLiteral("left over"));
    remplitliste(&liste2, liste);
    FUZZ_VERIFIER(liste2.count() == items.size(), "combo box count");
    for (int i = 0; i < liste2.count(); ++i) FUZZ_VERIFIER(liste2.itemText(i) == items[i], "combo box item");
  }

  // Stored in a profile file and read back: a list whose text the reader
  // keeps as it is (no blanks or quotes around it, at most 999 characters).
  if (separables) {
    const auto ecrit =
        ini::appliquerecriture("[LINKER]\r\nTEXT1=old\r\n", QStringLiteral("LINKER"), QStringLiteral("TEXT1"), jointe);
    const bool codable = encodage::encoder(jointe).has_value();
    const bool structure = jointe.contains(u'\r') || jointe.contains(u'\n') || jointe.contains(QChar(0));
    FUZZ_VERIFIER(ecrit.has_value() == (codable && !structure), "write of the list " + montre(jointe.toUtf8()));
    const bool garde = !jointe.isEmpty() && !blanc(jointe.front()) && !blanc(jointe.back()) && jointe.size() <= 999 &&
                       !(jointe.size() >= 2 && (jointe[0] == u'"' || jointe[0] == u'\'') && jointe.back() == jointe[0]);
    if (ecrit && garde) {
      QByteArray valeur;
      FUZZ_VERIFIER(ini::chercher(*ecrit, "LINKER", "TEXT1", valeur), "stored list not found");
      FUZZ_VERIFIER(decoupeliste(encodage::decoder(valeur)) == parties, "stored list read back as " + montre(valeur));
    }
  }
  return 0;
}

} // namespace fuzz_listemots

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  return fuzz_listemots::executer(donnees, taille);
}
#endif
