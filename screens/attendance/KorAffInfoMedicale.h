// KorAffInfoMedicale: the choice of a medical record's informations of one kind (vaccines,
// allergens or diet restrictions) in the modal selection-list window, where the shared list of
// those informations is kept as well.
// - `TGestionAffichageInfoMedicale` holds the record, the kind, the ticks and the record's links
//   of that kind. The ticks live in memory: on validation `CalculerModifications` leaves in
//   `InfosCochees` the informations to link (those already linked drop out) and fills
//   `RelationsASupprimer` with the links whose information is no longer ticked. The entry points
//   send nothing about links: the caller links and unlinks (creating the record first when the
//   student has none).
// - The list itself changes at once through the orders: a label entered (trimmed, at most 50
//   characters; an empty one changes nothing; a label the kind already holds is refused with
//   "KorAffInfoMedicaleDejaDansListe", with a beep on creation), a deletion (a predefined
//   information never; one some record carries after a warning; another after the usual
//   question), an allergen's food flag. A predefined information (its label is the translated
//   text of one of its kind's keys) keeps its label.
// - The window: a tick column, the label (predefined rows on light grey, the creation row
//   "Nouveau") and, for allergens only, the food-allergy column.
// The answers of the rules are free of any window; texts of the base are Windows-1252. Main
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/discipline/KorAffLieuDossier.h"
#include "toolkit/ui/Controls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// What a label entered or a deletion asked came to, with the message to show (base text, already
// translated) and the key it came from.
struct TReponseInfirmerie {
  TIssueEdition Issue = TIssueEdition::Rien;
  std::string Cle;
  std::string Message;
  bool Bip = false;
};
inline TReponseInfirmerie ReponseFaite() { return {TIssueEdition::Fait, {}, {}, false}; }
// A refusal's message (after a beep when it asks one); nothing for the other issues.
void MontrerReponseInfirmerie(const TReponseInfirmerie& r);
// A refusal is shown and answers false; a question is asked and answers whether the user said yes.
bool AccepterReponseInfirmerie(const TReponseInfirmerie& r);

// The selection-list window's list made ready for an infirmary list: creation row, deletion and
// in-place entry, the lines and range selection, no column yet.
TLumStringList& PreparerListeInfirmerie();
// The label column "1" of an infirmary list at `largeur`, narrowed by the vertical scroll bar's
// width while the bar shows, so that the columns never need a horizontal one.
void AjusterColonneLibelleInfirmerie(TLumStringList& liste, int32_t largeur);

inline constexpr size_t LongueurLibelleInfoMedicale = 50;

class TGestionAffichageInfoMedicale {
 public:
  TGestionAffichageInfoMedicale(uint32_t dossier, uint8_t genre);

  // The ticks: the informations of the kind the record carries, and those links.
  void Charger();
  bool EstCochee(uint32_t info) const;
  void InverserCoche(uint32_t info);
  void OublierInfo(uint32_t info);
  // At validation: the ticked informations already linked drop out of `InfosCochees`; the links
  // (still there) whose information is no longer ticked go to `RelationsASupprimer`.
  void CalculerModifications();

  // A label entered on the creation row (`creation`) or for the information `info`.
  TReponseInfirmerie EnregistrerLibelle(bool creation, uint32_t info, const std::string& texte);
  // Asked to delete `info`: refused when predefined, a warning when a record carries it, else the
  // usual question.
  TReponseInfirmerie DemanderSuppression(uint32_t info) const;
  // The user said yes: `info` is deleted (with the links that carry it) and forgotten.
  bool SupprimerConfirme(uint32_t info);
  // An allergen's food flag turned over.
  bool InverserAlimentaire(uint32_t info);

  // The informations of the kind in label order: their number, the `rang`-th (from 1; 0 none),
  // the rank of one (0 when it is not there).
  int32_t NombreInfos() const;
  uint32_t InfoDeRang(int32_t rang) const;
  int32_t RangDeInfo(uint32_t info) const;

  uint32_t Dossier = 0;
  uint8_t Genre = 0;
  uint32_t InfoCourante = 0;
  std::vector<uint32_t> InfosCochees;
  std::vector<uint32_t> Relations;
  std::vector<uint32_t> RelationsASupprimer;
};

// The informations of kind `genre` that record `dossier` carries, in the order of their labels
// (their first 40 characters, whatever their case).
std::vector<uint32_t> DonnerInfosMedicalesParLibelle(uint8_t genre, uint32_t dossier);

// The window open on (Dossier, Genre) at `Point`: true when validated, with the informations to
// link in `ACreer` and the links to delete in `ASupprimer` (both emptied first).
bool ChoisirInfosMedicales(TPoint Point, uint32_t Dossier, uint8_t Genre, std::vector<uint32_t>& ACreer,
                           std::vector<uint32_t>& ASupprimer);
bool ChoisirVaccins(TPoint Point, uint32_t Dossier, std::vector<uint32_t>& ACreer, std::vector<uint32_t>& ASupprimer);
bool ChoisirAllergenes(TPoint Point, uint32_t Dossier, std::vector<uint32_t>& ACreer, std::vector<uint32_t>& ASupprimer);
bool ChoisirRestrictions(TPoint Point, uint32_t Dossier, std::vector<uint32_t>& ACreer,
                         std::vector<uint32_t>& ASupprimer);

}  // namespace korvale
