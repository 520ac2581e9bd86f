/*
 * Puts the current student into a group, takes him out of it, or moves the entry or exit date of
 * one of his memberships. An opening routine works out a starting state from the school year and
 * facts read from the base, runs the modal window on a copy of it, then takes the chosen date from
 * the state handed back. The window edits nothing but that state; the membership is written by the
 * opening routine once the window has closed with mrOk. One global pointer holds the window, so
 * the previous one is dealt with before the next is made.
 */
#include "screens/people/EcnChangementGroupe.h"

#include <cmath>
#include <functional>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnChangementClasse.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheChangementGroupe* FicheChangementGroupe = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheChangementGroupe);

namespace {

// The names here tie three places together: the constructor looks the controls up by them, the
// handler table answers to the event names, and children name their parent. Stacked controls
// follow the order of their entries, so moving an entry moves its row. BtnAnnulerSortie starts
// hidden and has no ModalResult of its own; its handler sets it.
const TDescriptionFiche DescriptionChangementGroupe = {
    {"FicheChangementGroupe", "TForm", "", Bornes(0, 0, 406, 268), {"", "Changer un \xC3\xA9l\xC3\xA8ve de groupe"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"FormStyle", "fsStayOnTop"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "400"}, {"ClientHeight", "240"}},
     {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}}},
    {"PanelNomEleve", "TPanel", "", Aligner(alTop, 28), {}, TPoliceFiche(10, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 37), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAnnulerSortie", "TButton", "PanelBoutons", EmpilerLigne(6).Taille(0, 25).Centrer(),
     {"EcnChangementGroupeSupprimerDateSortie", "Supprimer la date de sortie du groupe"}, {}, clNone, 0,
     {{"Visible", "False"}}, {{"OnClick", "BtnAnnulerSortieClick"}}},
    {"BtnAnnulerFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone,
     0, {{"ModalResult", "mrCancel"}}},
    {"BtnCreerValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone,
     0, {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnCreerValiderClick"}}},
    // The group's row, the assignment lines, the date's row and the message, stacked.
    {"PanelChangementGroupe", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LigneGroupe", "TPanel", "PanelChangementGroupe", Empiler(6).Taille(TPlacement::Reste, 23), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelGroupe", "TLabel", "LigneGroupe", EtiquetteChangement(), {"EcnChangementGroupeGroupe", "Groupe"}},
    {"PanelGroupe", "TPanel", "LigneGroupe", ChampChangement(TPlacement::Reste), {}, TPoliceFiche(8, fsBold, "Arial"),
     clNone, 0, {{"BevelOuter", "bvLowered"}}},
    {"LabelDateDevoirNote", "TLabel", "PanelChangementGroupe", LigneTexteChangement(9)},
    {"LabelDateDernierDevoirGroupe", "TLabel", "PanelChangementGroupe", LigneTexteChangement(2)},
    {"LabelDateProchainDevoirGroupe", "TLabel", "PanelChangementGroupe", LigneTexteChangement(2)},
    {"LigneDateChangement", "TPanel", "PanelChangementGroupe", Empiler(6).Taille(TPlacement::Reste, 23), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelDateChangement", "TLabel", "LigneDateChangement", EtiquetteChangement(),
     {"EcnChangementGroupeDateChangement", "Date du changement"}},
    {"SaisieDateChangement", "TDateTimePicker", "LigneDateChangement", ChampChangement(120), {}, {}, clNone, 0,
     {}, {{"OnChange", "SaisieDateChangementChange"}}},
    {"LabelMessageAFaire", "TLabel", "PanelChangementGroupe", Empiler(7, 8).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
     {{"AutoSize", "False"}, {"WordWrap", "True"}}},
};

using FG = TFicheChangementGroupe;
// Built on the first call and shared by the registration and the constructor, so both resolve
// event names in the same way. An event named in the description needs its entry here.
const TGestionnairesFiche& GestionnairesChangementGroupe() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &FG::FormShow},
      {"FormClose", &FG::FormClose},
      {"BtnCreerValiderClick", &FG::BtnCreerValiderClick},
      {"BtnAnnulerSortieClick", &FG::BtnAnnulerSortieClick},
      {"SaisieDateChangementChange", &FG::SaisieDateChangementChange},
  };
  return gestionnaires;
}

