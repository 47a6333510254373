/*
 * Answers the program's requests for a message, a colour, a font or a file with modal Qt dialogs.
 * Each request translates its arguments into Qt's terms, waits for the user, then translates the
 * outcome back into the caller's own values. The prepare functions and the two translators,
 * reponse and filtresqt, are kept apart from the calls that wait. Cancelling gives back the
 * initial colour, false for a font or an empty file name.
 */
#include "mainwindow/dialoguesqt.h"
#include "core/textes.h"
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The modal dialog comes first, so that a message raised from it opens above it and not behind.
// Null when no window is active, which gives a dialog without a parent.
QWidget* proprietaire() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  return w;
}
} // namespace

void DialoguesQt::preparermessage(QMessageBox& boite, const QString& texte, int style, const QString& titre) {
  boite.setTextFormat(Qt::PlainText);
  boite.setText(texte);
  boite.setWindowTitle(titre.isEmpty() ? TITREPROGRAMME : titre);

  // One number packs three choices: bits 0 to 2 the buttons, bits 4 to 6 the icon, bits 8 and 9
  // the default button. For 0x124 that is 4, 0x20 and 1, the second button.
  switch (Icone(style & 0x70)) {
  case Icone::Stop: boite.setIcon(QMessageBox::Critical); break;
  case Icone::Question: boite.setIcon(QMessageBox::Question); break;
  case Icone::Attention: boite.setIcon(QMessageBox::Warning); break;
  case Icone::Information: boite.setIcon(QMessageBox::Information); break;
  default: boite.setIcon(QMessageBox::NoIcon); break;
  }

  // A list, because the default is picked by position below; the flags made from it carry no
  // order.
  QList<QMessageBox::StandardButton> boutons;
  switch (Boutons(style & 0x7)) {
  case Boutons::OkAnnuler: boutons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
  case Boutons::AbandonReessayerIgnorer: boutons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
  case Boutons::OuiNonAnnuler: boutons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
  case Boutons::OuiNon: boutons = {QMessageBox::Yes, QMessageBox::No}; break;
  case Boutons::ReessayerAnnuler: boutons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
  default: boutons = {QMessageBox::Ok}; break;
  }
  QMessageBox::StandardButtons ensemble;
  for (auto b : boutons) ensemble |= b;
  boite.setStandardButtons(ensemble);

  // A default beyond the buttons shown (the fourth of two) falls on the last
  // one, which for Yes and No is the answer that changes nothing.
  const int rang = (style >> 8) & 0x3;
  // With three buttons, rank 3 becomes index 2.
  const auto defaut = boutons.at(qMin(rang, int(boutons.size()) - 1));
  boite.setDefaultButton(defaut);
  // Escape and closing the window then answer No; where Cancel is offered, it is left to Qt to
  // find.
  if (boutons.contains(QMessageBox::No) && !boutons.contains(QMessageBox::Cancel))
    boite.setEscapeButton(QMessageBox::No);
}

// Must be called after exec, since it reads the clicked button; without one, standardButton gives
// NoButton and the fallbacks below decide.
int DialoguesQt::reponse(const QMessageBox& boite) {
  switch (boite.standardButton(boite.clickedButton())) {
  case QMessageBox::Ok: return int(Reponse::Ok);
  case QMessageBox::Cancel: return int(Reponse::Annuler);
  case QMessageBox::Abort: return int(Reponse::Abandon);
  case QMessageBox::Retry: return int(Reponse::Reessayer);
  case QMessageBox::Ignore: return int(Reponse::Ignorer);
  case QMessageBox::Yes: return int(Reponse::Oui);
  case QMessageBox::No: return int(Reponse::Non);
  default: break;
  }
  // Closed without a button: the answer that changes nothing.
  if (boite.standardButtons() & QMessageBox::Cancel) return int(Reponse::Annuler);
  if (boite.standardButtons() & QMessageBox::No) return int(Reponse::Non);
  return int(Reponse::Ok);
}

int DialoguesQt::message(const QString& texte, int style, const QString& titre) {
  QMessageBox boite(proprietaire());
  preparermessage(boite, texte, style, titre);
  boite.exec();
  return reponse(boite);
}

