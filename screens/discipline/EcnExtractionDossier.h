#pragma once
// EcnExtractionDossier: the dossier extraction window `TFicheExtractionDossier`, opened modally from
// the dossier screen's extraction button. It chooses which dossiers the dossier screen and the class
// recap show: those of one category dated within a window of days and, when subjects are ticked, of
// one of them.
// - "Ajouter" marks the matching dossiers, "Enlever" unmarks them, "Extraire" leaves exactly the
//   matching ones marked; "Annuler" changes nothing, not even the kept criteria.
// - The mark lives in this program's in-memory dossier table only (`MarquerExtraitDossier`): no
//   order, no base modification, nothing reaches another client.
// - The criteria applied last stay in `CriteresExtractionDossier` for the next opening; before any
//   they are the school year, the behaviour category and no subject.
// - A ticked subject is held as its rank in the subjects' kind-then-name order (all kinds).
// - A dossier matches when the day of its date lies in [Debut, Fin] (a dossier dated on the last
//   day at any hour matches), its category is the chosen one, and no subject is ticked or its
//   subject is.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <vector>

#include "domain/schoollife/KorDossier.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// The three actions of the window, its buttons' tags.
enum class TActionExtractionDossier : uint8_t { Ajouter = 1, Enlever = 2, Extraire = 3 };

// The rank of subject `objet` in the subjects' kind-then-name order (from 1); 0 for none.
uint32_t DonnerRangObjetDossier(uint32_t objet);
// The dossier meets the criteria (see the rules above).
bool EstDossierSelonCriteres(const TArticleDossier& dossier, const TCriteresExtractionDossier& criteres);
// Sets the extraction mark of every dossier by `action`; the criteria are not stored.
void AppliquerCriteresExtractionDossier(const TCriteresExtractionDossier& criteres, TActionExtractionDossier action);

class TFicheExtractionDossier : public TForm {
 public:
  explicit TFicheExtractionDossier(TComponent* AOwner);

  void DTDebutChange(TComponent* Sender);
  void DTFinChange(TComponent* Sender);
  void ComboCategorieChange(TComponent* Sender);
  void ComboCategorieDrawItem(TComponent* Sender, int Index, TRect Rect, TOwnerDrawState State);
  void ListeMotifsMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  bool ListeMotifsSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeMotifsSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeMotifsSurSelection(TLumCustomAbstractList* Sender);
  void ListeMotifsSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeMotifsSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  // The three action buttons, told apart by their tags.
  void AppliquerExtractionDossier(TComponent* Sender);

  // The row count from the category's subjects, then redrawn.
  void ActualiserListe();

  TDateTime Debut = 0, Fin = 0;
  uint8_t Categorie = 0;
  std::vector<uint32_t> MotifsCoches;  // ranks (see `DonnerRangObjetDossier`)

  TDateTimePicker* DTDebut;
  TDateTimePicker* DTFin;
  TComboBox* ComboCategorie;
  TLumStringList* ListeMotifs;
  TButton* ButtonAnnuler;
  TButton* ButtonAjouter;
  TButton* ButtonEnlever;
  TButton* ButtonExtraire;
};

extern TFicheExtractionDossier* FicheExtractionDossier;
// Shows the window modally; true when one of the three actions was applied.
bool OuvrirExtractionDossier();
// Registers the form's description with the form builder. Run by `InitialiserEcrans`.
void EnregistrerFicheExtractionDossier();

}  // namespace korvale