// Answers 0 when the student table is not open; the opening routines take 0 as "no student" and
// stop before making a window.
uint32_t CgrEleveCourant() { return TableEleve().Xi() ? TableEleve().NumeroCourant() : 0; }

// A new window for `etat` (the previous one freed first); `montrer` False leaves it unshown.
// Answers whether the user validated (True when not shown); the window is queued for release.
bool CgrExecuter(uint32_t eleve, uint32_t groupe, const TAnneeChangement& annee, const TEtatChangementGroupe& etat,
                 bool montrer, TEtatChangementGroupe& resultat) {
  // The old window is deleted here just when it was still waiting in the release list; otherwise
  // the pointer is overwritten without a delete.
  if (RetirerFicheALiberer(FicheChangementGroupe)) delete FicheChangementGroupe;
  FicheChangementGroupe = new TFicheChangementGroupe(&Application());
  TFicheChangementGroupe* fiche = FicheChangementGroupe;
  // These fields must be filled after the constructor, whose FormCreate touches Etat, and before
  // ShowModal, whose FormShow reads the date bounds and texts from them.
  fiche->Eleve = eleve;
  fiche->Groupe = groupe;
  fiche->Annee = annee;
  fiche->Etat = etat;
  // With `montrer` false the test stops before ShowModal: the answer is true and the caller gets
  // back the date the rules had already put in `etat`.
  const bool valide = !montrer || fiche->ShowModal() == mrOk;
  // Copied before the window is queued, so callers work on their own state and not on a form
  // awaiting release. It is filled after a cancel too, but callers then leave it unused.
  resultat = fiche->Etat;
  AjouterFicheALiberer(fiche, FicheChangementGroupe);
  return valide;
}

// Adds [debut, fin] to the student's membership of the group, or takes it out.
void CgrAppliquer(uint32_t eleve, uint32_t groupe, const TModificationGroupe& m) {
  // A start after the end stands for no change. With 45200 and 45199 nothing is written; with
  // 45200 and 45200 that single day is still added or removed.
  if (m.Debut > m.Fin) return;
  if (m.Ajouter)
    AffecterEleveAGroupe(eleve, groupe, m.Debut, m.Fin);
  else
    RetirerEleveDeGroupe(eleve, groupe, m.Debut, m.Fin);
}

}  // namespace

void EnregistrerFicheChangementGroupe() {
  // The constructor passes the same description and handlers itself, so a change to either reaches
  // both uses.
  EnregistrerDescriptionFiche("FicheChangementGroupe", DescriptionChangementGroupe, GestionnairesChangementGroupe());
}

// Each fact is a function that queries the base when the rules call it, not a value read now. The
// identifiers and the year are captured by value, so the result stays usable after this routine
// returns.
TFaitsChangementGroupe FaitsChangementGroupe(uint32_t eleve, uint32_t groupe) {
  TFaitsChangementGroupe f;
  const TAnneeChangement annee = AnneeChangement();
  f.DernierDevoirEleve = [eleve, groupe](double d) { return DonnerDateDernierDevoirEleveDuGroupe(eleve, groupe, d); };
  f.ProchainDevoirEleve = [eleve, groupe](double d) { return DonnerDatePremierDevoirEleveDuGroupe(eleve, groupe, d); };
  f.DernierDevoirGroupe = [groupe](double d) { return DonnerDateDernierDevoirDeGroupe(groupe, d); };
  f.DebutClasse = [eleve](double d) { return DonnerDebutClasseALaDate(eleve, d); };
  f.FinClasse = [eleve](double d) { return DonnerFinClasseALaDate(eleve, d); };
  f.ClasseALaDate = [eleve](double d) { return DonnerClasseDeEleveALaDate(eleve, d); };
  f.DebutDerniereClasse = [eleve, annee] {
    // The existence of a class is tested first, so a student without a class in the year gives 0.0
    // instead of a date asked for a class that is not there.
    return DonnerDerniereClasseDeEleve(eleve, annee.Debut, annee.Fin()) != 0
               ? DonnerDebutDerniereClasseDeEleve(eleve, annee.Debut, annee.Fin())
               : 0.0;
  };
  // Looks from `d` to the end of the year, again with 0.0 when no class is found in that span.
  f.FinClasseApres = [eleve, annee](double d) {
    return DonnerDerniereClasseDeEleve(eleve, d, annee.Fin()) != 0 ? DonnerFinDerniereClasseDeEleve(eleve, d, annee.Fin())
                                                                   : 0.0;
  };
  // Class 0 means no class and gives an empty name without a lookup.
  f.NomClasse = [](uint32_t classe) { return classe == 0 ? std::string() : DonnerNomClasseDeReference(classe); };
  return f;
}

