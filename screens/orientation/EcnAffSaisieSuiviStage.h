// EcnAffSaisieSuiviStage: a follow-up event of a student's internship, created or modified in the
// modal window `TFicheAffichageSaisieSuiviStage`: its date, its event (a follow-up subject of the
// dossiers), its place and a comment.
// - `TSaisieSuiviStage` keeps the stored and the edited follow-up side by side and the set of fields
//   whose edited value differs (0 event, 1 date, 2 place, 3 comment; a comment retyped in another
//   case or with other accents is none). A new follow-up is dated today without that being a
//   change. Its save checks the student, the internship, the date and the event, creates a new
//   follow-up (which writes its event and date), then sends one order per field still changed, in
//   field order; a field whose order fails stays marked.
// - The window asks before closing while something differs from the base.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/orientation/internships/KorSuiviStage.h"
#include "screens/orientation/KorAffSaisieStage.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

enum TChampSaisieSuivi : uint8_t { CSV_ObjetDossier = 0, CSV_Date = 1, CSV_Lieu = 2, CSV_Commentaire = 3 };

class TSaisieSuiviStage {
 public:
  virtual ~TSaisieSuiviStage() = default;
  void Initialiser(uint32_t eleve, uint32_t stage, uint32_t suivi);
  void DefinirObjetDossier(uint32_t objet);
  void DefinirDate(double date);
  void DefinirLieu(uint32_t lieu);
  void DefinirCommentaire(const std::string& texte);
  bool EstModifie() const { return Modifications != 0; }
  bool EstChampModifie(TChampSaisieSuivi champ) const { return (Modifications >> champ) & 1u; }
  std::optional<TErreurSaisieStage> Enregistrer();

  uint32_t Suivi = 0;
  TArticleSuiviStage Saisie{}, Origine{};
  std::string CommentaireSaisi, CommentaireOrigine;
  uint8_t Modifications = 0;

 protected:
  // The order of one changed field on the follow-up, current in its table.
  virtual bool EcrireChamp(TChampSaisieSuivi champ);

 private:
  void Marquer(TChampSaisieSuivi champ, bool different) { MarquerChampSaisi(Modifications, champ, different); }
};

class TFicheAffichageSaisieSuiviStage : public TForm {
 public:
  explicit TFicheAffichageSaisieSuiviStage(TComponent* AOwner);
  ~TFicheAffichageSaisieSuiviStage() override;

  void Afficher();
  void ChoixDateChange(TComponent* Sender);
  void ComboEvenementChange(TComponent* Sender);
  void ComboEvenementDrawItem(TComponent* Sender, int32_t Index, TRect Rect, TOwnerDrawState State);
  void ComboLieuChange(TComponent* Sender);
  void BtnEvenementsClick(TComponent* Sender);
  void BtnLieuClick(TComponent* Sender);
  void MemoCommentaireMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void BtnValiderClick(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);

  TDateTimePicker* ChoixDate;
  TComboBox* ComboEvenement;
  TComboBox* ComboLieu;
  TMemo* MemoCommentaire;
  TButton* BtnValider;

  TSaisieSuiviStage Saisie;
  bool Modifie = false;
};

extern TFicheAffichageSaisieSuiviStage* FicheAffichageSaisieSuiviStage;

// True when the window closed with "Valider" (the follow-up saved).
bool SaisirSuiviStage(uint32_t Eleve, uint32_t Stage, uint32_t Suivi);

void EnregistrerFicheAffichageSaisieSuiviStage();

}  // namespace korvale
