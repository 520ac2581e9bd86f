/*
 * Explains why a student cannot receive a grade for an assignment, and lets the user correct
 * either the membership dates or the assignment's date. `AfficherMessageNoteImpossible` stores its
 * arguments in file variables before creating the window, whose constructor reads them to build
 * the message, the list and the date field. A date cell opens a change window through
 * `ChangerDate`, after which the list is read again; the assignment's date is written only by the
 * Validate button. Membership changes therefore do not wait for Validate, and Cancel does not take
 * them back.
 */
#include "screens/grades/EcnMessageNoteImpossible.h"

#include <algorithm>
#include <tuple>

#include "domain/grades/KorDevoir.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnChangementGroupe.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheMessageNoteImpossible* FicheMessageNoteImpossible = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheMessageNoteImpossible);

namespace {

// The opening's arguments.
uint32_t EleveNoteImpossible = 0, DevoirNoteImpossible = 0, ClasseNoteImpossible = 0, GroupeNoteImpossible = 0;

// Added to the first day it gives the last one, both included: 365 days, from 1 September to 31
// August when no 29 February falls between.
constexpr double JOURS_ANNEE_NOTE_IMPOSSIBLE = 364;

// The list starts with its title row alone, and `RemplirListe` adds the memberships. The message
// label has a fixed height of 52 and wraps its text; starting at 8 in a panel of 64, it leaves 4
// pixels below. Validate has both a handler and a modal result, so one click changes the date and
// closes the window.
const TDescriptionFiche DescriptionMessageNoteImpossible = {
    // As high as its visible panels, 8 pixels under them.
    {"FicheMessageNoteImpossible", "TForm", "", Bornes(0, 0, 360, 300).ReduireAuContenu(), {"", "Message note impossible"}, {},
     clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "344"}}},
    {"PanelTexte", "TPanel", "", Empiler().Taille(TPlacement::Reste, 64), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTexte", "TLabel", "PanelTexte", Empiler(8, 8).Taille(TPlacement::Reste, 52), {}, TPoliceFiche(8, fsBold), clNone, 0,
     {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"PanelEleve", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelChangementClasseGroupe", "TLabel", "PanelEleve", Empiler(4, 8).Taille(TPlacement::Reste, 16),
     {"", "Modifier les dates d'appartenance \xC3\xA0 la classe"}},
    // As large as its rows and columns, 10 pixels kept under it.
    {"ListeClassesGroupes", "TLumStringList", "PanelEleve", Empiler(2, 8).EcartApres(10), {}, TPoliceFiche(8, 0, "Arial"),
     clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssNone"},
      {"LumOptions", "AvecModification"}},
     {{"SurAccederAuPremier", "ListeClassesGroupesSurAcceder"}, {"SurAvancer", "ListeClassesGroupesSurAcceder"}}},
    {"PanelDateDevoir", "TPanel", "", Empiler().Taille(TPlacement::Reste, 34), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Label1", "TLabel", "PanelDateDevoir", EmpilerLigne(8, 9).Taille(180, 16), {"", "Modifier la date du devoir"}},
    {"SaisieDateDevoir", "TDateTimePicker", "PanelDateDevoir", EmpilerLigne(4, 5).Taille(100, 22)},
    // Made at its height, so that the bar's buttons stand in its middle.
    {"PanelBoutons", "TPanel", "", Empiler().Taille(TPlacement::Reste, 38).EcartApres(8), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Height", "38"}}},
    {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
    {"BtnCreerValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone,
     0, {{"ModalResult", "mrOk"}, {"Default", "True"}}, {{"OnClick", "BtnCreerValiderClick"}}},
};

// The keys must match the handler names in the description; `ListeClassesGroupesSurAcceder` is
// bound there to two list events, the first row and the following ones.
const TGestionnairesFiche& GestionnairesMessageNoteImpossible() {
  using F = TFicheMessageNoteImpossible;
  static const TGestionnairesFiche gestionnaires = {
      {"BtnCreerValiderClick", &F::BtnCreerValiderClick},
      {"ListeClassesGroupesSurAcceder", &F::ListeClassesGroupesSurAcceder},
  };
  return gestionnaires;
}

// The membership clamped to the school year [debut, debut + 364].
TAppartenanceNoteImpossible Bornee(uint32_t element, double debut, double fin, double debutAnnee) {
  // Keeps the real dates beside the clamped ones: the list shows the clamped dates, the change
  // windows receive the real ones. With a year starting on day 1000, a membership from 900 to 5000
  // is shown as 1000 to 1364 and still carries 900 and 5000.
  return {element, std::max(debut, debutAnnee), std::min(fin, debutAnnee + JOURS_ANNEE_NOTE_IMPOSSIBLE), debut, fin};
}

// The message: the student's first name and name, then why the grade is refused when he has a
// membership of the class (or group) at all.
std::string TexteMessageNoteImpossible(uint32_t eleve, uint32_t devoir, uint32_t classe, uint32_t groupe) {
  // The reads below move the current record of these tables; the saved positions put them back
  // however the function is left.
  TTableDomaine::TPosition positionEleve(TableEleve()), positionDevoir(TableDevoir()),
      positionClasse(TableClasse()), positionGroupe(TableGroupe());
  std::string texte;
  // `DonnerNomEleve` works on the current student, so the record is read first. An unknown student
  // leaves the name empty.
  if (TableEleve().Existe(eleve) && LireArticleXi(TableEleve().Xi(), eleve)) texte = DonnerNomEleve(3) + " ";
  double date = 0;
  if (TableDevoir().Existe(devoir) && LireArticleXi(TableDevoir().Xi(), devoir)) date = DevoirCourant().Date;
  const double debutAnnee = DonnerDebutAnneeScolaireClasses();
  const double finAnnee = debutAnnee + JOURS_ANNEE_NOTE_IMPOSSIBLE;
  // Assembles the sentence: name, reason, class or group, date, then the advice on a second line.
  // Each part is converted to screen text separately. The fallback texts are in one-byte
  // characters (\xE0 for à), unlike the UTF-8 ones of the window's description (\xC3\xA0).
  auto raison = [&](const char* cle, const char* defaut, const std::string& nom) {
    return TexteBaseVersEcran(texte) + TexteCleVersEcran(cle, defaut) +
           TexteBaseVersEcran(nom) +
           TexteCleVersEcran("EcnMessageNoteImpossibleALADate", " \xE0 la date du ") + DateCourteVersTexte(date) +
           "\r\n" +
           TexteCleVersEcran("EcnMessageNoteImpossibleVousDevrez",
                                  "Vous devez modifier ses dates d'appartenance ou la date du devoir.");
  };
  // A group other than 0 takes precedence and the class is then ignored. If the student has no
  // membership of it in the school year, only the name is returned.
  if (groupe != 0) {
    if (EstEleveDansGroupe(eleve, groupe, debutAnnee, finAnnee))
      return raison("EcnMessageNoteImpossibleNEtaitPasDansLeGroupe", "n'\xE9tait pas dans le groupe ",
                    DonnerNomGroupeDeReference(groupe));
  } else {
    bool membre = false;
    // Once true, `membre` stays true whatever records follow, so one membership of the class
    // during the year is enough.
    ParcourirClassesDeEleve(eleve, true, debutAnnee, finAnnee, [&] {
      membre = membre || RelationClasseEleveCourante().Classe == classe;
      return membre;
    });
    if (membre)
      return raison("EcnMessageNoteImpossibleNEtaitPasDansLaClasse", "n'\xE9tait pas dans la classe ",
                    DonnerNomClasseDeReference(classe));
  }
  return TexteBaseVersEcran(texte);
}

}  // namespace

// Lists the memberships that the user may correct. For a group, only those of that group are kept;
// for a class, the student's memberships of every class in the year, because the right date may
// belong to a neighbouring one.
std::vector<TAppartenanceNoteImpossible> AppartenancesNoteImpossible(uint32_t eleve, uint32_t groupe,
                                                                    double debutAnnee) {
  std::vector<TAppartenanceNoteImpossible> v;
  const double finAnnee = debutAnnee + JOURS_ANNEE_NOTE_IMPOSSIBLE;
  if (groupe != 0) {
    ParcourirGroupesDeEleve(eleve, true, debutAnnee, finAnnee, [&] {
      const TArticleRelationGroupeEleve& r = RelationGroupeEleveCourante();
      if (r.Groupe == groupe) v.push_back(Bornee(r.Groupe, r.Debut, r.Fin, debutAnnee));
      // False lets the walk go on: here all the memberships are wanted, not just the first.
      return false;
    });
  } else {
    ParcourirClassesDeEleve(eleve, true, debutAnnee, finAnnee, [&] {
      const TArticleRelationClasseEleve& r = RelationClasseEleveCourante();
      v.push_back(Bornee(r.Classe, r.Debut, r.Fin, debutAnnee));
      return false;
    });
  }
  // Latest end first, then latest start. The clamped dates are compared, so memberships running
  // past the year's end count as equal there: with both ending at 1364, the one starting at 1200
  // comes before the one starting at 1000.
  std::stable_sort(v.begin(), v.end(), [](const TAppartenanceNoteImpossible& a, const TAppartenanceNoteImpossible& b) {
    return std::tie(b.Fin, b.Debut) < std::tie(a.Fin, a.Debut);
  });
  return v;
}

// No exit date is shown for a membership that lasts until the end of the year: with a start of
// 1000, an end of 1364 gives an empty text and 1363 gives its date.
std::string TexteSortieAppartenance(double fin, double debutAnnee) {
  if (fin >= debutAnnee + JOURS_ANNEE_NOTE_IMPOSSIBLE) return {};
  return DateCourteVersTexte(fin);
}

void EnregistrerFicheMessageNoteImpossible() {
  EnregistrerDescriptionFiche("FicheMessageNoteImpossible", DescriptionMessageNoteImpossible,
                              GestionnairesMessageNoteImpossible());
}

// `FormCreate` is called last because it uses the controls looked up here.
TFicheMessageNoteImpossible::TFicheMessageNoteImpossible(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionMessageNoteImpossible, GestionnairesMessageNoteImpossible());
  PanelTexte = &ControleFiche<TPanel>(*this, "PanelTexte");
  LabelTexte = &ControleFiche<TLabel>(*this, "LabelTexte");
  PanelEleve = &ControleFiche<TPanel>(*this, "PanelEleve");
  LabelChangementClasseGroupe = &ControleFiche<TLabel>(*this, "LabelChangementClasseGroupe");
  ListeClassesGroupes = &ControleFiche<TLumStringList>(*this, "ListeClassesGroupes");
  PanelDateDevoir = &ControleFiche<TPanel>(*this, "PanelDateDevoir");
  SaisieDateDevoir = &ControleFiche<TDateTimePicker>(*this, "SaisieDateDevoir");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  BtnCreerValider = &ControleFiche<TButton>(*this, "BtnCreerValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  FormCreate();
}

// Fills the window from the opening's arguments. `debutAnnee_` comes first: the list, the exit
// column and the date field's limits all derive from it.
void TFicheMessageNoteImpossible::FormCreate() {
  debutAnnee_ = DonnerDebutAnneeScolaireClasses();
  TLumStringList& l = *ListeClassesGroupes;
  l.SupprimerColonnes();
  // The returned painter keeps the two pointers, not copies of the texts, so it must be given
  // string literals or other lasting texts.
  auto titre = [](const char* cle, const char* defaut) {
    return [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Font.Style = c.Font.Style | fsBold;
      c.Font.Color = clBlack;
      DessinerTexteCellule(c, r, 2, 2, TexteCleVersEcran(cle, defaut), DT_CENTER | DT_SINGLELINE);
    };
  };
  // Makes a cell painter from a function giving a membership's text. The painter ignores the row
  // it receives and uses `courante_`, which `ListeClassesGroupesSurAcceder` sets as the list moves
  // from row to row; the bound test covers an empty list.
  auto cellule = [this](auto texte) {
    return [this, texte](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      if (courante_ >= Appartenances.size()) return;
      DessinerTexteCellule(liste->Canvas(), r, 4, 2, texte(Appartenances[courante_]), DT_LEFT | DT_SINGLELINE);
    };
  };
  // Serves both date columns: `entree` is true for the entry date and false for the exit date. The
  // cell's position is not used, since `ChangerDate` works on the selected line.
  auto editeur = [this](bool entree) {
    return [this, entree](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      ChangerDate(entree);
    };
  };
  // The name column has no editor, so only the dates can be changed from the list.
  l.AjouterColonne("1", 120, titre("KorConstNom", "Nom"), nullptr,
                   cellule([this](const TAppartenanceNoteImpossible& a) {
                     return TexteBaseVersEcran(GroupeNoteImpossible != 0 ? DonnerNomGroupeDeReference(a.Element)
                                                                         : DonnerNomClasseDeReference(a.Element));
                   }),
                   nullptr, "");
  // The literal is cut after \xE9 because the next letter, "e", is also a hexadecimal digit and
  // would otherwise be read as part of the escape.
  l.AjouterColonne("2", 80, titre("EcnAffInfosEleveIdentEntree", "Entr\xE9" "e"), nullptr,
                   cellule([](const TAppartenanceNoteImpossible& a) { return DateCourteVersTexte(a.Debut); }),
                   editeur(true), "");
  l.AjouterColonne("3", 80, titre("EcnAffInfosEleveIdentSortie", "Sortie"), nullptr,
                   cellule([this](const TAppartenanceNoteImpossible& a) {
                     return TexteSortieAppartenance(a.Fin, debutAnnee_);
                   }),
                   editeur(false), "");
  l.DeplacerColonneParNom("1", 1);
  l.SetFixedCols(0);
  RemplirListe();
  LabelTexte->SetCaption(
      TexteMessageNoteImpossible(EleveNoteImpossible, DevoirNoteImpossible, ClasseNoteImpossible, GroupeNoteImpossible));
  LabelChangementClasseGroupe->SetCaption(
      GroupeNoteImpossible != 0
          ? TexteCleVersEcran("EcnMessageNoteImpossibleGroupe", "Modifier les dates d'appartenance au groupe")
          : TexteCleVersEcran("EcnMessageNoteImpossibleClasse", "Modifier les dates d'appartenance \xE0 la classe"));
  {
    // The block limits how long the position is held: the student table returns to its former
    // record as soon as the caption is made.
    TTableDomaine::TPosition position(TableEleve());
    std::string nom, prenom;
    if (TableEleve().Existe(EleveNoteImpossible) && LireArticleXi(TableEleve().Xi(), EleveNoteImpossible))
      nom = DonnerNomPrenomEleve();
    SetCaption(TexteCleVersEcran("EcnMessageNoteImpossibleTitre", "Note impossible pour ") +
               TexteBaseVersEcran(nom));
  }
  // The lower limit is dropped before the upper one is set, so that the new maximum cannot fall
  // below an earlier minimum. The date is assigned only after both limits are in place.
  SaisieDateDevoir->SetMinDate(0);
  SaisieDateDevoir->SetMaxDate(debutAnnee_ + JOURS_ANNEE_NOTE_IMPOSSIBLE);
  SaisieDateDevoir->SetMinDate(debutAnnee_);
  {
    TTableDomaine::TPosition position(TableDevoir());
    if (TableDevoir().Existe(DevoirNoteImpossible) && LireArticleXi(TableDevoir().Xi(), DevoirNoteImpossible))
      SaisieDateDevoir->SetDate(DevoirCourant().Date);
  }
  // Placed again at the end, once the texts and the number of rows that decide the window's height
  // are known.
  ReplacerControles(*this);
}

// Reads the memberships again and selects the first, which is the latest after the sort. The old
// selection is dropped before the row count changes. The controls are placed again because the
// list's height follows its rows: two memberships and one title row make three.
void TFicheMessageNoteImpossible::RemplirListe() {
  Appartenances = AppartenancesNoteImpossible(EleveNoteImpossible, GroupeNoteImpossible, debutAnnee_);
  TLumStringList& l = *ListeClassesGroupes;
  l.ViderSelection();
  l.SetRowCount(l.FixedRows() + static_cast<int32_t>(Appartenances.size()));
  if (!Appartenances.empty()) l.AjouterLigneSelectionnee(1);
  ReplacerControles(*this);
  l.InvaliderListe();
}

// Turns a list row into an index in `Appartenances` and makes it the one painted next. The title
// row and rows past the end return false and leave `courante_` alone. Without a sender, one title
// row is assumed.
bool TFicheMessageNoteImpossible::ListeClassesGroupesSurAcceder(TLumCustomAbstractList* Sender, TListCoord Cellule) {
  const int32_t position = Cellule.Y - (Sender ? Sender->FixedRows() : 1);
  if (position < 0 || static_cast<std::size_t>(position) >= Appartenances.size()) return false;
  courante_ = static_cast<std::size_t>(position);
  return true;
}

void TFicheMessageNoteImpossible::ChangerDate(bool entree) {
  const int32_t ligne = ListeClassesGroupes->DonnerLigneSelectionnee(1);
  if (ligne < 1 || static_cast<std::size_t>(ligne) > Appartenances.size()) return;
  // A copy, not a reference: `RemplirListe` replaces the vector, and `a.Element` is still needed
  // afterwards.
  const TAppartenanceNoteImpossible a = Appartenances[static_cast<std::size_t>(ligne - 1)];
  // The change windows work on the current student of the student table.
  TTableDomaine::TPosition position(TableEleve());
  if (!TableEleve().Existe(EleveNoteImpossible) || !LireArticleXi(TableEleve().Xi(), EleveNoteImpossible)) return;
  // The date to change is passed first and the opposite one second, hence the swapped order
  // between entry and exit. For a class the list is read again in any case; for a group, only when
  // a change is reported.
  if (GroupeNoteImpossible == 0) {
    if (entree) {
      ChangerDateEntreeClasse(a.Element, a.DebutReel, a.FinReel);
    } else {
      ChangerDateSortieClasse(a.Element, a.FinReel, a.DebutReel);
    }
    RemplirListe();
    return;
  }
  const bool change = entree ? ChangerDateEntreeGroupe(a.Element, a.DebutReel, a.FinReel)
                             : ChangerDateSortieGroupe(a.Element, a.FinReel, a.DebutReel);
  if (!change) return;
  RemplirListe();
  // The refill has selected the first row and may have changed the order, so the changed element
  // is searched again; the first matching row is selected.
  ListeClassesGroupes->ViderSelection();
  for (std::size_t i = 0; i < Appartenances.size(); ++i) {
    if (Appartenances[i].Element == a.Element) {
      ListeClassesGroupes->AjouterLigneSelectionnee(static_cast<int32_t>(i) + 1);
      break;
    }
  }
}

// Writes the new date only if one is given and it differs from the stored one. The assignment must
// be current both for that comparison and for `ModifierDateDevoir`. The tab is refreshed only when
// the change succeeded, and a missing assignment ends the click without any write.
void TFicheMessageNoteImpossible::BtnCreerValiderClick() {
  TTableDomaine::TPosition position(TableDevoir());
  if (!TableDevoir().Existe(DevoirNoteImpossible) || !LireArticleXi(TableDevoir().Xi(), DevoirNoteImpossible)) return;
  const double date = SaisieDateDevoir->Date();
  if (date != 0 && date != DevoirCourant().Date && ModifierDateDevoir(date)) ActualiserOngletCourant(false, 0);
}

int32_t AfficherMessageNoteImpossible(uint32_t eleve, uint32_t devoir, uint32_t classe, uint32_t groupe) {
  // The previous window is deleted only if it was still waiting in the release list; otherwise the
  // pointer is left alone.
  if (RetirerFicheALiberer(FicheMessageNoteImpossible)) delete FicheMessageNoteImpossible;
  // The base's positions are restored on both ways out, normal return and exception, since the
  // window and the change windows it opens move the current records.
  EmpilerPositionsBase();
  int32_t resultat = mrCancel;
  try {
    // These must be set before the window is created, because its constructor already reads them.
    EleveNoteImpossible = eleve;
    DevoirNoteImpossible = devoir;
    ClasseNoteImpossible = classe;
    GroupeNoteImpossible = groupe;
    FicheMessageNoteImpossible = new TFicheMessageNoteImpossible(&Application());
    TFicheMessageNoteImpossible* fiche = FicheMessageNoteImpossible;
    resultat = fiche->ShowModal();
    // The window is queued rather than deleted here; the next opening or the release list frees
    // it.
    AjouterFicheALiberer(fiche, FicheMessageNoteImpossible);
  } catch (...) {
    DepilerPositionsBase();
    throw;
  }
  DepilerPositionsBase();
  return resultat;
}

}  // namespace korvale
