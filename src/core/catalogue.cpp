#include "core/catalogue.h"
#include "core/parametres.h"
#include <QHash>
#include <limits>

const char* const ITEMSPOLICE[NOMBREPOLICES] = {"NOPAGEENTETE", "TEXTEENTETE", "NOPAGEPIED", "TEXTEPIED"};
const char* const ATTRIBUTSPOLICE[4] = {"TAILLE", "FONTE", "GRAS", "ITALIQUE"};

const char* const CLESLISTESGENERATEUR[NOMBRELISTES] = {
    "GENERATEURLIENAVANTSUPPRIME", "GENERATEURLIENAVANTCONSERVE", "GENERATEURLIENAPRESSUPPRIME",
    "GENERATEURLIENAPRESCONSERVE", "GENERATEURELEMENTRENVOYANT",  "GENERATEURCONJONCTIONS",
    "GENERATEURPRESELEMENTSUPPRIMER", "GENERATEURARECHERCHER",    "GENERATEURPREFIXE",
    "GENERATEURALIAS",             "GENERATEURDERNIERCITE",       "GENERATEURCONJONCTIONSART"};
const char* const CONTROLESLISTESGENERATEUR[NOMBRELISTES] = {
    "avantsupprimer", "avantconserver", "aprèssupprimer", "aprèsconserver", "élémentrenvoyant", "conjonctions",
    "aprèsélémentsupprimer", "arechercher", "préfixe", "alias", "derniercité", "conjonctionart"};

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Constructeur {
  std::vector<LigneCatalogue> lignes;
  int groupe = 1;

  void num(const char* section, const char* cle, Forme f, qint32 defaut, const char* controle = "", Regle r = Regle::Aucune) {
    lignes.push_back({u(section), u(cle), f, defaut, QString(), DefautSpecial::Aucun, groupe, u(controle), r});
  }
  void txt(const char* section, const char* cle, Forme f, const QString& defaut, const char* controle = "", Regle r = Regle::Texte,
           DefautSpecial sp = DefautSpecial::Aucun) {
    lignes.push_back({u(section), u(cle), f, 0, defaut, sp, groupe, u(controle), r});
  }

  // One print layout: documents (suffixe "") or folders ("DOSSIER", controls with "d").
  void impression(bool dossiers) {
    const QByteArray sfx = dossiers ? "DOSSIER" : "";
    const QByteArray d = dossiers ? "d" : "";
    auto k = [&](const char* stem) { return QByteArray(stem) + sfx; };
    auto c = [&](const char* ctl) { return QByteArray(ctl) + d; };
    const struct { const char* cle; const char* ctl; } marges[] = {
        {"PRINTERMARGEHAUTE", "margehaute"},   {"PRINTERMARGEBASSE", "margebasse"},
        {"PRINTERMARGEDROITE", "margedroite"}, {"PRINTERMARGEGAUCHE", "margegauche"},
        {"PRINTERMARGEENTETE", "margentete"},  {"PRINTERMARGEPIEDDEPAGE", "margepiedpage"}};
    for (const auto& m : marges) num("EDITEUR", k(m.cle), Forme::Longueur, 567, c(m.ctl), Regle::Marge);
    num("EDITEUR", k("NOPAGEENTETE"), Forme::Etat, 0, c("checknumero1"), Regle::Etat);
    num("EDITEUR", k("NOPAGEPIED"), Forme::Etat, 0, c("checknumero2"), Regle::Etat);
    txt("EDITEUR", k("TEXTENTETE"), Forme::Texte, QString(), c("texteentete"));
    txt("EDITEUR", k("TEXTPIED"), Forme::Texte, QString(), c("textepied"));
    num("EDITEUR", k("CADRAGENOPAGEENTETE"), Forme::Entier, 2, c("combocadrenoentete"), Regle::Index);
    num("EDITEUR", k("CADRAGENOPAGEPIED"), Forme::Entier, 2, c("combocadrenopied"), Regle::Index);
    num("EDITEUR", k("CADRAGETEXTENTETE"), Forme::Entier, 2, c("combocadretexteentete"), Regle::Index);
    num("EDITEUR", k("CADRAGETEXTPIED"), Forme::Entier, 2, c("combocadretextepied"), Regle::Index);
    num("EDITEUR", k("CHOIXIMPRIMANTE"), Forme::Booleen, -1, c("checkchoiximprimante"), Regle::Coche);
    num("EDITEUR", k("EJECTIONAUTOMATIQUE"), Forme::Booleen, -1, c("checkprintereject"), Regle::Coche);
    num("EDITEUR", k("LIGNESEPARATRICE"), Forme::Booleen, -1, c("checkprinterline"), Regle::Coche);
    // The fonts have no control of their own: the font buttons show them.
    for (const char* item : ITEMSPOLICE) {
      const QByteArray i(item);
      num("EDITEUR", i + "TAILLE" + sfx, Forme::Entier, 10);
      txt("EDITEUR", i + "FONTE" + sfx, Forme::Texte, QStringLiteral("Arial"), "", Regle::Aucune);
      num("EDITEUR", i + "GRAS" + sfx, Forme::Etat, 0);
      num("EDITEUR", i + "ITALIQUE" + sfx, Forme::Etat, 0);
    }
  }

  std::vector<LigneCatalogue> construire() {
    groupe = 1;
    num("PILOTE", "EDITEUR", Forme::Booleen, -1, "Checkediteur", Regle::Coche);
    num("EDITEUR", "UNITE", Forme::Entier, 0, "listeunites", Regle::Index);
    num("EDITEUR", "FOND", Forme::Etat, 1, "Checkfond2", Regle::Etat);
    impression(true);
    num("GENERALITES", "FOND", Forme::Etat, 1, "Checkfond", Regle::Etat);
    num("GENERALITES", "CHECKQUIT", Forme::Etat, 0, "Checkquitte", Regle::Etat);
    num("GENERALITES", "RESTAUREFEN", Forme::Etat, 0, "checkrestaurefen", Regle::Etat);
    num("RECHERCHE", "MARQUECOULEUR", Forme::Couleur, 8388863, "casecouleurmarque");
    num("RECHERCHE", "MARQUEBOLD", Forme::Etat, 1, "Checkmarquebold", Regle::Etat);
    num("RECHERCHE", "MARQUEITALIC", Forme::Etat, 0, "checkmarqueitalic", Regle::Etat);
    num("RECHERCHE", "MARQUEAUTO", Forme::Etat, 1, "checkmarquerechercheautomatique", Regle::Etat);
    txt("AIDE", "NOMFICHIER", Forme::Texte, QStringLiteral("NOVA2000.CHM"), "", Regle::Aucune);

    groupe = 2;
    const struct { const char* cle; qint32 defaut; const char* ctl; } cases[] = {
        {"INCLURECODESTYLE", 1, "Check1"},          {"CONTROLERLIENDESTRUCTION", 1, "Check2"},
        {"DOCUMENTVIDEDEMARRAGE", 1, "Check3"},     {"FERMERSIDESTRUCTION", 1, "Check5"},
        {"CONFIRMERLESREMPLACEMENTS", 1, "Check4"}, {"DETECTIONPROPRIETES", 1, "Check7"},
        {"DETECTIONLIENS", 1, "Check8"},            {"STYLEAUTOMATIQUE", 1, "Check9"},
        {"ENREGISTREMENTAUTOMATIQUE", 0, "Check6"}};
    for (const auto& c : cases) num("EDITEUR", c.cle, Forme::Etat, c.defaut, c.ctl, Regle::Coche);
    // Word lists, in load order; the main window fills their lists itself.
    const char* const ordre[] = {"GENERATEURLIENAVANTCONSERVE", "GENERATEURLIENAVANTSUPPRIME",
                                 "GENERATEURLIENAPRESCONSERVE", "GENERATEURLIENAPRESSUPPRIME",
                                 "GENERATEURARECHERCHER",       "GENERATEURPRESELEMENTSUPPRIMER",
                                 "GENERATEURCONJONCTIONSART",   "GENERATEURCONJONCTIONS",
                                 "GENERATEURELEMENTRENVOYANT",  "GENERATEURDERNIERCITE",
                                 "GENERATEURALIAS",             "GENERATEURPREFIXE"};
    for (const char* cle : ordre) {
      int i = 0;
      while (qstrcmp(CLESLISTESGENERATEUR[i], cle) != 0) ++i;
      txt("EDITEUR", cle, Forme::ListeMots, QString(), CONTROLESLISTESGENERATEUR[i], Regle::Aucune);
    }
    impression(false);
    txt("WEB", "AIDE", Forme::Texte, ADRESSEAIDEWEB, "textenomdelaideweb");
    num("WEB", "TESTCONNECT", Forme::Booleen, -1, "testconnect", Regle::Coche);
    txt("WEB", "MAJCOMMANDE", Forme::Texte, QStringLiteral("Relais.exe"), "commandemajnet");

    groupe = 3;
    txt("EDITEUR", "GENERATEURLIENSTYLE", Forme::Texte, QString(), "cboStyle", Regle::Aucune, DefautSpecial::Texte1212);
    return lignes;
  }
};

