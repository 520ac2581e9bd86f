// Does every registered form show its texts whole, its controls apart and inside their parents?
// Over korvale-server's demonstration school, at the large and at the smallest window size
// classes: each form built from its description on a plain form or, when its class lays it out or
// places its rows, opened through its class as the program opens it (once per case its class
// shows differently); then every screen of the main screen window shown in it as it opens, then
// with the first row of its side list clicked and each page of its page controls chosen by its
// tab, at the window's own 1024 x 720 and at the smallest size class; last, the descriptions the
// program built on the way that no unit registers. Faults whose mend belongs to a screen's own
// issue stand on the exception list. A program of its own: the server's units start once per
// process, and the screens this test opens leave the application's forms behind them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/bases/windows/FicheImportASCII.h"
#include "domain/reference/KorPeriode.h"
#include "foundation/system/Registre.h"
#include "exchange/bases/windows/FicheImportAutoLum.h"
#include "exchange/bases/windows/FichesEntreeImport.h"
#include "programs/EcransServeur.h"
#include "tests/programs/LangueDuProgramme.h"
#include "screens/orientation/EcnEtablissementAccueil.h"
#include "screens/orientation/EcnFamilleDOrientation.h"
#include "screens/attendance/EcnAffListeDispense.h"
#include "screens/general/EcnAssistantConstructionBase.h"
#include "screens/general/EcnAttributionPhoto.h"
#include "screens/general/EcnDomaine.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnParametre.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnParametreGrille.h"
#include "screens/general/EcnParametreAnneeScolaire.h"
#include "screens/general/EcnParametreDossier.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/EcnPreference.h"
#include "screens/general/EcnLstEdition.h"
#include "screens/general/EcnSecondeEdition.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/discipline/EcnExtractionDossier.h"
#include "screens/discipline/EcnAffInfosEleveDossier.h"
#include "screens/discipline/EcnAffRecapPunitionSanction.h"
#include "screens/discipline/EcnCreationElementDossier.h"
#include "screens/discipline/EcnMotifDossier.h"
#include "screens/orientation/EcnOptionsOrientation.h"
#include "screens/orientation/EcnSpecialiteOrientation.h"
#include "screens/discipline/NewEcnCreationDossier.h"
#include "screens/grades/EcnAffFicheBrevet.h"
#include "screens/grades/EcnAffProfilClasse.h"
#include "screens/grades/EcnAffResultatClasseGraphique.h"
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"
#include "screens/grades/EcnAffService.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/EcnInfosDevoirsFacultatifs.h"
#include "screens/grades/EcnListeServicesSelection.h"
#include "screens/grades/EcnVerificationBulletin.h"
#include "screens/grades/KorAffFicheService.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnAnciensEleves.h"
#include "screens/people/EcnEleve.h"
#include "tests/programs/ajustement/EcransDemonstrationDeTest.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/people/EcnNiveauxEtClasses.h"
#include "screens/people/EcnSelectionPhoto.h"
#include "screens/server/EcnAdmin.h"
#include "server/ApplicationRadirir.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/FicheSaisieDiverse.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// One way a form's class shows it: the case's name, the form made, filled and laid out, and how
// it goes (freed, unless the case says otherwise).
struct TCas {
  std::string Nom;
  std::function<TCustomForm*()> Ouvrir;
  std::function<void(TCustomForm*)> Fermer = [](TCustomForm* f) { delete f; };
};

template <class F>
TCas ParSaClasse(const std::string& nom = "") {
  return {nom, [] { return static_cast<TCustomForm*>(new F(&Application())); }};
}

// The attendance parameters page on one of its tabs (the reason tabs lay their list out there).
TCustomForm* OngletParametreGrille(int32_t onglet) {
  auto* f = new TFicheParametreGrille(&Application());
  f->ChoisirOnglet(onglet);
  return f;
}

