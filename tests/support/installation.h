#pragma once
// A temporary installation folder and a temporary per-user store, so a test can
// start the program as Main does and read back the files it wrote.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class InstallationTemporaire {
public:
  enum class Contenu { Vide, Defaut }; // Defaut: a copy of the shipped installation
  explicit InstallationTemporaire(Contenu c = Contenu::Defaut);
  ~InstallationTemporaire();

  // In the platform's form, as the program names its folder.
  QString dossier() const;                      // the program's folder, no trailing separator
  QString chemin(const QString& relatif) const; // dossier() + separator + relatif
  void ecrire(const QString& relatif, const QByteArray& octets) const;
  QByteArray lire(const QString& relatif) const; // empty when absent
  // The shipped pilote.ini made to open in the language of this extension.
  void choisirlangue(const QString& extension) const;
  bool existe(const QString& relatif) const;
  void supprimer(const QString& relatif) const;

  // The per-user store of this test (on Windows a registry key of its own,
  // removed with it).
  void fixerregistre(const QString& section, const QString& cle, const QString& valeur) const;
  QString lireregistretest(const QString& section, const QString& cle) const; // empty when absent
  bool registrecontient(const QString& section, const QString& cle) const;

  // Runs start-up (without the window) against this installation.
  void chargercoeur() const;

private:
  QTemporaryDir programme;
  QTemporaryDir config;
  QString cleregistre;   // Windows: the test's own registry key
  QString cleprecedente; // and the one it stands in for
};

// Windows-1252 bytes with CR LF line ends from lines of text.
QByteArray lignescrlf(const QStringList& lignes);
