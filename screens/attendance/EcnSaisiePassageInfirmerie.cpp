/*
 * Works out which school weeks are open for entry, and edits or deletes the current infirmary
 * visit in a modal form. SaisirPassageInfirmerie copies the visit into a TSaisiePassage, the form
 * checks and changes that copy, and EnregistrerSaisiePassage writes it back only after validation.
 * The setters work on the table's current record, so the visit's number is noted first and the
 * record read again before each use. One form is open at a time; its pointer is shared through
 * FicheOuverte, and a closed form waits in FicheALiberer for its release.
 */
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "domain/reference/KorTexteLong.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "users/DroitsSession.h"

namespace korvale {

// Outside the school year the set stays empty unless all dates are allowed. Weeks count from 1 at
// the first week's start: 16 days later, 16 / 7 + 1 gives week 3, and with avant = 1 and apres = 2
// the set is 2, 3, 4 and 5.
TypeDomaineHebdomadaire DonnerSemainesOuvertes(bool toutesDates, int32_t avant, int32_t apres) {
  TypeDomaineHebdomadaire semaines;
  if (toutesDates) {
    for (int32_t s = 1; s <= 52; ++s) semaines.Ajouter(s);
    return semaines;
  }
  const TParametresBase& p = ParametresBase();
  const TDateTime aujourdhui = std::trunc(MaintenantCalendrier());
  if (aujourdhui < std::trunc(p.DebutAnneeScolaire) || aujourdhui > std::trunc(p.FinAnneeScolaire)) return semaines;
  const int64_t jours = int64_t(aujourdhui) - int64_t(std::trunc(DebutPremiereSemaine()));
  const int64_t courante = jours / 7 + 1;
  // The current week is accepted up to 55, while the weeks after it stop at 52, so a year running
  // past week 52 still has its present week open.
  if (courante <= 55) semaines.Ajouter(int32_t(courante));
  for (int64_t i = 1; i <= apres && courante + i <= 52; ++i) semaines.Ajouter(int32_t(courante + i));
  // The bound j < courante keeps the earliest week at 1, however large avant is.
  for (int64_t j = 1; j <= avant && j < courante; ++j) semaines.Ajouter(int32_t(courante - j));
  return semaines;
}

// Replaces whatever the set held; the caller's earlier weeks are not merged.
void DonnerSemainesSaisissables(TypeDomaineHebdomadaire& semaines) {
  semaines = DonnerSemainesOuvertes(AvecDroitAbsencesToutesDates(), DonnerNombreSemainesAvant(), DonnerNombreSemainesApres());
}

// With zero weeks before and after, a teacher lacking the period right gets the current week
// alone, and nothing outside the school year.
void DonnerSemainesSaisissablesProfesseur(TypeDomaineHebdomadaire& semaines) {
  semaines = DonnerSemainesOuvertes(DonnerDroitPeriodeProfesseur(DonnerProfesseurConnecte()) != 0, 0, 0);
}

void AffecterPeriodeAbsences(TDateTime debut, TDateTime fin) {
  EtatAbsRet().PeriodeAbsencesDebut = debut;
  EtatAbsRet().PeriodeAbsencesFin = fin;
}

// ---------------------------------------------------------------- the visit's entry

namespace {
constexpr double MINUTE = 1.0 / 1440;

// Whole minutes since day 0: the times compare on them.
int64_t Minutes(TDateTime t) { return int64_t(std::llround(t * 1440)); }
}  // namespace

// Reads the current visit, which must be positioned beforehand. Jour is taken from the departure
// and never changes, so typed hours always fall on the visit's original day. A Retour of 0 means
// no return yet.
TSaisiePassage DebuterSaisiePassage(TDateTime borneInf, TDateTime borneSup) {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  TSaisiePassage s;
  s.Depart = p.HeureDepart;
  s.Retour = p.HeureRetour;
  s.Jour = std::trunc(p.HeureDepart);
  s.BorneInf = borneInf;
  s.BorneSup = borneSup;
  return s;
}

// Accepts exactly HH:MM and gives a fraction of a day: "08:30" is 510 minutes, 510 / 1440. Failure
// is -1 rather than 0, because 0 is the valid result for "00:00".
double LireHeurePassage(const std::string& texte) {
  if (texte.size() != 5 || texte[2] != ':') return -1;
  for (size_t i : {0u, 1u, 3u, 4u})
    if (!std::isdigit(static_cast<unsigned char>(texte[i]))) return -1;
  const int32_t heures = (texte[0] - '0') * 10 + (texte[1] - '0'), minutes = (texte[3] - '0') * 10 + (texte[4] - '0');
  if (heures > 23 || minutes > 59) return -1;
  return (heures * 60 + minutes) * MINUTE;
}

// A text without digits counts as empty, so a mask left with only its separator and blanks does
// too.
bool EstHeurePassageVide(const std::string& texte) {
  for (char c : texte)
    if (std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The departure must stay at least one minute before a known return: with a return at 10:00 the
// latest accepted is 09:59. Without a return the upper bound itself is accepted. An empty text is
// not valid here, since a visit cannot lose its departure. A refusal leaves saisie untouched.
TResultatHeurePassage SaisirDepartPassage(TSaisiePassage& saisie, const std::string& texte) {
  const double heure = LireHeurePassage(texte);
  if (heure < 0) return rhpNonValide;
  const TDateTime valeur = saisie.Jour + heure;
  const TDateTime haute = saisie.Retour != 0 ? saisie.Retour - MINUTE : saisie.BorneSup;
  if (Minutes(valeur) < Minutes(saisie.BorneInf) || Minutes(valeur) > Minutes(haute)) return rhpHorsLimite;
  saisie.Depart = valeur;
  return rhpAcceptee;
}

// Emptiness is tested before parsing, because clearing the return is allowed and would otherwise
// be refused as an invalid hour. A typed return must be strictly later than the departure and may
// equal the upper bound.
TResultatHeurePassage SaisirRetourPassage(TSaisiePassage& saisie, const std::string& texte) {
  if (EstHeurePassageVide(texte)) {
    saisie.Retour = 0;
    return rhpVidee;
  }
  const double heure = LireHeurePassage(texte);
  if (heure < 0) return rhpNonValide;
  const TDateTime valeur = saisie.Jour + heure;
  if (Minutes(valeur) <= Minutes(saisie.Depart) || Minutes(valeur) > Minutes(saisie.BorneSup)) return rhpHorsLimite;
  saisie.Retour = valeur;
  return rhpAcceptee;
}

// Zero gives an empty text, the same convention as a missing return. The modulo 24 matters when
// rounding reaches the next day: 23:59:40 rounds to 1440 minutes and shows "00:00", not "24:00".
std::string TexteHeurePassage(TDateTime heure) {
  if (heure == 0) return {};
  const int64_t minutes = Minutes(heure - std::trunc(heure));
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d:%02d", int(minutes / 60 % 24), int(minutes % 60));
  return texte;
}

// Eleves and Libelles are filled in step, so one index serves both and the combo box as well;
// index 0 is the "none" entry with number 0. The class takes precedence over the group, and with
// neither the list holds that entry alone.
TAccompagnateursPassage DonnerAccompagnateursPassage(uint32_t classe, uint32_t groupe, uint32_t accompagnateur) {
  TAccompagnateursPassage a;
  a.Eleves.push_back(0);
  a.Libelles.push_back(TraduireCleOuDefaut("EcnSaisiePassageInfirmerieAucun", "Aucun"));
  const TParametresBase& p = ParametresBase();
  // Run for each student visited, it reads the table's current record. Choisi is set from the size
  // after the push, so it points at the entry just added.
  const auto ajouter = [&] {
    const TArticleEleve& e = EleveCourant();
    std::string libelle = e.Nom.Lire() + "  " + e.Prenom.Lire();
    if (libelle.size() > 52) libelle.resize(52);
    a.Eleves.push_back(TableEleve().NumeroCourant());
    a.Libelles.push_back(libelle);
    if (a.Eleves.back() == accompagnateur) a.Choisi = int32_t(a.Eleves.size()) - 1;
    return false;
  };
  if (classe != 0)
    ParcourirElevesDeClasseParOrdre(classe, p.DebutAnneeScolaire, p.FinAnneeScolaire, ajouter);
  else if (groupe != 0)
    ParcourirElevesDeGroupeTries(groupe, p.DebutAnneeScolaire, p.FinAnneeScolaire, ajouter);
  return a;
}

// Returns an empty text on success, else the messages to show. A refused departure does not stop
// the return, the companion or the comment from being written.
std::string EnregistrerSaisiePassage(const TSaisiePassage& saisie, uint32_t accompagnateur,
                                     const std::string& commentaire) {
  // A copy, not a reference: the comparisons below need the values from before the first change,
  // while the current record is read again between steps.
  const TArticlePassageInfirmerie stocke = PassageInfirmerieCourant();
  const uint32_t passage = TablePassageInfirmerie().NumeroCourant();
  std::string problemes;
  // Compared by minute, so an unchanged hour is not rewritten for a rounding difference. In the
  // message the literal is split after \xE9 because the following "e" is a hexadecimal digit and
  // would be taken into the escape.
  if (Minutes(stocke.HeureDepart) != Minutes(saisie.Depart) &&
      !ModifierHeureDepartPassageInfirmerie(false, saisie.Depart))
    problemes += TraduireCleOuDefaut("EcnSaisiePassageInfirmeriePbModifHeureDebut",
                                     "L'heure de d\xE9part n'a pas pu \xEAtre modifi\xE9" "e. ");
  LireArticleXi(TablePassageInfirmerie().Xi(), passage);
  if (Minutes(stocke.HeureRetour) != Minutes(saisie.Retour) && !ModifierHeureRetourPassageInfirmerie(saisie.Retour))
    problemes += TraduireCleOuDefaut("EcnSaisiePassageInfirmeriePbModifHeureFin",
                                     "L'heure de retour n'a pas pu \xEAtre modifi\xE9" "e. ");
  LireArticleXi(TablePassageInfirmerie().Xi(), passage);
  if (stocke.NumeroAccompagnateur != accompagnateur) ModifierAccompagnateurPassageInfirmerie(accompagnateur);
  LireArticleXi(TablePassageInfirmerie().Xi(), passage);
  // The comment's number comes from the record just read again, not from the earlier copy.
  ModifierCommentairePassageInfirmerie(PassageInfirmerieCourant().NumeroCommentaire, commentaire);
  if (problemes.empty()) return {};
  return problemes + " " + TraduireCleOuDefaut("EcnSaisiePassageInfirmeriePbModif", "Les autres modifications sont faites.");
}

// ---------------------------------------------------------------- the form

namespace {

TFicheSaisiePassageInfirmerie* FicheOuverte = nullptr;
TFicheSaisiePassageInfirmerie* FicheALiberer = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheOuverte);
KORVALE_VARIABLE_SUIVIE(FicheALiberer);

constexpr TColor COULEUR_FOND = static_cast<TColor>(0x00E1FFFF);

// Each row names its parent, which stands above it. Control names must match those the constructor
// looks up, and event names those of the handler table. The buttons' ModalResult values are what
// SaisirPassageInfirmerie tells apart: mrOk saves, mrNo deletes, anything else cancels.
// EditCommentaire, aligned to the client area, takes the space left by the strips.
const TDescriptionFiche DescriptionSaisiePassageInfirmerie = {
    {"FicheSaisiePassageInfirmerie", "TForm", "", Bornes(0, 0, 291, 228), {}, {}, COULEUR_FOND, 0,
     {{"BorderStyle", "bsNone"}, {"Position", "poScreenCenter"}, {"ClientWidth", "291"}, {"ClientHeight", "228"}},
     {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}}},
    {"PanelFond", "TLumPanel", "", Aligner(alClient), {}, {}, COULEUR_FOND, 0, {{"BevelOuter", "bvNone"}}},
    // The title names the student: a long name takes a second line rather than running past the
    // form's edges.
    {"PanelTitre", "TPanel", "PanelFond", Aligner(alTop, 26).HauteurSelonContenu(), {}, {12, fsBold, "Arial"},
     COULEUR_FOND, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTitre", "TLabel", "PanelTitre", Empiler(4, 6).Taille(TPlacement::Reste, 0).EcartApres(4), {},
     {12, fsBold, "Arial"}, clNone, 0, {{"WordWrap", "True"}, {"Alignment", "taCenter"}, {"Transparent", "True"}}},
    {"PanelChamps", "TPanel", "PanelFond", Aligner(alTop, 88), {}, {}, COULEUR_FOND, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelHeureDepart", "TLumPanel", "PanelChamps", ChampEtiquete(60),
     {"EcnSaisiePassageInfirmerieHeureDepart", "Heure de d\xC3\xA9part :"}, {}, clWhite, 0, {{"BevelOuter", "bvLowered"}},
     {{"OnMouseUp", "PanelHeureDepartMouseUp"}}},
    {"PanelHeureRetour", "TLumPanel", "PanelChamps", ChampEtiquete(60),
     {"EcnSaisiePassageInfirmerieHeureRetour", "Heure de retour :"}, {}, clWhite, 0, {{"BevelOuter", "bvLowered"}},
     {{"OnMouseUp", "PanelHeureRetourMouseUp"}}},
    {"CBAccompagnateur", "TComboBox", "PanelChamps", ChampEtiquete(150),
     {"EcnSaisiePassageInfirmerieAccompagnateur", "Accompagn\xC3\xA9 par :"}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnKeyDown", "CBAccompagnateurKeyDown"}, {"OnKeyUp", "CBAccompagnateurKeyUp"}}},
    {"Label1", "TLabel", "PanelFond", Aligner(alTop, 18), {"EcnSaisiePassageInfirmerieCommentaire", "  Commentaire :"}},
    {"PanelBoutons", "TPanel", "PanelFond", Aligner(alBottom, 41), {}, {}, COULEUR_FOND, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnSupprimer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstSupprimer", "Supprimer"}, {}, clNone, 0,
     {{"ModalResult", "mrNo"}, {"Visible", "False"}}},
    {"EditCommentaire", "TMemoOrthographe", "PanelFond", Aligner(alClient), {}, {}, clNone, 0, {}},
};

// The keys are the handler names written in the description; renaming one side alone breaks the
// link.
const TGestionnairesFiche& GestionnairesSaisiePassageInfirmerie() {
  using F = TFicheSaisiePassageInfirmerie;
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
      {"FormClose", &F::FormClose},
      {"PanelHeureDepartMouseUp", &F::PanelHeureDepartMouseUp},
      {"PanelHeureRetourMouseUp", &F::PanelHeureRetourMouseUp},
      {"CBAccompagnateurKeyDown", &F::CBAccompagnateurKeyDown},
      {"CBAccompagnateurKeyUp", &F::CBAccompagnateurKeyUp},
  };
  return gestionnaires;
}

void Signaler(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}

}  // namespace

TFicheSaisiePassageInfirmerie::TFicheSaisiePassageInfirmerie(TComponent* AOwner, const TSaisiePassage& saisie,
                                                             const TAccompagnateursPassage& accompagnateurs,
                                                             const std::string& commentaire, const std::string& titre,
                                                             bool avecSuppression)
    : TForm(AOwner), Saisie(saisie), Accompagnateurs(accompagnateurs) {
  // The controls exist only once the description is built, so this comes before the lookups.
  ConstruireFiche(*this, DescriptionSaisiePassageInfirmerie, GestionnairesSaisiePassageInfirmerie());
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre");
  PanelHeureDepart = &ControleFiche<TLumPanel>(*this, "PanelHeureDepart");
  PanelHeureRetour = &ControleFiche<TLumPanel>(*this, "PanelHeureRetour");
  CBAccompagnateur = &ControleFiche<TComboBox>(*this, "CBAccompagnateur");
  EditCommentaire = &ControleFiche<TMemoOrthographe>(*this, "EditCommentaire");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnSupprimer = &ControleFiche<TButton>(*this, "BtnSupprimer");
  ControleFiche<TLabel>(*this, "LabelTitre").SetCaption(TexteBaseVersEcran(titre));
  PanelHeureDepart->SetCaption(TexteHeurePassage(Saisie.Depart));
  PanelHeureRetour->SetCaption(TexteHeurePassage(Saisie.Retour));
  for (const std::string& libelle : Accompagnateurs.Libelles) CBAccompagnateur->Items().Add(TexteBaseVersEcran(libelle));
  // The items were added in the order of Libelles, so Choisi is directly the combo's index.
  CBAccompagnateur->SetItemIndex(Accompagnateurs.Choisi);
  EditCommentaire->SetText(TexteBaseVersEcran(commentaire));
  BtnSupprimer->SetVisible(avecSuppression);
  // The title's lines set its strip's height.
  ReplacerControles(*this);
  FicheOuverte = this;
}

TFicheSaisiePassageInfirmerie::~TFicheSaisiePassageInfirmerie() {
  // Clears the shared pointer only if it still designates this form, as a closed form is destroyed
  // later, when the pointer may have moved on.
  if (FicheOuverte == this) FicheOuverte = nullptr;
}

// No selection (-1) and the first entry (0) both give 0, no companion.
uint32_t TFicheSaisiePassageInfirmerie::AccompagnateurChoisi() const {
  const int32_t i = CBAccompagnateur->ItemIndex();
  return i > 0 && i < int32_t(Accompagnateurs.Eleves.size()) ? Accompagnateurs.Eleves[size_t(i)] : 0;
}

std::string TFicheSaisiePassageInfirmerie::Commentaire() const {
  return TexteEcranVersBase(EditCommentaire->Text());
}

// Posted rather than called, the message is handled once the showing is over; it reaches
// PanelHeureDepartMouseUp like a real click.
void TFicheSaisiePassageInfirmerie::FormShow(TComponent*) {
  // The departure's entry starts as soon as the form shows.
  Application().PostMessage(PanelHeureDepart, WM_LBUTTONUP);
}

void TFicheSaisiePassageInfirmerie::FormClose(TComponent*, TCloseAction&) {
  if (FicheOuverte == this) FicheOuverte = nullptr;
}

void TFicheSaisiePassageInfirmerie::PanelHeureDepartMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  SaisirHeure(false);
}