// Colours hold red in the low byte, then green, then blue: 0xFF8000 is red 0, green 128, blue 255.
// Cancelling yields an invalid QColor, and the initial value is returned unchanged.
quint32 DialoguesQt::couleur(quint32 initiale) {
  const QColor depart(int(initiale & 0xFF), int((initiale >> 8) & 0xFF), int((initiale >> 16) & 0xFF));
  const QColor c = QColorDialog::getColor(depart, proprietaire());
  if (!c.isValid()) return initiale;
  return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Reads the starting font from 'police' and writes the choice back to it only on acceptance, so a
// cancelled dialog leaves it untouched.
bool DialoguesQt::police(ChoixPolice& police) {
  QFont f(police.nom);
  // Qt wants a point size above zero; otherwise the font keeps its default size.
  if (police.taille > 0) f.setPointSizeF(police.taille);
  f.setBold(police.gras);
  f.setItalic(police.italique);
  QFontDialog dialogue(f, proprietaire());
  if (!police.titre.isEmpty()) dialogue.setWindowTitle(police.titre);
  // The family is compared with the one the dialog started on, not with police.nom, as the dialog
  // may show another when that name is not installed.
  const QString depart = dialogue.currentFont().family();
  if (dialogue.exec() != QDialog::Accepted) return false;
  const QFont choisie = dialogue.selectedFont();
  police.famillechoisie = choisie.family() != depart;
  police.nom = choisie.family();
  police.taille = choisie.pointSizeF();
  police.gras = choisie.bold();
  police.italique = choisie.italic();
  return true;
}

// Turns pairs of description and patterns into Qt's name filters: "Images|*.png;*.jpg|Tout|*.*"
// gives "Images (*.png *.jpg)" and "Tout (*)".
QStringList DialoguesQt::filtresqt(const QString& filtre) {
  QStringList resultat;
  if (filtre.isEmpty()) return resultat;
  const QStringList parties = filtre.split(QLatin1Char('|'));
  // Steps by pairs; a last description with no patterns after it is dropped.
  for (int i = 0; i + 1 < parties.size(); i += 2) {
    const QString description = parties.at(i).trimmed();
    QStringList motifs;
    for (const QString& m : parties.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (!m.trimmed().isEmpty())
        // "*.*" is every file on Windows, names without a dot included.
        motifs.append(m.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : m.trimmed());
    // A pair whose patterns are all blank gives no filter.
    if (motifs.isEmpty()) continue;
    const QString liste = motifs.join(QLatin1Char(' '));
    // A description that already shows its patterns ("Programmes (*.exe)")
    // keeps them once.
    if (description.endsWith(QLatin1Char('(') + parties.at(i + 1).trimmed() + QLatin1Char(')')) ||
        description.endsWith(QLatin1Char('(') + liste + QLatin1Char(')')))
      resultat.append(description.left(description.lastIndexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") +
                      liste + QLatin1Char(')'));
    else
      resultat.append((description.isEmpty() ? liste : description) + QStringLiteral(" (") + liste + QLatin1Char(')'));
  }
  return resultat;
}

void DialoguesQt::preparerfichier(QFileDialog& dialogue, const OuvertureFichier& demande) {
  // Qt's own dialog: its texts follow the interface language, and its
  // patterns can match regardless of case, as the file names of the
  // installation expect (*.DAT finds nova2000.dat).
  dialogue.setOption(QFileDialog::DontUseNativeDialog, true);
  dialogue.setFileMode(QFileDialog::ExistingFile);
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  // AllDirs lists folders whatever the name filters, so the user can still move through them.
  dialogue.setFilter((dialogue.filter() & ~QDir::CaseSensitive) | QDir::AllEntries | QDir::AllDirs |
                     QDir::NoDotAndDotDot);
  const QStringList filtres = filtresqt(demande.filtre);
  if (!filtres.isEmpty()) dialogue.setNameFilters(filtres);
  // The folder is set before the name, because selectFile places a relative name in the dialog's
  // current folder.
  if (!demande.dossierinitial.isEmpty()) dialogue.setDirectory(QDir::fromNativeSeparators(demande.dossierinitial));
  if (!demande.nominitial.isEmpty()) dialogue.selectFile(QDir::fromNativeSeparators(demande.nominitial));
}

// Gives the chosen path with the platform's separators, or an empty string when cancelled.
QString DialoguesQt::ouvrirfichier(const OuvertureFichier& demande) {
  // A new dialog each time: nothing chosen earlier can count as a choice.
  QFileDialog dialogue(proprietaire());
  preparerfichier(dialogue, demande);
  if (dialogue.exec() != QDialog::Accepted) return QString();
  const QStringList choisis = dialogue.selectedFiles();
  if (choisis.isEmpty()) return QString();
  return QDir::toNativeSeparators(choisis.first());
}