// A message built from a template of its own, whose parts it gives back before both go.
TCas Message(const std::string& nom, uint8_t genre, uint8_t drapeaux, const std::string& texte) {
  auto modele = std::make_shared<TLumMessageJPEG*>(nullptr);
  return {nom,
          [=] {
            *modele = new TLumMessageJPEG(&Application());
            return static_cast<TCustomForm*>(CreerFicheMessage(texte, "", genre, drapeaux, nullptr, 0, *modele));
          },
          [=](TCustomForm* f) {
            TLumMessageJPEG* m = *modele;
            for (TWinControl* p : {static_cast<TWinControl*>(m->PanelPourLesImages), static_cast<TWinControl*>(m->PanelTitreTexteScrollbar),
                                   static_cast<TWinControl*>(m->PanelPourLesBoutons)})
              p->SetParent(m);
            delete f;
            delete m;
          }};
}

TCas Saisie(const std::string& nom, uint8_t genre, TValeurDiverse valeur, std::vector<std::string> textes = {}) {
  return {nom, [=] {
            auto* f = new TFicheDeSaisieDiverse(&Application());
            TListeString liste;
            for (const std::string& t : textes) AjouterDansListeString(liste, t);
            f->PreparerSaisie(genre, valeur, liste, genre == sdEnsemble ? 2 : -1);
            return static_cast<TCustomForm*>(f);
          }};
}

// The forms whose class lays them out, places the rows they show or shows one of several parts:
// each is opened through its class, once per case; every other form is built from its description.
// The second-level selection window prepared and sized for a kind, as its opener shows it.
TCustomForm* SecondeSelectionDe(uint8_t genre) {
  auto* f = new TFicheSecondeSelection(&Application());
  f->Preparer(genre, true);
  f->Dimensionner();
  return f;
}