void TFicheSaisiePassageInfirmerie::PanelHeureRetourMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  SaisirHeure(true);
}

// Edits one hour in place over its panel, then lets SaisirDepartPassage or SaisirRetourPassage
// judge it. On a refusal both the caption and Saisie keep the former hour. Only an accepted hour
// goes on to the next field; an emptied return stops there.
void TFicheSaisiePassageInfirmerie::SaisirHeure(bool retour) {
  // An entry still open keeps the one there (a second mouse event opens none).
  if (EstSaisieEnCours()) return;
  TLumPanel* panel = retour ? PanelHeureRetour : PanelHeureDepart;
  TypeToucheDeValidation touche = tvAucune;
  std::string texte = panel->Caption();
  if (!SaisirTexteMasqueDansRect(panel, TypeDonneeHeure, panel->ClientRect(), "", true, false, ValiderParRetourOuTabulation, touche,
                                 texte))
    return;
  const TResultatHeurePassage r = retour ? SaisirRetourPassage(Saisie, texte) : SaisirDepartPassage(Saisie, texte);
  switch (r) {
    case rhpNonValide:
      Signaler("EcnSaisiePassageInfirmerieNonValide", "L'heure saisie n'est pas valide.");
      return;
    case rhpHorsLimite:
      Signaler("EcnSaisiePassageInfirmerieEnDehorsLimite", "L'heure saisie est en dehors des limites permises.");
      return;
    case rhpVidee:
      panel->SetCaption("");
      return;
    case rhpAcceptee:
      // Shown from the stored value rather than the typed text, so the panel displays what will be
      // saved.
      panel->SetCaption(TexteHeurePassage(retour ? Saisie.Retour : Saisie.Depart));
      break;
  }
  // Enter or Tab moves on: after the departure the return, after the return the companion.
  if (touche == tvRetour || touche == tvTabulationAvant) {
    // The panels react to the button's release and the combo box opens on its press, hence the two
    // different messages.
    if (retour)
      Application().PostMessage(CBAccompagnateur, WM_LBUTTONDOWN);
    else
      Application().PostMessage(PanelHeureRetour, WM_LBUTTONUP);
  }
}

