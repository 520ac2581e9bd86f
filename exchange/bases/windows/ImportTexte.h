#pragma once
// The text import of base records as the text import window drives it, without the window: the
// source (a text file opened read-only, or the clipboard's text), the three parameters of the
// format, the chosen importer and its saved correspondence, the correspondence of the source's
// columns, the preview of the first rows with its missing mandatory fields, the saved formats
// (XML, older ".FIM" files converted first) and the run, after which the base is saved.
// Every failure is shown as a message and leaves the previous state. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/bases/ImportationASCII.h"
#include "exchange/bases/windows/ImportTexteLogique.h"
#include "foundation/system/Proprietes.h"

namespace korvale {

class IProgression;
class TFlux;
class TSourceImportTxt;

class TImportTexte {
 public:
  static constexpr int32_t kLignesApercu = 30;

  TImportTexte();
  ~TImportTexte();
  TImportTexte(const TImportTexte&) = delete;
  TImportTexte& operator=(const TImportTexte&) = delete;

  TParametresFormatImport Parametres;
  // Every row in the preview rather than the first ones.
  bool ToutVisualiser = false;

  // ---- Source ----
  // A ".TXT" or ".CSV" file opened read-only; a wrong extension, a missing or unreadable file is
  // shown and changes nothing.
  bool DefinirSourceFichier(const std::string& nomFichier);
  // The clipboard's text; an empty text is shown and changes nothing.
  bool DefinirSourceTexte(const std::string& texte);
  const std::string& NomFichierSource() const { return nomSource_; }

  // ---- Format ----
  // Loads a saved format (a ".FIM" file converted first, the converted file then taken as the
  // format); the parameters come from it or their defaults. False (shown unless `silencieux`)
  // when it could not be read: the parameters are then the defaults.
  bool ChargerFormat(const std::string& nomFichier, bool silencieux);
  // Starts an empty format under that name, its parameters at their defaults (the clipboard's
  // source reads no saved format).
  void NouveauFormat(const std::string& nomFichier);
  // Writes the parameters and the current importer's correspondence into the format and saves
  // it; false (shown) when it could not be written.
  bool EnregistrerFormat(const std::string& nomFichier);
  const std::string& NomFichierFormat() const { return nomFormat_; }
  const TProprietes& Format() const { return format_; }

  // ---- Importer and preview ----
  // Makes the importer of that class, its correspondence read from the format's section named
  // after the class, and reads the source again. False for an unknown class.
  bool ChoisirImporteur(const std::string& classe);
  const std::string& ClasseImporteur() const { return classe_; }
  TImportationASCII* Importeur() const { return importeur_.get(); }
  // Reads the source again: a new source (separator changed, another stream) rebuilds the
  // columns and maps each column the saved correspondence knows; then the preview.
  void RelireSource(bool nouvelleSource);
  // The column gets the field (none: ignored); the preview is rebuilt.
  void AssignerChamp(const std::string& colonne, TChampImportExport* champ);
  TCorrespondanceImport* CorrespondanceSource() const { return correspondance_.get(); }
  // The source's columns in the file's order ("1", "2" ... "10"), as the preview shows them.
  std::vector<std::string> ColonnesSource() const;
  TImportSimulation* Apercu() const { return apercu_.get(); }
  int32_t ChampsManquants() const { return manquants_; }
  bool PeutImporter() const { return importeur_ && correspondance_ && manquants_ == 0; }
  // The columns' titles of the preview: the field's caption, "*" in front when mandatory, or the
  // ignored column's text.
  std::string TitreColonne(const std::string& colonne) const;

  // ---- Run ----
  // Imports every row; the engine's own errors were shown by it, any other is shown here. The
  // base is saved after a run that returned, never after one that failed. True when at least
  // one record was imported. The source reports its progress to `progression` when given.
  bool Importer(IProgression* progression = nullptr);
  bool QuelqueChoseImporte() const { return importe_; }

 private:
  void ReconstruireApercu();
  void MemoriserCorrespondances();

  TProprietes format_;
  std::string nomFormat_, nomSource_, classe_;
  std::unique_ptr<TFlux> flux_;
  std::unique_ptr<TSourceImportTxt> source_;
  std::unique_ptr<TImportationASCII> importeur_;
  std::unique_ptr<TCorrespondanceImport> correspondance_, sauvee_;
  std::unique_ptr<TImportSimulation> apercu_;
  int32_t manquants_ = 0;
  bool importe_ = false;
};

}  // namespace korvale