std::map<std::string, std::vector<TCas>> OuverturesParClasse() {
  const std::string court = "La base est enregistree.";
  std::string long_;
  for (int i = 0; i < 40; ++i) long_ += "Une ligne d'un long message qui defile. ";
  return {
      {"FicheDomaine", {ParSaClasse<TFicheDomaine>()}},
      {"FicheImportASCII", {ParSaClasse<TFicheImportASCII>()}},
      {"FicheImportAutoLum",
       {{"", [] { return static_cast<TCustomForm*>(new TFicheImportAutoLum(&Application(), true)); }},
        {"other base", [] { return static_cast<TCustomForm*>(new TFicheImportAutoLum(&Application(), false)); }}}},
      {"FicheListeNiveauxEtClasses", {ParSaClasse<TFicheListeNiveauxEtClasses>()}},
      {"FicheListeSelection", {ParSaClasse<TFicheListeSelection>()}},
      {"FicheMessageConstruireBaseLum",
       {{"", [] { return static_cast<TCustomForm*>(new TFicheMessageConstruireBaseLum(&Application(), 1)); }},
        {"kind 2", [] { return static_cast<TCustomForm*>(new TFicheMessageConstruireBaseLum(&Application(), 2)); }}}},
      {"FicheParametreAnneeScolaire", {ParSaClasse<TFicheParametreAnneeScolaire>()}},
      {"FicheParametreDossier", {ParSaClasse<TFicheParametreDossier>()}},
      {"FicheFamilleOrientation", {ParSaClasse<TFicheFamilleOrientation>()}},
      {"FicheEtablissementAccueil", {ParSaClasse<TFicheEtablissementAccueil>()}},
      {"FicheMotifDossier", {ParSaClasse<TFicheMotifDossier>()}},
      {"FicheSpecialiteOrientation", {ParSaClasse<TFicheSpecialiteOrientation>()}},
      {"FicheExtractionDossier", {ParSaClasse<TFicheExtractionDossier>()}},
      {"FicheAbsRetEleve",
       {{"no student", [] {
          auto* f = new TFicheAbsRetEleve(&Application());
          f->Actualiser(0, 0, 0);
          return static_cast<TCustomForm*>(f);
        }}}},
      {"NewFicheCreationDossier",
       {{"creation", [] {
          auto* f = new TNewFicheCreationDossier(&Application());
          f->Preparer(0);
          return static_cast<TCustomForm*>(f);
        }},
        {"behaviour", [] {
          auto* f = new TNewFicheCreationDossier(&Application());
          f->Preparer(0);
          f->ComboCategorie->SetItemIndex(1);
          f->ComboObjetSelect(f->ComboCategorie);
          return static_cast<TCustomForm*>(f);
        }}}},
      {"FicheCreationElementDossier",
       {{"communication", [] {
          auto* f = new TFicheCreationElementDossier(&Application());
          f->Preparer(0);
          return static_cast<TCustomForm*>(f);
        }}}},
      {"FicheListeEdition",
       {{"establishments", [] {
          return static_cast<TCustomForm*>(
              CreerFicheListeEdition("Etablissements d'accueil", false, false, false, PreparerEtablissementsAccueil, 2));
        }},
        {"options", [] {
          return static_cast<TCustomForm*>(CreerFicheListeEdition("S\xE9lection des options de ", false, true, true,
                                                                  PreparerOptionsOrientation, GenreEditionOptions, true));
        }},
        {"sendings", [] {
          return static_cast<TCustomForm*>(
              CreerFicheListeEdition("Edition des envois", true, false, false, PreparerActionsDeSuivi, 3));
        }},
        {"zones", [] { return static_cast<TCustomForm*>(CreerFicheSecondeEditionDe(GenreSecondeZones)); }},
        {"countries", [] { return static_cast<TCustomForm*>(CreerFicheSecondeEditionDe(GenreSecondePays)); }}}},
      {"FicheSecondeSelection",
       {{"zones", [] { return SecondeSelectionDe(GenreSecondeZones); }},
        {"countries", [] { return SecondeSelectionDe(GenreSecondePays); }},
        {"staff", [] { return SecondeSelectionDe(GenreSecondeResponsables); }}}},
      {"FicheParametreGrille",
       {ParSaClasse<TFicheParametreGrille>(),
        {"motifs d'absence", [] { return OngletParametreGrille(1); }},
        {"motifs de retard", [] { return OngletParametreGrille(2); }},
        {"options", [] { return OngletParametreGrille(3); }}}},
      {"FicheGrilleAbsRetEleve", {ParSaClasse<TFicheGrilleAbsRetEleve>(), {"grille", [] {
                                     auto* f = new TFicheGrilleAbsRetEleve(&Application());
                                     f->Actualiser(true);
                                     return static_cast<TCustomForm*>(f);
                                   }}}},
      {"FicheAffichageRecapAbsRet", {ParSaClasse<TFicheAffichageRecapAbsRet>()}},
      {"FichePreference", {ParSaClasse<TFichePreference>()}},
      {"FicheAffichageAttributionPhoto",
       {{"", [] { return static_cast<TCustomForm*>(new TFicheAffichageAttributionPhoto(&Application(), 0, false)); }},
        {"teachers' export",
         [] { return static_cast<TCustomForm*>(new TFicheAffichageAttributionPhoto(&Application(), 1, true)); }}}},
      {"FicheSelectionPhoto", {{"", [] { return static_cast<TCustomForm*>(new TFicheSelectionPhoto(&Application(), 1)); }}}},
      {"FicheAdministrationUtilisateurs", {ParSaClasse<TFicheAdministrationUtilisateurs>()}},
      {"FicheAssistantConstructionBase",
       {ParSaClasse<TFicheAssistantConstructionBase>(), {"advice open", [] {
          auto* f = new TFicheAssistantConstructionBase(&Application());
          f->BtnConseilsConstructionClick(nullptr);
          return static_cast<TCustomForm*>(f);
        }}}},
      {"FicheInfosDevoirsFacultatifs", {ParSaClasse<TFicheInfosDevoirsFacultatifs>()}},
      // Docked screens whose panels follow their main panel's size through the class's handlers.
      {"FicheListeServicesSelection", {ParSaClasse<TFicheListeServicesSelection>()}},
      {"FicheVerificationBulletin", {ParSaClasse<TFicheVerificationBulletin>()}},
      {"FicheAffichageFicheBrevet",
       {ParSaClasse<TFicheAffichageFicheBrevet>(),
        {"sheet shown", [] {
           auto* f = new TFicheAffichageFicheBrevet(&Application());
           f->PanelFenetreFicheBrevet->Show();
           f->ActualiserFicheBrevet();
           return static_cast<TCustomForm*>(f);
         }}}},
      {"FicheAffichageInfosEleveDossier", {ParSaClasse<TFicheAffichageInfosEleveDossier>()}},
      {"FicheAffichageRecapPunitionSanction", {ParSaClasse<TFicheAffichageRecapPunitionSanction>()}},
      {"LumMessageJPEG",
       {Message("information", 0, 0, court), Message("confirmation", 1, 0xFF, court), Message("long text", 0, 0, long_)}},
      {"FicheDeSaisieDiverse",
       {Saisie("integer", sdEntier, int32_t(12)), Saisie("text", sdChaine, std::string("Texte")),
        Saisie("date", sdDate, TDateTime(45000)), Saisie("list", sdEntier, int32_t(1), {"Premier", "Second", "Troisi\xE8me"}),
        Saisie("set", sdEnsemble, TypeEnsembleOctets{}, {"Lundi", "Mardi", "Mercredi"})}},
  };
}