// ---------------------------------------------------------------- the window

TFicheChangementGroupe::TFicheChangementGroupe(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups below, which bind each member to the control of the
  // same name.
  ConstruireFiche(*this, DescriptionChangementGroupe, GestionnairesChangementGroupe());
  PanelNomEleve = &ControleFiche<TPanel>(*this, "PanelNomEleve");
  LabelGroupe = &ControleFiche<TLabel>(*this, "LabelGroupe");
  PanelGroupe = &ControleFiche<TPanel>(*this, "PanelGroupe");
  LabelDateDevoirNote = &ControleFiche<TLabel>(*this, "LabelDateDevoirNote");
  LabelDateDernierDevoirGroupe = &ControleFiche<TLabel>(*this, "LabelDateDernierDevoirGroupe");
  LabelDateProchainDevoirGroupe = &ControleFiche<TLabel>(*this, "LabelDateProchainDevoirGroupe");
  LabelDateChangement = &ControleFiche<TLabel>(*this, "LabelDateChangement");
  SaisieDateChangement = &ControleFiche<TDateTimePicker>(*this, "SaisieDateChangement");
  LabelMessageAFaire = &ControleFiche<TLabel>(*this, "LabelMessageAFaire");
  BtnAnnulerSortie = &ControleFiche<TButton>(*this, "BtnAnnulerSortie");
  BtnAnnulerFermer = &ControleFiche<TButton>(*this, "BtnAnnulerFermer");
  BtnCreerValider = &ControleFiche<TButton>(*this, "BtnCreerValider");
  // Called by hand because the description links just OnShow and OnClose.
  FormCreate();
}

// A neutral value until CgrExecuter replaces the whole state.
void TFicheChangementGroupe::FormCreate() { Etat.ModeSortie = 0; }

void TFicheChangementGroupe::FormShow(TComponent*) {
  // The minimum is dropped to 0 first so that the new maximum cannot fall below an earlier
  // minimum; the real minimum comes last. Both must be set before Actualiser, which reads MaxDate
  // back from the picker and then sets the date.
  SaisieDateChangement->SetMinDate(0);
  SaisieDateChangement->SetMaxDate(Etat.DateMax);
  SaisieDateChangement->SetMinDate(Etat.DateMin);
  Actualiser();
  // Focus starts on the cancelling button, not on the one that validates.
  if (BtnAnnulerFermer->CanFocus()) BtnAnnulerFermer->SetFocus();
}

void TFicheChangementGroupe::FormClose(TComponent*, TCloseAction&) {}

// Nothing to do here: the button's ModalResult closes the window with mrOk, and the opening
// routine then applies the date held in Etat.
void TFicheChangementGroupe::BtnCreerValiderClick() {}