QString clehash(const QString& section, const QString& cle) {
  return section.toUpper() + QLatin1Char('\x01') + cle.toUpper();
}

const QHash<QString, int>& index() {
  static const QHash<QString, int> h = [] {
    QHash<QString, int> r;
    const auto& c = catalogue();
    for (int i = 0; i < int(c.size()); ++i) r.insert(clehash(c[i].section, c[i].cle), i);
    return r;
  }();
  return h;
}

qint16 borne16(qint32 v) {
  return qint16(qBound<qint32>(qint32(std::numeric_limits<qint16>::min()), v, qint32(std::numeric_limits<qint16>::max())));
}

Valeur convertir(Forme f, qint32 v) {
  switch (f) {
  case Forme::Booleen: return Valeur(v != 0);
  case Forme::Entier:
  case Forme::Etat: return Valeur(borne16(v));
  case Forme::Longueur:
  case Forme::Couleur: return Valeur(v);
  case Forme::Texte:
  case Forme::ListeMots: return Valeur(QString::number(v));
  }
  return Valeur(v);
}

bool estnumerique(Forme f) { return f != Forme::Texte && f != Forme::ListeMots; }

void preparer() {
  auto& p = etat().parametres;
  if (p.size() == catalogue().size()) return;
  p.clear();
  for (const LigneCatalogue& l : catalogue())
    p.push_back(estnumerique(l.forme) ? convertir(l.forme, l.defautnumerique) : Valeur(l.defauttexte));
}