// The forms the main screen window docks (screens and side lists), each checked in it while the
// registry entry that shows it is open: their layout is the host's.
struct TAccrochee {
  std::string Ecran;
  std::function<TCustomForm*()> Fiche;
};
std::map<std::string, TAccrochee> FichesAccrochees() {
  return {
      {"FicheAffichageResultatClasseGraphique", {"GraphesResultats", [] { return (TCustomForm*)FicheAffichageResultatClasseGraphique; }}},
      {"FicheAffichageResultatGroupeClasseMoyenne", {"Resultats", [] { return (TCustomForm*)FicheAffichageResultatGroupeClasseMoyenne; }}},
      {"FicheServices", {"Services", [] { return (TCustomForm*)FicheServices; }}},
      {"FicheParametresService", {"SaisieNotes", [] { return (TCustomForm*)FicheParametresService; }}},
      {"FicheAffichageInfosEleve", {"FicheEleve", [] { return (TCustomForm*)FicheAffichageInfosEleve; }}},
      {"FicheParametre", {"ListesValeurs", [] { return (TCustomForm*)FicheParametre; }}},
      {"FicheListeClasses", {"SaisieNotes", [] { return (TCustomForm*)FicheListeClasses; }}},
      {"FicheListeEleves", {"FicheEleve", [] { return (TCustomForm*)FicheListeEleves; }}},
      {"FicheListeGroupes", {"ElevesGroupes", [] { return (TCustomForm*)FicheListeGroupes; }}},
      {"FicheListeProfesseurs", {"Professeurs", [] { return (TCustomForm*)FicheListeProfesseurs; }}},
      {"FicheProfilClasse", {"ProfilClasses", [] { return (TCustomForm*)FicheProfilClasse; }}},
      {"FicheAffichageListeDispense", {"ListeDispenses", [] { return (TCustomForm*)FicheAffichageListeDispense; }}},
  };
}

// The side-area lists a screen docks into the main screen window in place of its side list (the
// former students of the grade history, the student selection of the report-card screens):
// each is checked in that window, over the registry entry named, while it is docked.
struct TListeDeZone {
  std::string Ecran;
  std::function<void(TWinControl* zone)> Afficher;
  std::function<void()> Masquer;
};
std::map<std::string, TListeDeZone> ListesDeZone() {
  return {
      {"FicheListeAnciensEleves", {"FicheEleve", AfficherListeAnciensEleves, MasquerListeAnciensEleves}},
      {"FicheListeElevesSelection", {"ImpressionBulletins", AfficherListeElevesSelection, MasquerListeElevesSelection}},
  };
}

