#include "core/vueprofil.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/grammaire.h"
#include "core/profil.h"
#include <utility>

namespace {

using grammaire::memesnoms;
using grammaire::minuscule;
QByteArrayView rogner(QByteArrayView v) { return grammaire::rogner(v); }

// Names match without regard to ASCII case: the hash folds alike.
quint32 hachage(QByteArrayView nom) {
  quint32 h = 2166136261u;
  for (char c : nom) h = (h ^ quint8(minuscule(c))) * 16777619u;
  return h;
}

// Open-addressing tables of at least twice as many slots as they will hold.
std::vector<quint32> table(size_t nombre) {
  size_t n = 16;
  while (n < 2 * nombre) n *= 2;
  return std::vector<quint32>(n, 0);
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
  codagefichier = encodage::detecter(octets);
  if (encodage::utf16(codagefichier)) octets = encodage::versutf8(octets);
  codageoctets = encodage::detecter(octets);
  if (codageoctets == encodage::Codage::Illisible) return;
  // Only the headers are read now, twice over (a scan for "[" each time), so
  // the tables are sized once to what the file holds.
  ini::Entete h;
  size_t entetes = 0;
  for (qsizetype p = 0; ini::entetesuivante(octets, p, h);) entetes += h.nom.isEmpty() ? 0 : 1;
  sections.reserve(entetes + 1);
  parnom = table(entetes);
  const quint32 bom = quint32(encodage::longueurBom(octets));
  sections.push_back({0, 0, bom, quint32(octets.size())});
  // A section's later copies, and a header without a name, are never read;
  // every header ends the section before it.
  Section* ouverte = &sections.front();
  for (qsizetype p = 0; ini::entetesuivante(octets, p, h);) {
    if (ouverte) ouverte->fin = quint32(h.debut);
    ouverte = nullptr;
    if (h.nom.isEmpty()) continue;
    const size_t masque = parnom.size() - 1;
    size_t i = hachage(h.nom) & masque;
    bool connue = false;
    for (; parnom[i] != 0 && !connue; i = (i + 1) & masque) {
      const Section& s = sections[parnom[i] - 1];
      connue = memesnoms(QByteArrayView(octets).sliced(s.nom, s.taille), h.nom);
    }
    if (connue) continue;
    const quint32 nom = quint32(h.nom.data() - octets.constData());
    sections.push_back({nom, quint32(h.nom.size()), quint32(h.apres), quint32(octets.size())});
    parnom[i] = quint32(sections.size());
    ouverte = &sections.back();
  }
}

const VueProfil::Section* VueProfil::trouversection(QByteArrayView nom) const {
  if (nom.isEmpty()) return &sections.front();
  const size_t masque = parnom.size() - 1;
  for (size_t i = hachage(nom) & masque; parnom[i] != 0; i = (i + 1) & masque) {
    const Section& s = sections[parnom[i] - 1];
    if (memesnoms(QByteArrayView(octets).sliced(s.nom, s.taille), nom)) return &s;
  }
  return nullptr;
}

// The name of the key of the line starting at 'ligne' (one that holds "=").
QByteArrayView VueProfil::nomdecle(quint32 ligne) const {
  const QByteArrayView l = QByteArrayView(octets).sliced(ligne);
  return rogner(l.first(l.indexOf('=')));
}

void VueProfil::placer(Cles& c, quint32 ligne, quint32 h) const {
  const size_t masque = c.cases.size() - 1;
  size_t i = h & masque;
  while (c.cases[i] != 0) i = (i + 1) & masque;
  c.cases[i] = ligne + 1;
}

VueProfil VueProfil::dufichier(const QString& fichier) {
  // Read as every lookup of core/profil.h reads it.
  QByteArray octets;
  return lirefichierborne(fichier, octets) == Lecture::Lu ? VueProfil(std::move(octets)) : VueProfil();
}

std::optional<QByteArrayView> VueProfil::ligne(const QString& section, const QString& cle) const {
  if (sections.empty()) return std::nullopt;
  if (!derniere || section != dernieresection) {
    const auto s = octetsde(section, codageoctets);
    if (!s) return std::nullopt;
    derniere = trouversection(rogner(*s));
    if (!derniere) return std::nullopt;
    dernieresection = section;
  }
  const auto oc = octetsde(cle, codageoctets);
  if (!oc) return std::nullopt;
  const QByteArrayView rc = rogner(*oc);
  // Names no key line can hold: the reader never finds them.
  if (rc.isEmpty() || rc.front() == ';') return std::nullopt;

  const Section& s = *derniere;
  auto [it, neuve] = cles.try_emplace(quint32(&s - sections.data()));
  Cles& c = it->second;
  if (neuve) {
    c.cases = table(0);
    c.suite = s.debut;
  }
  const char* d = octets.constData();
  auto lignede = [&](quint32 debut) {
    return QByteArrayView(d + debut, grammaire::ligne(d, debut, s.fin).fin - debut);
  };
  const quint32 h = hachage(rc);
  {
    const size_t masque = c.cases.size() - 1;
    for (size_t i = h & masque; c.cases[i] != 0; i = (i + 1) & masque)
      if (memesnoms(nomdecle(c.cases[i] - 1), rc)) return lignede(c.cases[i] - 1);
  }
  // The lines not indexed yet, in order, up to the key: a key's first line
  // is the one kept.
  while (c.suite < s.fin) {
    const quint32 debut = c.suite;
    const grammaire::Ligne l = grammaire::ligne(d, debut, s.fin);
    const qsizetype j = l.fin, egal = l.egal;
    c.suite = quint32(l.suivante);
    if (egal < 0) continue;
    const QByteArrayView nom = rogner(QByteArrayView(d + debut, egal - debut));
    const quint32 hn = hachage(nom);
    bool connue = false;
    const size_t masque = c.cases.size() - 1;
    for (size_t i = hn & masque; c.cases[i] != 0 && !connue; i = (i + 1) & masque)
      connue = memesnoms(nomdecle(c.cases[i] - 1), nom);
    if (connue) continue;
    if (4 * (c.nombre + 1) > 3 * c.cases.size()) {
      Cles plus;
      plus.cases.assign(2 * c.cases.size(), 0);
      for (quint32 v : c.cases)
        if (v != 0) placer(plus, v - 1, hachage(nomdecle(v - 1)));
      c.cases = std::move(plus.cases);
    }
    placer(c, debut, hn);
    ++c.nombre;
    if (hn == h && memesnoms(nom, rc)) return QByteArrayView(d + debut, j - debut);
  }
  return std::nullopt;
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

const VueProfil& LecturesProfil::vue(const QString& fichier) {
  Vue& v = vues[fichier];
  // Read anew once the writer wrote, whatever it wrote.
  if (!v.vue || v.ecritures != ecrituresini())
    v = {std::make_shared<const VueProfil>(VueProfil::dufichier(fichier)), ecrituresini()};
  return *v.vue;
}
