#pragma once
// The delimited text source: one record per line, values separated by one chosen character,
// the double quote as quote character. A quoted value may hold the separator, doubled quotes
// and line breaks: its record then runs over the following lines (each break kept as CR LF),
// and is numbered by the line it began on. Columns are named "1" to "N" after the first record.
// A line longer than the reader's limit is a rejected record naming its line; a stream that
// cannot be read ends the pass with EReadError.
//
// The file is read once whole when the pass starts (`Initialiser`): a quote still open at its
// end refuses it (`EFichierTexteRefuse`, naming the line its record began on) before any record
// is imported. A leading UTF-8 byte order mark is removed; a file that is valid UTF-8 and holds
// other characters than US-ASCII is converted to the program's code page (Windows-1252, "?" for
// what it lacks); any other file is taken as it stands.
// The stream and the progress indicator are not owned and must outlive the source.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/bases/ImportExportGenerique.h"
#include "exchange/bases/StreamReader.h"

namespace korvale {

class IProgression;

KORVALE_EXCEPTION(EFichierTexteRefuse, EExceptionImportExport);

// Splits a record's text at the separator as it grows: `Poursuivre` is called with the text read
// so far (what it held at the last call, and more), and goes on where the last call stopped, so
// a quoted value of many lines is read once, not again after each line. The rules are those of
// `TSourceImportTxt::Decouper`.
class TDecoupageLigne {
 public:
  explicit TDecoupageLigne(char separateur) : separateur_(separateur) {}
  void Poursuivre(std::string_view texte);
  // The text ends inside a quoted value.
  bool Ouvert() const { return ouvert_; }
  // The values, an open quoted value last as it stands.
  std::vector<std::string> Valeurs() &&;

 private:
  char separateur_;
  size_t i_ = 0;  // the next byte of the text to read
  bool ouvert_ = false;
  std::string valeur_;  // the quoted value being read
  std::vector<std::string> valeurs_;
};

class TSourceImportTxt : public TSourceImport {
 public:
  static constexpr int32_t TailleBloc = 1024;

  TSourceImportTxt(TFlux* flux, char separateur, int32_t nbLignesIgnorees,
                   size_t longueurMaxLigne = TTextStreamReader::LongueurMaxLigneDefaut);

  char Separateur;
  int32_t NbLignesIgnorees;
  int32_t NbMaxEnregistrements = -1;  // -1: no limit; L lets L + 1 records through
  int32_t NbEnregistrementsLus = 0;
  IProgression* Progression = nullptr;

  void LireEnregistrement(TCorrespondanceImport& correspondance) override;
  void Initialiser() override;
  bool ResteDesDonnees() override;
  // The 1-based line of the stream the last record read began on.
  int32_t DonnerLigneEnregistrement() const override { return ligneEnregistrement_; }

  // Names the columns after the first record line and maps each to no field.
  void DefinirColonnes(std::unique_ptr<TCorrespondanceImport>& correspondance);
  // The values of the next record; False when one of its lines was longer than the limit.
  bool LireLigneDecoupee(std::vector<std::string>& valeurs);
  int32_t NombreColonnes() const { return static_cast<int32_t>(nomsColonnes_.size()); }
  std::string NomColonne(int32_t i) const;

  // Splits a line at the separator: a value that begins with a double quote runs to the next
  // double quote that is not doubled (two standing for one); characters after a closing quote
  // form the next value; a separator ending the line adds an empty value. `ouvert`, when given,
  // tells whether the line ended inside a quoted value.
  static std::vector<std::string> Decouper(const std::string& ligne, char separateur, bool* ouvert = nullptr);

 private:
  void IgnorerLignes();
  // The next line, its byte order mark removed (first line) and converted when the file is UTF-8.
  bool LireLigneTexte(std::string& ligne);
  // The next record's text and values, over as many lines as its quoted values hold; `ouvert`:
  // the file ended inside a quoted value.
  bool LireEnregistrementTexte(std::vector<std::string>& valeurs, bool& ouvert);
  void Rembobiner();

  TTextStreamReader lecteur_;
  size_t longueurMaxLigne_;
  std::vector<std::string> nomsColonnes_;
  bool utf8_ = false;
  int32_t lignesLues_ = 0;
  int32_t ligneEnregistrement_ = 0;
};

}  // namespace korvale
