#pragma once
// The typed fields of the column import: plain text, real number, value from a list,
// multi-part text, yes/no, phone number, date and list of items. Each decides how a text is
// tested, corrected or rejected. A check with something to say raises an
// EExceptionImportStatut carrying a status (1 the value is corrected, 3 the default replaces
// it, 4 the line is rejected) and a French message. Mode 1 corrects silently (only what
// cannot be corrected raises); mode 0 raises every correction, so that a preview can show it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exchange/bases/ImportExportGenerique.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/FormatTexte.h"

namespace korvale {

class EExceptionImportStatut : public EExceptionImportExport {
  KORVALE_CLASSE(EExceptionImportStatut, EExceptionImportExport)
  explicit EExceptionImportStatut(uint8_t statut = 0, const std::string& format = {}, const TArgsFormat& arguments = {})
      : EExceptionImportExport(arguments.empty() ? format : FormaterTexte(format, arguments)), Statut(statut) {}
  uint8_t Statut = 0;
};

KORVALE_EXCEPTION(EExceptionImportExportTrim, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportChaineObligatoireVide, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportChaineVide, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportCaractereIncorrect, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportEnumere, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportHorsBornes, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportChampsMultiples, EExceptionImportStatut);
KORVALE_EXCEPTION(EExceptionImportExportFormatDate, EExceptionImportStatut);

class EExceptionImportExportChaineTropLongue : public EExceptionImportStatut {
  KORVALE_CLASSE(EExceptionImportExportChaineTropLongue, EExceptionImportStatut)
  explicit EExceptionImportExportChaineTropLongue(uint8_t statut = 0, const std::string& format = {},
                                                  const TArgsFormat& arguments = {}, int32_t longueurMax = -1)
      : EExceptionImportStatut(statut, format, arguments), LongueurMax(longueurMax) {}
  int32_t LongueurMax = -1;
};

class TChampStdString : public TChampImportExport {
 public:
  using TChampImportExport::TChampImportExport;
  std::string Valeur;
  bool AutoriserVide = true;
  int32_t LongueurMax = -1;
  std::string Defaut;
  bool SupprimerEspaces = false;

  void Importer(const std::string& valeur, uint8_t mode) override;
  void Vider() override { Valeur = Defaut; }
  bool EstVide() const override;
  void Exporter(std::string& texte) const override;

 protected:
  // Raises or puts the default in when an empty value is not allowed.
  void VerifierVide(uint8_t mode);
};

// A text taken from a list of allowed texts, each with an associated number.
class TChampEnumString : public TChampStdString {
 public:
  using TChampStdString::TChampStdString;
  std::vector<std::pair<std::string, int32_t>> Valeurs;

  void Importer(const std::string& valeur, uint8_t mode) override;
  // The number of the text in the list, 0 when absent.
  int32_t DonnerValeurAssociee(const std::string& texte) const;

 protected:
  bool EstDansListe(const std::string& texte, int32_t* associe = nullptr) const;
};

class TChampStringBoolean : public TChampEnumString {
 public:
  TChampStringBoolean(std::string nom, bool obligatoire, std::string titreColonne, std::string libelle);
  bool ValeurBooleenne = false;

  void Importer(const std::string& valeur, uint8_t mode) override;
  void Vider() override;
  bool EstVide() const override;
  void DefinirDefaut(bool booleen) { Defaut = booleen ? "1" : "0"; }
};

class TChampStdStringMulti : public TChampStdString {
 public:
  using TChampStdString::TChampStdString;
  char Separateur = ' ';
  std::vector<std::string> SousValeurs, NomsSousChamps;
  std::vector<int32_t> LongueursSousChamps;

  void Importer(const std::string& valeur, uint8_t mode) override;
  void DefinirSousChamps(char separateur, std::vector<std::string> noms, std::vector<int32_t> longueurs);
  std::string SousValeur(int32_t i) const;
};

class TChampStringTelephone : public TChampStdString {
 public:
  using TChampStdString::TChampStdString;
  void Importer(const std::string& valeur, uint8_t mode) override;
};

class TChampStringListe : public TChampStdString {
 public:
  using TChampStdString::TChampStdString;
  int32_t LongueurMaxElement = -1;
  std::vector<std::string> Elements;
  char Separateur = ';';

  void Importer(const std::string& valeur, uint8_t mode) override;
  void Vider() override;
  int32_t NombreElements() const { return static_cast<int32_t>(Elements.size()); }
  const std::string& Element(int32_t i) const { return Elements.at(static_cast<size_t>(i)); }
};

class TChampStringDouble : public TChampImportExport {
 public:
  using TChampImportExport::TChampImportExport;
  double Valeur = 0;
  double Defaut = 0;

  // Reads the text with the import's number format, then with the other decimal separator
  // ("." and "," swapped); an empty or unreadable text raises EConvertError.
  void Importer(const std::string& valeur, uint8_t mode) override;
  void Vider() override { Valeur = Defaut; }
  bool EstVide() const override { return Valeur == Defaut; }
  void Exporter(std::string& texte) const override;
};

class TChampStringDate : public TChampImportExport {
 public:
  using TChampImportExport::TChampImportExport;
  TDateTime Valeur = 0, Defaut = 0, Minimum = -1, Maximum = -1;  // -1: no bound

  void Importer(const std::string& valeur, uint8_t mode) override;
  void Vider() override { Valeur = Defaut; }
  bool EstVide() const override { return Valeur == Defaut; }
  void Exporter(std::string& texte) const override;
};

// The text without its leading and trailing characters of code 32 or below.
std::string SupprimerEspacesImport(const std::string& texte);
// A date written in the program's short date format ("dd/mm/yyyy"); False when it is not one.
bool LireDateCourte(const std::string& texte, TDateTime& date);

}  // namespace korvale