void TFicheChangementGroupe::Actualiser() {
  // The positions are held for the whole method because the reads below go through these tables,
  // and the opening routines take the student table's current record as their student.
  TTableDomaine::TPosition positionEleves(TableEleve()), positionGroupes(TableGroupe()), positionClasses(TableClasse());
  std::string nom;
  // DonnerNomPrenomEleve takes no argument and works on the record just read, so the read must
  // come first. If the student is 0, absent or unreadable, the name stays empty.
  if (Eleve != 0 && TableEleve().Existe(Eleve) && LireArticleXi(TableEleve().Xi(), Eleve)) nom = DonnerNomPrenomEleve();
  const std::string nomGroupe = Groupe != 0 ? DonnerNomGroupeDeReference(Groupe) : std::string();
  const TLibellesChangementGroupe l = LibellesChangementGroupe(Annee, FaitsChangementGroupe(Eleve, Groupe), Etat,
                                                               nomGroupe, SaisieDateChangement->MaxDate());
  SetCaption(TexteBaseVersEcran(l.Titre));
  PanelNomEleve->SetCaption(TexteBaseVersEcran(nom));
  PanelGroupe->SetCaption(TexteBaseVersEcran(nomGroupe));
  LabelGroupe->SetCaption(TexteBaseVersEcran(l.Groupe));
  LabelDateDevoirNote->SetCaption(TexteBaseVersEcran(l.DevoirNote));
  LabelMessageAFaire->SetCaption(TexteBaseVersEcran(l.MessageAFaire));
  LabelDateDernierDevoirGroupe->SetCaption(TexteBaseVersEcran(l.DernierDevoirGroupe));
  // Kept blank in this window; its row still takes one line of height, so the date row below does
  // not move up.
  LabelDateProchainDevoirGroupe->SetCaption("");
  SaisieDateChangement->SetDate(Etat.DateChoisie);
  BtnAnnulerSortie->SetVisible(l.AnnulerSortieVisible);
  // The texts set, the stacks follow.
  ReplacerControles(*this);
}

void TFicheChangementGroupe::SaisieDateChangementChange() {
  // The picker's date may carry a time of day, while memberships are counted in whole days:
  // 45200.75 is kept as 45200.
  Etat.DateChoisie = std::trunc(SaisieDateChangement->Date());
}

void TFicheChangementGroupe::BtnAnnulerSortieClick() {
  // Removing the exit date amounts to moving it to the last day of the year. The date goes into
  // Etat before mrOk ends the modal loop, since CgrExecuter copies Etat right after. For an exit
  // on 45350 in a year ending on 45480, ChangerDateSortieGroupe then receives 45480 as if it had
  // been picked and validated.
  Etat.DateChoisie = Annee.Fin();
  SaisieDateChangement->SetDate(Etat.DateChoisie);
  Actualiser();
  ModalResult = mrOk;
}

// ---------------------------------------------------------------- opening routines

bool ChangerEleveDeGroupe(uint32_t Groupe, bool Ajouter) {
  const uint32_t eleve = CgrEleveCourant();
  if (eleve == 0 || Groupe == 0) return false;
  const TAnneeChangement annee = AnneeChangement();
  const TEtatChangementGroupe etat = EtatChangerEleveDeGroupe(annee, FaitsChangementGroupe(eleve, Groupe), Ajouter);
  // When the rules need no choice from the user, the window is made but not shown, and the date
  // already in `etat` is used as it stands.
  const bool montrer = etat.FenetreAMontrer(annee);
  TEtatChangementGroupe fin;
  if (!CgrExecuter(eleve, Groupe, annee, etat, montrer, fin)) return false;
  if (Ajouter) {
    // The membership runs from the chosen date to the end of the year, whether or not the window
    // was shown; an addition asks no further question.
    AffecterEleveAGroupe(eleve, Groupe, fin.DateChoisie, annee.Fin());
    return true;
  }
  // Validating the window counts as agreement to a removal. Without it, the user has not been
  // asked anything yet, so a confirmation is needed here.
  if (!montrer) {
    std::string nom;
    {
      // The inner block ends the hold on the table position before the message box opens.
      TTableDomaine::TPosition position(TableEleve());
      if (LireArticleXi(TableEleve().Xi(), eleve)) nom = DonnerNomPrenomEleve();
    }
    const std::string question =
        JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeVoulezVousEnlever", "Voulez-vous enlever"), nom,
                           TraduireCleOuDefaut("EcnChangementGroupeDuGroupe", "du groupe"),
                           DonnerNomGroupeDeReference(Groupe), TraduireCleOuDefaut("?", "?")});
    // Answered No: nothing is removed, and the caller learns it.
    if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return false;
  }
  // Only the days from the chosen date on are taken out. With 45300 chosen and a year ending on
  // 45480, the span removed is 45300 to 45480 and earlier days stay in the membership.
  RetirerEleveDeGroupe(eleve, Groupe, fin.DateChoisie, annee.Fin());
  return true;
}