// Builds a registered description on a plain form, lays it out and answers its faults.
std::vector<std::string> FautesDescription(const TFicheEnregistree& enregistree) {
  std::unique_ptr<TForm> fiche(new TForm(nullptr));
  try {
    ConstruireFiche(*fiche, *enregistree.Description, *enregistree.Gestionnaires);
    ReplacerControles(*fiche);
    return ControlerAjustementFiche(*fiche);
  } catch (const std::exception& e) {
    return {std::string("not built and painted on a plain form: ") + e.what()};
  }
}

// Opens a form through its class, shows it and answers its faults.
std::vector<std::string> FautesParClasse(TSessionHeadless& s, const TCas& cas) {
  TCustomForm* fiche = nullptr;
  std::vector<std::string> fautes;
  try {
    fiche = cas.Ouvrir();
    fiche->Show();
    s.processMessages();
    fautes = ControlerAjustementFiche(*fiche);
  } catch (const std::exception& e) {
    fautes = {std::string("not opened through its class: ") + e.what()};
  }
  if (fiche) cas.Fermer(fiche);
  s.processMessages();
  LibererFichesALiberer();
  return fautes;
}

// Faults that the screens' own work mends, each with its issue: a fault whose line ("form or
// screen: fault") holds the text is let off. An entry that no fault matches any more fails the
// test: the change that mends its fault takes it away.
struct TExceptionAjustement {
  std::vector<const char*> Textes;   // each in the fault's line; the first entry that matches counts
  int32_t Issue;
  const char* Faute;
};
const std::vector<TExceptionAjustement>& ExceptionsAjustement() {
  constexpr const char* petite = "(smallest window)";
  static const std::vector<TExceptionAjustement> exceptions = {
      // Orientation, internships, health and parameters (the windows' own faults among them).
      {{"screen FicheClasse [OngletInfosEleve: Fiche Orientation]"}, 268,
       "the class file's orientation page: its side list scrolls for nothing; in the smallest window its step combo, "
       "lists and message are cut"},
      {{"screen FicheEleve [OngletInfosEleve: Santé]", petite}, 268,
       "the health page cuts its allergies and its acts' label in the smallest window"},
      {{"screen CahierDeTextes", petite}, 268, "the homework book cuts its titles and buttons in the smallest window"},
      {{"screen StatistiquesOrientation", petite}, 268, "the orientation statistics cut their titles and button in the smallest window"},
      // School life and discipline.
      {{"screen GrilleAbsRetEleve", petite}, 266, "the attendance grid cuts its hour labels in the smallest window"},
      // Class council, grades and the student file.
      {{"screen FicheClasse [OngletInfosEleve: Profil]"}, 267, "the class profile cuts its list's titles and bounds"},
      {{"screen FicheEleve", petite}, 267, "the student file cuts its titles and nationality in the smallest window"},
      {{"screen FicheClasse", petite}, 267, "the class file cuts its titles in the smallest window"},
      {{"screen GraphesResultats", petite}, 267,
       "the results charts' columns run past the display's edge, where the chart scrolls, in the smallest window"},
      {{"FicheAffichageResultatGroupeClasseMoyenne", petite}, 267,
       "the results' rounding check boxes stand out of their group in the smallest window"},
      {{"screen SaisieNotes", petite}, 267, "the grade entry's service sheet cuts its period coefficients in the smallest window"},
      {{"screen Services", petite}, 267, "the services screen's panels and buttons overflow in the smallest window"},
      {{"screen VerificationBulletins", petite}, 267, "the report-card check cuts its teachers' combo in the smallest window"},
      {{"screen ProfilClasses", petite}, 267, "the class profiles cut their subjects' label in the smallest window"},
      {{"screen FicheClasse [OngletInfosEleve: Bulletin]", "PanelListeLaterale"}, 267,
       "the class file's report-card page cuts a long option name in its docked list"},
  };
  return exceptions;
}

