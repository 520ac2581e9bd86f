#pragma once
// The delimited text source: one record per line, values separated by one chosen character,
// the double quote as quote character. Columns are named "1" to "N" after the first record
// line. A line longer than the reader's limit is a rejected record naming its line; a stream
// that cannot be read ends the pass with EReadError.
// The stream and the progress indicator are not owned and must outlive the source.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/bases/ImportExportGenerique.h"
#include "exchange/bases/StreamReader.h"

namespace korvale {

class IProgression;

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
  // The 1-based line of the stream that held the last record read.
  int32_t DonnerLigneEnregistrement() const override { return NbLignesIgnorees + NbEnregistrementsLus; }

  // Names the columns after the first record line and maps each to no field.
  void DefinirColonnes(std::unique_ptr<TCorrespondanceImport>& correspondance);
  // The values of the next line; False when the line was longer than the limit.
  bool LireLigneDecoupee(std::vector<std::string>& valeurs);
  int32_t NombreColonnes() const { return static_cast<int32_t>(nomsColonnes_.size()); }
  std::string NomColonne(int32_t i) const;

  // Splits a line at the separator: a value that begins with a double quote runs to the next
  // double quote that is not doubled (two standing for one); characters after a closing quote
  // form the next value; a separator ending the line adds an empty value.
  static std::vector<std::string> Decouper(const std::string& ligne, char separateur);

 private:
  void IgnorerLignes();

  TTextStreamReader lecteur_;
  size_t longueurMaxLigne_;
  std::vector<std::string> nomsColonnes_;
};

}  // namespace korvale