bool AjouterEleveAuGroupe(uint32_t Groupe) { return ChangerEleveDeGroupe(Groupe, true); }
bool EnleverEleveDuGroupe(uint32_t Groupe) { return ChangerEleveDeGroupe(Groupe, false); }

bool ChangerDateEntreeGroupe(uint32_t Groupe, double Debut, double Fin) {
  const uint32_t eleve = CgrEleveCourant();
  // Membership is tested on the single day `Debut`, given as both bounds: a student who is not in
  // the group on that day gets no window and the answer is false.
  if (eleve == 0 || !EstEleveDansGroupe(eleve, Groupe, Debut, Debut)) return false;
  const TAnneeChangement annee = AnneeChangement();
  const TEtatChangementGroupe etat =
      EtatChangerDateEntreeGroupe(annee, FaitsChangementGroupe(eleve, Groupe), Debut, Fin);
  TEtatChangementGroupe fin;
  if (!CgrExecuter(eleve, Groupe, annee, etat, true, fin)) return false;
  // `Debut` is the old entry date and `fin.DateChoisie` the new one. The pair becomes one span to
  // add or remove, so the rest of the membership is not rewritten.
  CgrAppliquer(eleve, Groupe, ModificationDateEntreeGroupe(Debut, fin.DateChoisie));
  return true;
}

bool ChangerDateSortieGroupe(uint32_t Groupe, double Fin, double Debut) {
  const uint32_t eleve = CgrEleveCourant();
  // Same test as for the entry date, made on the last day of the membership.
  if (eleve == 0 || !EstEleveDansGroupe(eleve, Groupe, Fin, Fin)) return false;
  const TAnneeChangement annee = AnneeChangement();
  const TEtatChangementGroupe etat =
      EtatChangerDateSortieGroupe(annee, FaitsChangementGroupe(eleve, Groupe), Fin, Debut);
  // The refusal is settled before any window is made. The name comes from the current student
  // record, so nothing may move the table before this point. The last text is split after \xE9
  // because the following "e" is a hexadecimal digit and would be read as part of the escape.
  if (etat.Refuse) {
    AfficherMessage(true,
                    JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeLEleve", "L'\xE9l\xE8ve"),
                                       EleveCourant().Nom.Lire(),
                                       TraduireCleOuDefaut("EcnChangementGroupeLEleveChangePasDateSortie",
                                                           "ne peut pas changer de date de sortie du groupe"),
                                       TraduireCleOuDefaut("EcnChangementGroupeLEleveChangePasDateSortieCarNotes",
                                                           "car il a des notes au dernier jour de l'ann\xE9" "e scolaire.")}),
                    "", kmInformation, bmOk);
    return false;
  }
  TEtatChangementGroupe fin;
  if (!CgrExecuter(eleve, Groupe, annee, etat, true, fin)) return false;
  // `Fin`, the parameter, is the old exit date; `fin`, the local, is the state returned by the
  // window. They differ by case alone, and swapping the two dates would reverse the change. This
  // also serves BtnAnnulerSortie, whose chosen date is the end of the year.
  CgrAppliquer(eleve, Groupe, ModificationDateSortieGroupe(Fin, fin.DateChoisie));
  return true;
}

}  // namespace korvale