// The faults found, by form or screen.
class TBilan {
 public:
  void Ajouter(const std::string& cle, const std::string& taille, const std::vector<std::string>& fautes) {
    std::vector<std::string>& v = fautes_[cle];
    for (const std::string& f : fautes) v.push_back(taille + f);
  }
  void Conclure(const std::vector<TExceptionAjustement>& exceptions) const {
    std::vector<size_t> excusees(exceptions.size(), 0);
    for (const auto& [cle, fautes] : fautes_)
      for (const std::string& f : fautes) {
        const std::string ligne = cle + ": " + f;
        auto couvre = [&ligne](const TExceptionAjustement& x) {
          for (const char* t : x.Textes)
            if (ligne.find(t) == std::string::npos) return false;
          return true;
        };
        size_t e = 0;
        while (e < exceptions.size() && !couvre(exceptions[e])) ++e;
        if (e < exceptions.size()) ++excusees[e];
        else ADD_FAILURE() << ligne;
      }
    for (size_t e = 0; e < exceptions.size(); ++e) {
      if (excusees[e] == 0)
        ADD_FAILURE() << "the exception for issue #" << exceptions[e].Issue << " (" << exceptions[e].Faute
                      << ") matches no fault any more: take it off the list";
      else
        std::cout << "let off for issue #" << exceptions[e].Issue << ", " << exceptions[e].Faute << ": " << excusees[e]
                  << " fault(s)\n";
    }
  }

 private:
  std::map<std::string, std::vector<std::string>> fautes_;
};

// Picks the year in the period selector the screen docks, as a user does (none docked: nothing).
void ChoisirAnnee(TSessionHeadless& s) {
  if (!PanneauPeriodeAffiche || !FicheAffichagePeriode) return;
  TFicheAffichagePeriode& f = *FicheAffichagePeriode;
  for (int32_t item = 0; item < f.CBPeriode->Items().Count(); ++item) {
    TEtatSelectionPeriode essai = SelectionPeriodeEcrans();
    ChoisirItemPeriode(f.Contexte(), item, false, essai);
    if (essai.Genre != 1) continue;
    f.CBPeriode->SetItemIndex(item);
    f.CBPeriodeChange(f.CBPeriode);
    s.processMessages();
    return;
  }
}

// The large window's size classes, or the smallest window's.
void ClassesTaille(bool petite) {
  ReinitialiserTaillesFenetre();
  if (!petite) {
    ClasseLargeurFenetre = ClasseHauteurFenetre = 6;
    IndiceClasseLargeur = 5;
  }
}

// The main screen window's sizes the screens are checked at: its own, as it opens, and a client
// area of the smallest width and height classes, as a user who shrinks the window has it.
struct TTailleEcrans {
  std::string Nom;
  int32_t LargeurClient = 0, HauteurClient = 0;   // 0: the window's own bounds
};
const std::vector<TTailleEcrans>& TaillesEcrans() {
  static const std::vector<TTailleEcrans> tailles = {
      {""}, {"(smallest window) ", SeuilsLargeurFenetre[1] - 10, SeuilsHauteurFenetre[1] + 32 - 10}};
  return tailles;
}

// The window at one of its sizes, its size classes following as on a user's resize.
void TaillerFenetre(TSessionHeadless& s, TFicheMenus& fenetre, const TTailleEcrans& t) {
  if (t.LargeurClient == 0) {
    fenetre.SetBounds(0, 0, 1024, 720);
  } else {
    IHoteEcrans* hote = HoteEcrans();
    fenetre.SetClientSize(t.LargeurClient,
                          t.HauteurClient + (hote && hote->BarreOutilsVisible() ? hote->HauteurBarreOutils() : 0));
  }
  s.processMessages();
  AdapterTaillesALaFenetre(false);
  s.processMessages();
}