int exiger(const QString& section, const QString& cle) {
  const int i = indexcatalogue(section, cle);
  Q_ASSERT_X(i >= 0, "catalogue", qPrintable(section + QLatin1Char('/') + cle));
  return i;
}

} // namespace

const std::vector<LigneCatalogue>& catalogue() {
  static const std::vector<LigneCatalogue> c = Constructeur().construire();
  return c;
}

int indexcatalogue(const QString& section, const QString& cle) { return index().value(clehash(section, cle), -1); }

void chargegroupe(int groupe, const QString& texte1212) {
  preparer();
  const auto& c = catalogue();
  for (size_t i = 0; i < c.size(); ++i) {
    const LigneCatalogue& l = c[i];
    if (l.groupe != groupe) continue;
    if (estnumerique(l.forme)) {
      etat().parametres[i] = convertir(l.forme, lireparametre(l.section, l.cle, l.defautnumerique));
    } else {
      const QString defaut = l.defautspecial == DefautSpecial::Texte1212 ? texte1212 : l.defauttexte;
      etat().parametres[i] = Valeur(lireparametre(l.section, l.cle, defaut));
    }
  }
}

Valeur& parametre(const QString& section, const QString& cle) {
  preparer();
  return etat().parametres[exiger(section, cle)];
}

qint32 valeurentiere(const QString& section, const QString& cle) {
  const Valeur& v = parametre(section, cle);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const qint16* s = std::get_if<qint16>(&v)) return *s;
  if (const qint32* l = std::get_if<qint32>(&v)) return *l;
  return std::get<QString>(v).toInt();
}

bool valeurvraie(const QString& section, const QString& cle) { return valeurentiere(section, cle) != 0; }

QString valeurtexte(const QString& section, const QString& cle) {
  const Valeur& v = parametre(section, cle);
  if (const QString* t = std::get_if<QString>(&v)) return *t;
  return QString::number(valeurentiere(section, cle));
}

void fixervaleur(const QString& section, const QString& cle, qint32 valeur) {
  const int i = exiger(section, cle);
  parametre(section, cle) = convertir(catalogue()[i].forme, valeur);
}

void fixervaleur(const QString& section, const QString& cle, const QString& valeur) {
  const int i = exiger(section, cle);
  if (estnumerique(catalogue()[i].forme)) fixervaleur(section, cle, valeur.toInt());
  else parametre(section, cle) = Valeur(valeur);
}

QString clepolice(Famille f, int i, int a) {
  QString k = QLatin1String(ITEMSPOLICE[i]) + QLatin1String(ATTRIBUTSPOLICE[a]);
  if (f == Famille::Dossiers) k += QLatin1String("DOSSIER");
  return k;
}

descriptionpolice police(Famille f, int i) {
  const QString s = QStringLiteral("EDITEUR");
  descriptionpolice p;
  p.taille = qint16(valeurentiere(s, clepolice(f, i, 0)));
  p.fonte = valeurtexte(s, clepolice(f, i, 1));
  p.gras = qint16(valeurentiere(s, clepolice(f, i, 2)));
  p.italique = qint16(valeurentiere(s, clepolice(f, i, 3)));
  return p;
}

void fixerpolice(Famille f, int i, const descriptionpolice& p) {
  const QString s = QStringLiteral("EDITEUR");
  fixervaleur(s, clepolice(f, i, 0), p.taille);
  fixervaleur(s, clepolice(f, i, 1), p.fonte);
  fixervaleur(s, clepolice(f, i, 2), p.gras);
  fixervaleur(s, clepolice(f, i, 3), p.italique);
}

QString& listegenerateur(int i) {
  return std::get<QString>(parametre(QStringLiteral("EDITEUR"), QLatin1String(CLESLISTESGENERATEUR[i])));
}
