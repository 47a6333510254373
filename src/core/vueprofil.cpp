/*
 * Indexes a profile file's bytes in one pass, from folded section name to folded key name to the
 * whole line, and answers lookups by probing that index and taking the value out of the line
 * found. The constructor fills the index; ligne() finds a line and the readers decode it. The
 * guards share one table of such views: while a guard lives, lookups are answered from the table,
 * and when the last one dies the table is emptied and lookups read the file again.
 */
#include "core/vueprofil.h"
#include "core/fichiers.h"
#include "core/profil.h"
#include <QHash>
#include <memory>

namespace {

// The blanks the Windows reader trims.
bool blanc(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

QByteArrayView rogner(QByteArrayView v) {
  while (!v.isEmpty() && blanc(v.front())) v = v.sliced(1);
  while (!v.isEmpty() && blanc(v.back())) v.chop(1);
  return v;
}

// Folds ASCII letters and leaves other bytes alone: TAILLE finds Taille, but an accented capital
// does not match its small letter.
std::string plie(QByteArrayView nom) {
  std::string c(nom.data(), size_t(nom.size()));
  for (char& ch : c)
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  return c;
}

// Plain ASCII is the same bytes in every coding these files have: the coder
// is skipped (a sixth of the editor's loading).
std::optional<QByteArray> octetsde(const QString& texte, encodage::Codage codage) {
  for (QChar c : texte)
    if (c.unicode() >= 0x80) return encodage::encoder(texte, codage);
  return texte.toLatin1();
}

} // namespace

VueProfil::VueProfil(QByteArray contenu) : octets(std::move(contenu)) {
  // Kept apart from codageoctets: after the conversion below the bytes are UTF-8, yet codage()
  // must still tell what the file itself uses.
  codagefichier = encodage::detecter(octets);
  if (encodage::utf16(codagefichier)) octets = encodage::versutf8(octets);
  codageoctets = encodage::detecter(octets);
  if (codageoctets == encodage::Codage::Illisible) return;
  const char* d = octets.constData();
  const qsizetype fin = octets.size();
  // The lines before the first header are the section without a name; a
  // section's later copies, and a header without a name, are never read.
  std::unordered_map<std::string, QByteArrayView>* section = &sections[std::string()];
  section->reserve(size_t(fin / 32 + 16));
  for (qsizetype i = encodage::longueurBom(octets); i < fin;) {
    qsizetype j = i;
    while (j < fin && d[j] != '\r' && d[j] != '\n') ++j;
    const QByteArrayView ligne(d + i, j - i);
    // Steps over one line-end character; the LF of a CRLF then makes an empty line, which is
    // skipped.
    i = j + 1;
    qsizetype f = 0;
    while (f < ligne.size() && blanc(ligne[f])) ++f;
    if (f == ligne.size()) continue;
    if (ligne[f] == '[') {
      // The last ] closes the name, so [a]b] names a]b; a line that opens with [ and has no ] is
      // taken as a key line.
      const qsizetype ferme = ligne.lastIndexOf(']');
      if (ferme > f) {
        const QByteArrayView nom = rogner(ligne.sliced(f + 1, ferme - f - 1));
        // A name already present gives neuve false, so the lines of a later copy are skipped.
        // Growth of the map does not move its elements, so section stays valid.
        const auto [it, neuve] = sections.try_emplace(plie(nom));
        section = !nom.isEmpty() && neuve ? &it->second : nullptr;
        if (section) section->reserve(size_t((fin - i) / 32 + 16));
        continue;
      }
    }
    if (!section) continue;
    const qsizetype egal = ligne.indexOf('=');
    // The first line of a repeated key wins: after a=1, a line A=2 is dropped.
    if (egal >= 0) section->try_emplace(plie(rogner(ligne.first(egal))), ligne);
  }
}

VueProfil VueProfil::dufichier(const QString& fichier) {
  // Read as every lookup of core/profil.h reads it.
  QByteArray octets;
  return lirefichierborne(fichier, octets) == Lecture::Lu ? VueProfil(std::move(octets)) : VueProfil();
}

std::optional<QByteArrayView> VueProfil::ligne(const QString& section, const QString& cle) const {
  if (sections.empty()) return std::nullopt;
  // The section is remembered by its exact text, and only once found; the same name in another
  // case costs one more probe.
  if (!derniere || section != dernieresection) {
    const auto s = octetsde(section, codageoctets);
    if (!s) return std::nullopt;
    const auto it = sections.find(plie(rogner(*s)));
    if (it == sections.end()) return std::nullopt;
    dernieresection = section;
    derniere = &it->second;
  }
  const auto c = octetsde(cle, codageoctets);
  if (!c) return std::nullopt;
  const QByteArrayView rc = rogner(*c);
  // Names no key line can hold: the reader never finds them.
  if (rc.isEmpty() || rc.front() == ';') return std::nullopt;
  const auto it = derniere->find(plie(rc));
  if (it == derniere->end()) return std::nullopt;
  return it->second;
}

std::optional<QByteArray> VueProfil::valeur(const QString& section, const QString& cle, int tampon) const {
  const std::optional<QByteArrayView> l = ligne(section, cle);
  if (!l) return std::nullopt;
  return ini::valeurlue(ini::brutdeligne(*l), codageoctets == encodage::Codage::Utf8AvecBom, tampon);
}

qint32 VueProfil::entier(const QString& section, const QString& cle, qint32 defaut) const {
  const std::optional<QByteArray> v = valeur(section, cle);
  return v ? ini::entier(*v, defaut) : defaut;
}

QString VueProfil::chaine(const QString& section, const QString& cle) const {
  const std::optional<QByteArray> v = valeur(section, cle);
  return v ? encodage::decoder(*v, codageoctets) : QString();
}

std::optional<QByteArray> VueProfil::brut(const QString& section, const QString& cle) const {
  const std::optional<QByteArrayView> l = ligne(section, cle);
  if (!l) return std::nullopt;
  return ini::brutdeligne(*l).toByteArray();
}

namespace {
// Guards alive now, and the number of the current reading. Neither these nor the table is locked:
// guards and lookups belong on one thread.
int lectures = 0;
quint64 numero = 0;
QHash<QString, std::shared_ptr<const VueProfil>>& vues() {
  static QHash<QString, std::shared_ptr<const VueProfil>> v;
  return v;
}
} // namespace

LectureUnique::LectureUnique() {
  // A guard inside another joins its reading: the number rises for the outermost alone.
  if (lectures++ == 0) ++numero;
}

quint64 LectureUnique::encours() { return lectures ? numero : 0; }

LectureUnique::~LectureUnique() {
  if (--lectures == 0) vues().clear();
}

// The pointer lasts until oublier() for that path or the end of the last guard. An absent file
// gets an empty view too, so it is not looked for again meanwhile.
const VueProfil* LectureUnique::vue(const QString& fichier) {
  if (lectures == 0) return nullptr;
  auto& v = vues()[fichier];
  if (!v) v = std::make_shared<const VueProfil>(VueProfil::dufichier(fichier));
  return v.get();
}

void LectureUnique::oublier(const QString& fichier) { vues().remove(fichier); }

qint32 LectureUnique::entier(const QString& section, const QString& cle, const QString& fichier, qint32 defaut) {
  const VueProfil* v = vue(fichier);
  return v ? v->entier(section, cle, defaut) : lireentierini(section, cle, fichier, defaut);
}

QString LectureUnique::chaine(const QString& section, const QString& cle, const QString& fichier) {
  const VueProfil* v = vue(fichier);
  return v ? v->chaine(section, cle) : lirechaineini(section, cle, fichier);
}

std::optional<QByteArray> LectureUnique::brut(const QString& section, const QString& cle, const QString& fichier) {
  const VueProfil* v = vue(fichier);
  return v ? v->brut(section, cle) : lirebrutini(section, cle, fichier);
}

encodage::Codage LectureUnique::codage(const QString& fichier) {
  const VueProfil* v = vue(fichier);
  return v ? v->codage() : codageini(fichier);
}