// The page controls shown in the window, outer ones first.
void PagesMontrees(const TWinControl& parent, std::vector<TPageControl*>& pages) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(parent.Controls(i));
    if (!w || !ControleMontre(*w)) continue;
    if (auto* p = dynamic_cast<TPageControl*>(w); p && p->PageCount() > 1) pages.push_back(p);
    PagesMontrees(*w, pages);
  }
}

// Each other page of each page control the screen shows, chosen by its tab as a user does (the
// page's handlers dock what it shows), checked in the window; then its first page again.
void ControlerPagesEcran(TSessionHeadless& s, TFicheMenus& fenetre, const std::string& cle, const std::string& periode,
                         TBilan& bilan, size_t& formes) {
  for (size_t n = 0;; ++n) {
    std::vector<TPageControl*> pages;
    PagesMontrees(fenetre, pages);
    if (n >= pages.size()) return;
    TPageControl* controle = pages[n];
    TTabSheet* avant = controle->ActivePage();
    for (int k = 0; k < controle->PageCount(); ++k) {
      TTabSheet* page = controle->Pages(k);
      if (page == avant || !page->TabVisible()) continue;
      if (!controle->SelectPage(page)) continue;
      s.processMessages();
      ++formes;
      bilan.Ajouter(cle + " [" + controle->Name() + ": " + page->Caption() + "]", periode,
                    ControlerAjustementFiche(fenetre, false));
    }
    if (avant && controle->ActivePage() != avant) controle->SelectPage(avant);
    s.processMessages();
  }
}