// Notes that a key went down here. The Enter that ends the return's entry can be released once the
// combo has the focus; without this flag that release alone would validate the form.
void TFicheSaisiePassageInfirmerie::CBAccompagnateurKeyDown(TComponent*, uint16_t&, TShiftState) { toucheCombo_ = true; }

void TFicheSaisiePassageInfirmerie::CBAccompagnateurKeyUp(TComponent*, uint16_t& Key, TShiftState) {
  // Only an Enter that went down in the combo validates the form.
  if (Key == VK_RETURN && toucheCombo_) ModalResult = mrOk;
  // Reset at each release, so a later Enter needs its own press.
  toucheCombo_ = false;
}

TFicheSaisiePassageInfirmerie* FicheSaisiePassageInfirmerieOuverte() { return FicheOuverte; }

// Answers 1 when validated, 7 when deleted, and 2 when cancelled or when a form is already open.
// The visit must be the table's current record on entry. Deletion is offered only if both
// authorisations are true.
int32_t SaisirPassageInfirmerie(uint32_t groupe, TDateTime borneInf, TDateTime borneSup, uint32_t classe,
                                const std::string& titre, bool autorisation1, bool autorisation2) {
  if (FicheOuverte != nullptr) return 2;
  // The previous form is destroyed here, at the next opening, if it was still waiting for its
  // release.
  if (RetirerFicheALiberer(FicheALiberer)) {
    delete FicheALiberer;
    FicheALiberer = nullptr;
  }
  const uint32_t passage = TablePassageInfirmerie().NumeroCourant();
  const TArticlePassageInfirmerie p = PassageInfirmerieCourant();
  std::string commentaire;
  if (p.NumeroCommentaire != 0) LireTexteLong(p.NumeroCommentaire, commentaire);
  auto* fiche = new TFicheSaisiePassageInfirmerie(&Application(), DebuterSaisiePassage(borneInf, borneSup),
                                                  DonnerAccompagnateursPassage(classe, groupe, p.NumeroAccompagnateur),
                                                  commentaire, titre, autorisation1 && autorisation2);
  const TModalResult resultat = fiche->ShowModal();
  // While the form was open the table's current record may have moved; saving and deleting both
  // act on the current record, so the visit is made current again first.
  LireArticleXi(TablePassageInfirmerie().Xi(), passage);
  int32_t reponse = 2;
  if (resultat == mrOk) {
    reponse = 1;
    // The form is closed but not destroyed, so its entry and controls can still be read.
    const std::string problemes = EnregistrerSaisiePassage(fiche->Saisie, fiche->AccompagnateurChoisi(), fiche->Commentaire());
    if (!problemes.empty()) AfficherMessage(true, problemes, "", kmInformation, bmOk);
  } else if (resultat == mrNo) {
    reponse = 7;
    SupprimerPassageInfirmerie();
  }
  FicheOuverte = nullptr;
  // Release is deferred instead of deleting at once, since messages posted to the form's controls
  // may still be pending.
  FicheALiberer = fiche;
  AjouterFicheALiberer(fiche, FicheALiberer);
  return reponse;
}

void EnregistrerFicheSaisiePassageInfirmerie() {
  EnregistrerDescriptionFiche("FicheSaisiePassageInfirmerie", DescriptionSaisiePassageInfirmerie,
                              GestionnairesSaisiePassageInfirmerie());
}

}  // namespace korvale
