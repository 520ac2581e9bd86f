// EcnAffIdentificationEnregistrement: the record identification window
// `TFicheIdentificationEnregistrement`, which keeps companies and internship masters from being
// typed twice. When the name typed for a new company (mode 0), or for a new master of a company
// (mode 1), is the beginning of existing names, the window lists those records under a first row
// standing for a new record; the user takes an existing record (the calling window answers it
// instead of creating one), or the first row, "Annuler" or the close box to go on creating.
// - A name matches when its first n characters (n the typed length) equal the typed text as
//   labels compare (trimmed, without accents, upper case). Companies are listed in name order;
//   masters only of the given company, by name.
// - The candidates: rank 0 and no record for the new-record row, then each match with its rank;
//   a company shows its name, its first two address lines, its postcode and city; a master his
//   name and first names.
// - A click selects a row (the first row closes the window at once, the caller going on
//   creating); "Valider" or a double click takes the row selected.
// - The window is as high as its rows (a first row of 20 pixels, the others of 52) up to the
//   screen's height, past which its list scrolls.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

inline constexpr uint8_t GenreIdentificationEntreprise = 0, GenreIdentificationMaitreDeStage = 1;

struct TLigneIdentification {
  int32_t Rang = 0;         // 0 for the new-record row
  uint32_t Article = 0;     // the record; 0 for the new-record row
  std::string Ligne1, Ligne2, Ligne3;
  bool operator==(const TLigneIdentification&) const = default;
};

// Whether `nom` begins with `saisi` as labels compare.
bool CommenceParLibelle(std::string_view nom, std::string_view saisi);
// The companies whose name begins with `raisonSociale` (cut to 50), in name order.
std::vector<TLigneIdentification> DonnerCandidatsEntreprise(std::string_view raisonSociale);
// The masters of `entreprise` whose name begins with `nom` (cut to 20), by name.
std::vector<TLigneIdentification> DonnerCandidatsMaitreDeStage(uint32_t entreprise, std::string_view nom);
// The window's rows: the new-record row, then the candidates.
std::vector<TLigneIdentification> DonnerLignesIdentification(uint8_t genre, uint32_t entreprise,
                                                                std::string_view nom);

// The height of each row and the window's client height for `lignes` rows: every row when the
// screen allows it, else as much as the screen's height.
inline constexpr int32_t HauteurNouvelleLigneIdentification = 20, HauteurLigneIdentification = 52,
                         HauteurLigneParDefautIdentification = 51;
int32_t HauteurLigneIdentificationDeRang(int32_t rang);
int32_t HauteurClientIdentification(int32_t lignes, int32_t hauteurHaut, int32_t hauteurBoutons,
                                    int32_t hauteurEcran);

class TFicheIdentificationEnregistrement : public TForm {
 public:
  TFicheIdentificationEnregistrement(TComponent* AOwner, uint8_t Genre, uint32_t Entreprise, const std::string& Nom);
  ~TFicheIdentificationEnregistrement() override;

  void ListeEnregistrementsSurSelection(TLumCustomAbstractList* Sender);
  bool ListeEnregistrementsSurRequeteModification(TLumCustomAbstractList* Sender, TListCoord Cellule);

  TPanel* PanelHaut;
  TLumStringList* ListeEnregistrements;
  TPanel* PanelBtn;
  TButton* BtnValider;
  TButton* BtnAnnuler;

  uint8_t Genre;
  uint32_t Choix = 0;
  std::vector<TLigneIdentification> Candidats;

 private:
  void DessinerLigne(TLumStringList* l, int32_t row, TRect& r, TListLumDrawState etat);
};

// The window of the running call (none outside one).
extern TFicheIdentificationEnregistrement* FicheIdentificationEnregistrement;

// The record chosen, 0 when the user goes on creating; an empty name answers 0 without a window.
uint32_t IdentifierEntreprise(const std::string& RaisonSociale);
uint32_t IdentifierMaitreDeStage(uint32_t Entreprise, const std::string& Nom);

void EnregistrerFicheIdentificationEnregistrement();

}  // namespace korvale