TEST(AjustementEcrans, EveryRegisteredFormAndScreenShowsItsTextsWholeAndItsControlsApart) {
  // The texts measured are those the program shows its users.
  ASSERT_TRUE(essai::ChargerLangueDuProgramme());
  SurEcransDemonstration("ajustement-ecrans", [&](TSessionHeadless& s) {
    const auto ouvertures = OuverturesParClasse();
    const auto accrochees = FichesAccrochees();
    const auto deZone = ListesDeZone();
    ASSERT_GT(DescriptionsFiches().size(), 80u);
    for (const auto& [nom, _] : ouvertures) EXPECT_GT(DescriptionsFiches().count(nom), 0u) << nom << " is not registered";
    for (const auto& [nom, a] : accrochees) {
      EXPECT_GT(DescriptionsFiches().count(nom), 0u) << nom << " is not registered";
      EXPECT_NE(EcranEnregistre(a.Ecran), nullptr) << a.Ecran;
    }
    for (const auto& [nom, z] : deZone) {
      EXPECT_GT(DescriptionsFiches().count(nom), 0u) << nom << " is not registered";
      EXPECT_NE(EcranEnregistre(z.Ecran), nullptr) << z.Ecran;
    }
    size_t formes = 0;
    TBilan bilan;
    for (const bool petite : {false, true}) {
      const std::string taille = petite ? "(smallest window) " : "";
      for (const auto& [nom, enregistree] : DescriptionsFiches()) {
        ClassesTaille(petite);
        if (accrochees.count(nom) || deZone.count(nom)) continue;
        const auto o = ouvertures.find(nom);
        if (o == ouvertures.end()) {
          ++formes;
          bilan.Ajouter(nom, taille, FautesDescription(enregistree));
          continue;
        }
        for (const TCas& cas : o->second) {
          ++formes;
          bilan.Ajouter(nom, taille + (cas.Nom.empty() ? "" : "[" + cas.Nom + "] "), FautesParClasse(s, cas));
        }
      }
    }
    ReinitialiserTaillesFenetre();
    // Every screen of the main screen window, in it, its side list's first row clicked; the service
    // sheet shown where its screens dock it. Once in the period the base opens on, once in the
    // year, where the screens show the year's titles and, one class chosen, its period coefficients;
    // at the window's own size and at the smallest size class.
    const std::string feuille = LireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES);
    EcrireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES, "1");
    auto* fenetre = new TFicheMenus(&Application());
    fenetre->Show();
    s.processMessages();
    const TSelectionPeriodeSauvee periodeSauvee;
    // Every screen as the program opens it before the user picks a row of any side list (its
    // titles asking for a choice), at the window's own size.
    for (const TEcranEnregistre& e : EcransEnregistres()) {
      ++formes;
      ActiverOnglet(e.Onglet, ModeEcran(e), true);
      s.processMessages();
      bilan.Ajouter("screen " + e.Nom + " [no row chosen]", "", ControlerAjustementFiche(*fenetre));
    }
    for (const TTailleEcrans& t : TaillesEcrans())
    for (const bool annee : {false, true}) {
      TaillerFenetre(s, *fenetre, t);
      const std::string periode = t.Nom + (annee ? "(year) " : "");
      for (const TEcranEnregistre& e : EcransEnregistres()) {
        ++formes;
        ActiverOnglet(e.Onglet, ModeEcran(e), true);
        s.processMessages();
        if (annee) ChoisirAnnee(s);
        if (GenreListeAnnexe != 0 && ListesAnnexes[GenreListeAnnexe].Liste) {
          TLumStringList& l = *ListesAnnexes[GenreListeAnnexe].Liste->Liste();
          if (l.RowCount() > l.FixedRows()) {
            s.advance(600);
            const TRect r = l.DonnerRectCellule(1, l.FixedRows());
            s.click(&l, {r.Left + 5, (r.Top + r.Bottom) / 2});
            s.processMessages();
          }
        }
        bilan.Ajouter("screen " + e.Nom, periode, ControlerAjustementFiche(*fenetre));
        ControlerPagesEcran(s, *fenetre, "screen " + e.Nom, periode, bilan, formes);
        // The year's service sheet of the class chosen shows its period coefficients, on screen.
        if (annee && e.Nom == "SaisieNotes") {
          EXPECT_TRUE(FicheParametresService && ControleMontre(*FicheParametresService->PanelPeriodeClasse)) << periode;
        }
        for (const auto& [nom, a] : accrochees) {
          if (a.Ecran != e.Nom) continue;
          TCustomForm* fiche = a.Fiche();
          if (!fiche) {
            bilan.Ajouter(nom, periode, {"not made by screen " + e.Nom});
            continue;
          }
          ++formes;
          bilan.Ajouter(nom + " in screen " + e.Nom, periode, ControlerAjustementFiche(*fiche));
        }
        for (const auto& [nom, z] : deZone) {
          if (z.Ecran != e.Nom) continue;
          ++formes;
          MasquerListeAnnexe();
          z.Afficher(HoteEcrans()->ZoneListeAnnexe());
          s.processMessages();
          bilan.Ajouter(nom + " in screen " + e.Nom, periode, ControlerAjustementFiche(*fenetre));
          z.Masquer();
          ActiverOnglet(e.Onglet, ModeEcran(e), true);
          s.processMessages();
        }
      }
    }
    EcrireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES, feuille);
    delete fenetre;
    s.processMessages();
    LibererFichesALiberer();
    // The descriptions the program built on the way that no unit registers: no test builds them.
    for (const bool petite : {false, true}) {
      ClassesTaille(petite);
      for (const auto& [nom, fautes] : ControlerDescriptionsNonEnregistrees()) {
        ++formes;
        bilan.Ajouter(nom, petite ? "(smallest window) " : "", fautes);
      }
    }
    ReinitialiserTaillesFenetre();
    std::cout << formes << " forms and screens checked\n";
    bilan.Conclure(ExceptionsAjustement());
  });
}

}  // namespace
}  // namespace korvale
