#pragma once
// What the text import window decides, kept apart from the window so that it is checked without
// one: the importer classes it offers and the class of a menu kind, the source file's extension
// check, the missing-field label, the three parameters of a saved format ("GENERAL"), the look
// of a preview cell by its state, and the cell hint (its text and the size of its two parts).
// Texts answered are Windows-1252, as the dictionary and the engine give them; the hint's measure
// and painting take the screen's UTF-8.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class TProprietes;

// The importer classes of the data choice, in its order; the company and internship-master
// importers only when the base keeps company records.
std::vector<std::string> ClassesImporteursProposees(bool avecEntreprises);
// The class of a text-import menu kind (0 to 11); any other kind gives the subjects' importer.
std::string DonnerClasseImporteur(int32_t genre);

// True when the file name's own extension (after the last dot of its last component) is ".TXT"
// or ".CSV", in any case.
bool EstExtensionSourceImport(const std::string& nomFichier);

// The missing mandatory fields label: empty for 0, "EcnImportUnChampManquant" for 1, else
// "EcnImportFormatChampsManquants" formatted with the count (texts translated).
std::string TexteChampsManquants(int32_t manquants);

// The three parameters of a saved format, under "GENERAL".
struct TParametresFormatImport {
  bool AvecEntete = true;          // "AVECENTETE": the first line holds titles
  uint8_t Separateur = 9;          // "SEPARATEUR": the field separator's code
  char SeparateurGroupe = ' ';     // "SEPARATEURGROUPE": first character; empty means a blank

  // From the tree's "GENERAL" section, each missing value at its default.
  static TParametresFormatImport Lire(const TProprietes& format);
  // Empties or creates "GENERAL" and writes the three values there.
  void Ecrire(TProprietes& format) const;
};
// The group separator from its edit: the first character, a blank when the edit is empty.
char SeparateurGroupeSaisi(const std::string& saisie);

// How a preview cell is painted for its state (0 nothing, 1 corrected, 2 and 3 ignored, 4 line
// rejected, 5 mapping broken).
struct TStyleCelluleImport {
  TColor Fond;
  TColor Texte;
  bool Gras;
  bool Italique;
};
TStyleCelluleImport StyleCelluleImport(uint8_t etat);
// The hint of a cell: the state's message (translated) and, after a line break, the preview's
// detail; only the detail when the state has no message.
std::string TexteHintCellule(uint8_t etat, const std::string& detail);
// A hint's two parts: up to its first line break (the bold title), and the rest.
std::pair<std::string, std::string> DecouperHintErreur(const std::string& hint);
// The hint window's rectangle from its two parts' measured sizes (width, height): the wider part
// + 6, both heights + 4.
TRect RectangleHintErreur(TSize titre, TSize detail);
// The hint measured in `largeurMax` on the canvas (title bold, detail plain, both word-wrapped
// without prefix handling), and painted in `r`: the title at (2, 2), the detail at (2, 16), in
// the colour of the canvas's font. The preview list draws it over itself while the pointer
// rests on a cell, since the toolkit draws no hint window of its own.
TRect MesurerHintErreur(TCanvas& canvas, int32_t largeurMax, const std::string& hint);
void DessinerHintErreur(TCanvas& canvas, const TRect& r, const std::string& hint);

}  // namespace korvale
