#include "screens/EcransEnregistres.h"

#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/attendance/EcnAffListeDispense.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "screens/discipline/EcnAffListePunition.h"
#include "screens/discipline/EcnAffListeSanction.h"
#include "screens/general/EcnParametre.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffBulletin.h"
#include "screens/grades/EcnAffFicheBrevet.h"
#include "screens/grades/EcnAffNote.h"
#include "screens/grades/EcnAffProfilClasse.h"
#include "screens/grades/EcnAffResultatClasseGraphique.h"
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"
#include "screens/grades/EcnAffService.h"
#include "screens/grades/EcnImpressionBulletin.h"
#include "screens/grades/EcnListeServicesSelection.h"
#include "screens/grades/EcnVerificationBulletin.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorAffResultat.h"
#include "screens/orientation/EcnAffInfosEleveEntrep.h"
#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "screens/orientation/EcnAffSaisieCahier.h"
#include "screens/people/EcnAffEleve.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnAffInfosProfesseurIdentite.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

// The side-list kinds the screens follow.
constexpr uint8_t ListeProfesseurs = 2, ListeClasses = 3, ListeGroupes = 4, ListeEleves = 5;

// What the host itself places at the top of the display area (its row of mode buttons): a docked
// screen stacks past its lowest visible strip.
TControl* BandeauHote(TWinControl& zone) {
  TControl* bas = nullptr;
  for (int i = 0; i < zone.ControlCount(); ++i) {
    TControl* c = zone.Controls(i);
    if (c->Align() == alTop && c->Visible() && (!bas || c->Top() + c->Height() > bas->Top() + bas->Height())) bas = c;
  }
  return bas;
}

// A form's main panel stacked into the display area past `apres` (the host's strip when null):
// the rest of the area, or a strip `hauteur` pixels high. The form lays it out again whenever
// the area changes size (`Disposer`).
template <class F>
void Accrocher(F& fiche, const std::string& panneau, TWinControl* zone, TControl* apres = nullptr,
               int32_t hauteur = TPlacement::Reste) {
  TWinControl& p = ControleFiche<TWinControl>(fiche, panneau);
  p.Hide();
  DockerEmpile(fiche, p, *zone, Empiler().Taille(TPlacement::Reste, hauteur), apres ? apres : BandeauHote(*zone));
  // Shown first: a hidden control takes no place in its host's stack.
  p.Show();
  ReplacerControles(fiche);
}

// A docked form made anew: an instance still waiting for its release is freed first.
template <class F>
F& CreerAccrochee(F*& variable) {
  if (variable && RetirerFicheALiberer(variable)) {
    delete variable;
    variable = nullptr;
  }
  if (!variable) variable = new F(&Application());
  return *variable;
}

// Its panel taken home, filling its own form again.
template <class F>
void RentrerPanneau(F& fiche, const std::string& panneau) {
  TWinControl& p = ControleFiche<TWinControl>(fiche, panneau);
  p.Hide();
  DockerEmpile(fiche, p, fiche, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  p.Show();
  ReplacerControles(fiche);
}

// Its panel taken home and the form queued for the deferred release.
template <class F>
void RendreAccrochee(F*& variable, const std::string& panneau) {
  if (!variable) return;
  RentrerPanneau(*variable, panneau);
  AjouterFicheALiberer(variable, variable);
}

// The docked form laid out again over the display area's new size.
template <class F>
std::function<void()> DisposerAccrochee(F*& variable) {
  return [&variable] {
    if (variable) ReplacerControles(*variable);
  };
}
// A discipline list's form laid out again, its docked entry area sized to the new width.
template <class F>
std::function<void()> DisposerListeDiscipline(F*& variable) {
  return [&variable] {
    if (variable) variable->DisposerPanneauSaisie();
  };
}

std::vector<uint32_t> SelectionAnnexe(uint8_t genre) {
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

TFicheVerificationBulletin* FicheVerificationHote = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheVerificationHote);

// The grade entry: the services of the selected classes over the grid of the selected service
// (the first one listed when none is).
void ActualiserSaisieNotes() {
  if (TFicheListeServicesSelection* s = FicheListeServicesSelection) {
    s->ActualiserListeServicesSelection(true);
    TLumStringList& l = *s->ListeServicesSelection->Liste();
    if (l.DonnerNombreLignesSelectionnees() == 0 && l.RowCount() > l.FixedRows()) {
      l.AjouterLigneSelectionnee(1);
      s->PrendreSelectionServices();
    }
  }
  ActualiserAffichageNotes();
}

void EnregistrerRessources() {
  // The student file: the student layout over the students list, the class layout (its class
  // pages, the class profile among them) over the classes list.
  const auto afficherFiche = [](TWinControl* zone) {
    if (FicheAffichageInfosEleve && RetirerFicheALiberer(FicheAffichageInfosEleve)) {
      delete FicheAffichageInfosEleve;
      FicheAffichageInfosEleve = nullptr;
    }
    TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
    Accrocher(f, "PanelInfosEleve", zone);
    ActualiserFicheEleveSurSelection(true);
  };
  // The page screen goes with the file: left docked in the file waiting for its release, it would
  // still count as shown and another tab could not show it.
  const auto fermerFiche = [] {
    MasquerEcransPagesFicheEleve();
    FicheInfosEleveAffichee = false;
    RendreAccrochee(FicheAffichageInfosEleve, "PanelInfosEleve");
  };
  const auto actualiserFiche = [] { ActualiserFicheEleveSurSelection(true); };
  EnregistrerEcran({"FicheEleve", "Fiche \xC3\xA9l\xC3\xA8ve", 1, ListeEleves, false, afficherFiche, fermerFiche,
                    actualiserFiche, DisposerAccrochee(FicheAffichageInfosEleve)});
  EnregistrerEcran({"FicheClasse", "Fiche classe", 1, ListeClasses, false, afficherFiche, fermerFiche, actualiserFiche,
                    DisposerAccrochee(FicheAffichageInfosEleve)});
  const auto elevesDe = [](TWinControl* zone) {
    TFicheAffichageEleve* f = AfficherFicheAffichageEleve();
    f->Hide();
    Accrocher(*f, "PanelEleve", zone);
  };
  const auto fermerEleves = [] {
    if (FicheAffichageEleve) RentrerPanneau(*FicheAffichageEleve, "PanelEleve");
    MasquerFicheAffichageEleve();
  };
  EnregistrerEcran({"ElevesClasses", "\xC3\x89l\xC3\xA8ves des classes", 1, ListeClasses, false, elevesDe, fermerEleves,
                    ActualiserListeElevesClasse, DisposerAccrochee(FicheAffichageEleve)});
  EnregistrerEcran({"ElevesGroupes", "\xC3\x89l\xC3\xA8ves des groupes", 1, ListeGroupes, false, elevesDe, fermerEleves,
                    ActualiserListeElevesClasse, DisposerAccrochee(FicheAffichageEleve)});
  EnregistrerEcran({"Professeurs", "Professeurs", 1, ListeProfesseurs, false,
                    [](TWinControl* zone) {
                      AfficherCarteProfesseur(zone);
                      AfficherIdentiteProfesseur();
                    },
                    MasquerCarteProfesseur, AfficherIdentiteProfesseur});
  EnregistrerEcran({"ListesValeurs", "Listes de valeurs", 1, 0, false,
                    [](TWinControl* zone) { AfficherFicheParametre(zone, GenreParametreCourant); }, FermerFicheParametre,
                    [] {}});
}

void EnregistrerNotes() {
  EnregistrerEcran({"SaisieNotes", "Saisie des notes", 3, ListeClasses, true,
                    [](TWinControl* zone) {
                      TFicheListeServicesSelection& s = CreerAccrochee(FicheListeServicesSelection);
                      TFicheAffichageNote& n = CreerAccrochee(FicheAffichageNote);
                      // The services' strip under the host's, the grid under the strip.
                      Accrocher(s, "PanelServicesSelection", zone, nullptr, 150);
                      Accrocher(n, "PanelNote", zone, s.PanelServicesSelection);
                      s.ListeServicesAffichee = true;
                      ActualiserSaisieNotes();
                    },
                    [] {
                      if (FicheListeServicesSelection) FicheListeServicesSelection->ListeServicesAffichee = false;
                      RendreAccrochee(FicheListeServicesSelection, "PanelServicesSelection");
                      RendreAccrochee(FicheAffichageNote, "PanelNote");
                    },
                    ActualiserSaisieNotes,
                    [] {
                      DisposerAccrochee(FicheListeServicesSelection)();
                      DisposerAccrochee(FicheAffichageNote)();
                    }});
  EnregistrerEcran({"Services", "Services de notation", 3, ListeClasses, true, AfficherEcranServices,
                    FermerEcranServices, ActualiserListeServices});
}

void EnregistrerBulletins() {
  EnregistrerEcran({"VerificationBulletins", "V\xC3\xA9rification des bulletins", 4, ListeClasses, true,
                    [](TWinControl* zone) {
                      TFicheVerificationBulletin& f = CreerAccrochee(FicheVerificationHote);
                      Accrocher(f, "PanelVerificationBulletin", zone);
                      f.ActualiserChoix();
                    },
                    [] { RendreAccrochee(FicheVerificationHote, "PanelVerificationBulletin"); },
                    [] {
                      if (FicheVerificationHote) FicheVerificationHote->ActualiserChoix();
                    },
                    DisposerAccrochee(FicheVerificationHote)});
  EnregistrerEcran({"ImpressionBulletins", "Impression des bulletins", 4, ListeClasses, true,
                    [](TWinControl* zone) {
                      TFicheImpressionBulletin& f = CreerAccrochee(FicheImpressionBulletin);
                      Accrocher(f, "PanelImpressionBulletin", zone);
                      // Docked, the page shows as its own window's showing would make it.
                      f.FormShow(&f);
                    },
                    [] {
                      EtatImpressionBulletins().ImpressionAffichee = EtatImpressionBulletins().ImpressionActive = false;
                      RendreAccrochee(FicheImpressionBulletin, "PanelImpressionBulletin");
                    },
                    ActualiserImpressionBulletinSurSelection, DisposerAccrochee(FicheImpressionBulletin)});
  // The report card of the selected class (of the student picked in the students list when one
  // is), docked into the display area.
  EnregistrerEcran({"Bulletins", "Bulletins", 4, ListeClasses, true,
                    [](TWinControl* zone) { ActiverBulletin(zone, BandeauHote(*zone)); }, DesactiverBulletin,
                    ActualiserBulletin, DisposerBulletin});
  // The brevet record sheet of the student picked in the students list (a count and the class's
  // averages for several).
  EnregistrerEcran({"FicheBrevet", "Fiche brevet", 4, ListeEleves, false,
                    [](TWinControl* zone) { ActiverFicheBrevet(zone, BandeauHote(*zone)); }, DesactiverFicheBrevet,
                    ActualiserAffichageFicheBrevet, [] {
                      if (FicheAffichageFicheBrevet) ReplacerControles(*FicheAffichageFicheBrevet);
                    }});
}

void ActualiserResultatsClasses() {
  if (FicheAffichageResultatGroupeClasseMoyenne)
    FicheAffichageResultatGroupeClasseMoyenne->ActualiserResultats(GENRE_RESULTAT_CLASSES, SelectionAnnexe(ListeClasses),
                                                                   false);
}

void EnregistrerResultats() {
  // The class results' tab is the class-profile area: while it shows, the grid shows what belongs
  // to that area (the title choice, the coefficient-set message, the rounding boxes, the annual
  // detail and its deploy button, whose choice is kept for the run).
  static bool periodesDeployees = false;
  CrochetsResultats().ProfilClasseActif = [] { return OngletCourant == 5; };
  CrochetsResultats().PeriodesDeployees = [] { return periodesDeployees; };
  CrochetsResultats().DeployerPeriodes = [](bool deployees) { periodesDeployees = deployees; };
  // The class-profile area's display: 1 the results grid, 2 the charts, 0 another screen; the
  // charts and their simulation refresh only while they show.
  CrochetAffichageGraphesClasse().Installer("EcransEnregistres", [] {
    const TEcranEnregistre* e = OngletCourant == 5 ? EcranOnglet(5, OngletsAffichage[5].Valeur) : nullptr;
    if (e == nullptr) return uint8_t(0);
    return uint8_t(e->Nom == "GraphesResultats" ? 2 : e->Nom == "Resultats" ? 1 : 0);
  });
  EnregistrerEcran({"Resultats", "R\xC3\xA9sultats", 5, ListeClasses, true,
                    [](TWinControl* zone) {
                      TFicheAffichageResultatGroupeClasseMoyenne& f =
                          CreerAccrochee(FicheAffichageResultatGroupeClasseMoyenne);
                      Accrocher(f, "PanelAffichageResultatGroupeClasseMoyenne", zone);
                      ActualiserResultatsClasses();
                    },
                    [] {
                      RendreAccrochee(FicheAffichageResultatGroupeClasseMoyenne,
                                      "PanelAffichageResultatGroupeClasseMoyenne");
                    },
                    ActualiserResultatsClasses, DisposerAccrochee(FicheAffichageResultatGroupeClasseMoyenne)});
  EnregistrerEcran({"GraphesResultats", "Graphiques", 5, ListeClasses, true,
                    [](TWinControl* zone) {
                      TFicheAffichageResultatClasseGraphique& f = CreerAccrochee(FicheAffichageResultatClasseGraphique);
                      Accrocher(f, "PanelAffichageResultatClasseGraphique", zone);
                      f.ActualiserResultatClasseGraphique();
                    },
                    [] {
                      RendreAccrochee(FicheAffichageResultatClasseGraphique, "PanelAffichageResultatClasseGraphique");
                    },
                    [] {
                      if (FicheAffichageResultatClasseGraphique)
                        FicheAffichageResultatClasseGraphique->ActualiserResultatClasseGraphique();
                    },
                    DisposerAccrochee(FicheAffichageResultatClasseGraphique)});
  // The class profile of a level: the level chosen on the page, its classes in columns; the page
  // carries its own period selector and needs no side list.
  EnregistrerEcran({"ProfilClasses", "Profil des classes", 5, 0, false,
                    [](TWinControl* zone) { ActiverProfilClasse(zone, BandeauHote(*zone)); }, DesactiverProfilClasse,
                    [] { ActualiserProfilClasse(false); }, DisposerProfilClasse});
  // The orientation statistics of the classes or the teachers chosen in its own left panel.
  EnregistrerEcran({"StatistiquesOrientation", "Statistiques d'orientation", 5, ListeClasses, false,
                    [](TWinControl* zone) { AfficherStatOrientationClasse(zone, BandeauHote(*zone)); },
                    MasquerStatOrientationClasse, ActualiserStatOrientationClasse,
                    DisposerAccrochee(FicheAffichageStatOrientationClasse)});
}

// The attendance of the students picked in the students list: the week grid over the weeks
// chosen and the list of their absences, lateness, exclusions or infirmary visits.
void EnregistrerAbsences() {
  EnregistrerEcran({"GrilleAbsRetEleve", "Absences et retards de l'\xC3\xA9l\xC3\xA8ve", 6, ListeEleves, false,
                    [](TWinControl* zone) {
                      OuvrirGrilleAbsRetEleve(nullptr, SelectionAnnexe(ListeEleves));
                      Accrocher(*FicheGrilleAbsRetEleve, "PanelGrilleAbsRetEleve", zone);
                    },
                    FermerGrilleAbsRetEleve,
                    [] { AppelerCrochetEcran(CrochetsEcrans().ActualiserGrilleAbsRetEleveSurSelection); },
                    [] {
                      if (FicheGrilleAbsRetEleve) FicheGrilleAbsRetEleve->MettreEnPage();
                    }});
  // The recap of the one student picked: his absences, lateness, meal and boarding absences of
  // the absence period (the school year until a screen chooses another).
  EnregistrerEcran({"RecapAbsRet", "R\xC3\xA9" "capitulatif des absences", 6, ListeEleves, false,
                    [](TWinControl* zone) {
                      if (EtatAbsRet().PeriodeAbsencesDebut == 0 && EtatAbsRet().PeriodeAbsencesFin == 0)
                        AffecterPeriodeAbsences(ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire);
                      AfficherRecapAbsRet(nullptr);
                      Accrocher(*FicheAffichageRecapAbsRet, "PanelAffichageRecapAbsRet", zone);
                      RetaillerRecapAbsRet();
                    },
                    MasquerRecapAbsRet, ActualiserRecapAbsRet, RetaillerRecapAbsRet});
  // The dispensations of the students picked in the students list, with their hours.
  EnregistrerEcran({"ListeDispenses", "Dispenses", 6, ListeEleves, false,
                    [](TWinControl* zone) { AfficherListeDispenses(zone, BandeauHote(*zone)); }, MasquerListeDispenses,
                    ActualiserListeDispenses, AjusterTailleListeDispenses});
}

// The punishments of the students picked in the students list, with the entry panel beside them.
void EnregistrerDiscipline() {
  EnregistrerEcran({"PunitionsEleves", "Punitions", 7, ListeEleves, false,
                    [](TWinControl* zone) {
                      auto& f = CreerAccrochee(FicheAffSaisiePunition);
                      Accrocher(f, "PanelAffSaisiePunition", zone);
                      AfficherListePunitionsEleves();
                    },
                    [] {
                      MasquerListePunitionsEleves();
                      RendreAccrochee(FicheAffSaisiePunition, "PanelAffSaisiePunition");
                    },
                    RafraichirListesPunitions, DisposerListeDiscipline(FicheAffSaisiePunition)});
  // The punishments of the classes picked in the classes list, one line per session.
  EnregistrerEcran({"ListePunitions", "Liste des punitions", 7, ListeClasses, false,
                    [](TWinControl* zone) {
                      auto& f = CreerAccrochee(FicheAffListePunition);
                      Accrocher(f, "PanelAffSaisiePunition", zone);
                      AfficherListePunitionsClasses();
                    },
                    [] {
                      MasquerListePunitionsClasses();
                      RendreAccrochee(FicheAffListePunition, "PanelAffSaisiePunition");
                    },
                    ActualiserListePunitionsClasses, DisposerListeDiscipline(FicheAffListePunition)});
  // The programmed community work and detentions of the classes picked in the classes list, by
  // the dates of their sessions.
  EnregistrerEcran({"ListePunitionsProg", "Punitions programm\xC3\xA9" "es", 7, ListeClasses, false,
                    [](TWinControl* zone) {
                      auto& f = CreerAccrochee(FicheAffListePunitionProg);
                      Accrocher(f, "PanelAffSaisiePunition", zone);
                      AfficherListePunitionsProg();
                    },
                    [] {
                      LibererListePunitionsProg();
                      RendreAccrochee(FicheAffListePunitionProg, "PanelAffSaisiePunition");
                    },
                    ActualiserListePunitionsProg, DisposerListeDiscipline(FicheAffListePunitionProg)});
  // The sanctions of the students picked in the students list, with the entry panel beside them.
  EnregistrerEcran({"SanctionsEleves", "Sanctions", 7, ListeEleves, false,
                    [](TWinControl* zone) {
                      auto& f = CreerAccrochee(FicheAffSaisieSanction);
                      Accrocher(f, "PanelAffSaisieSanction", zone);
                      AfficherListeSanctionsEleves();
                    },
                    [] {
                      MasquerListeSanctionsEleves();
                      RendreAccrochee(FicheAffSaisieSanction, "PanelAffSaisieSanction");
                    },
                    RafraichirListesSanctions, DisposerListeDiscipline(FicheAffSaisieSanction)});
  // The sanctions of the classes picked in the classes list, by the sanction criteria.
  EnregistrerEcran({"ListeSanctions", "Liste des sanctions", 7, ListeClasses, false,
                    [](TWinControl* zone) {
                      auto& f = CreerAccrochee(FicheAffListeSanction);
                      Accrocher(f, "PanelAffSaisieSanction", zone);
                      AfficherListeSanctionsClasses();
                    },
                    [] {
                      MasquerListeSanctionsClasses();
                      RendreAccrochee(FicheAffListeSanction, "PanelAffSaisieSanction");
                    },
                    ActualiserListeSanctionsClasses, DisposerListeDiscipline(FicheAffListeSanction)});
}

// Tab 2: a teacher's week grid and the homework book of its selected course.
void EnregistrerCahierDeTextes() {
  EnregistrerEcran({"CahierDeTextes", "Cahier de textes", 2, ListeProfesseurs, false,
                    [](TWinControl* zone) {
                      auto& f = CreerAccrochee(FicheAffSaisieCahier);
                      Accrocher(f, "PanelFond", zone);
                      AfficherSaisieCahier();
                    },
                    [] {
                      MasquerSaisieCahier();
                      RendreAccrochee(FicheAffSaisieCahier, "PanelFond");
                    },
                    ActualiserSaisieCahier, [] {
                      if (FicheAffSaisieCahier) FicheAffSaisieCahier->DisposerSaisieCahier();
                    }});
}

// Tab 8: the internships of the student picked in the students list, one tab per internship,
// whose panel also creates them (the student file's "Entreprise" page only edits them).
void EnregistrerStages() {
  EnregistrerEcran({"Stages", "Stages", 8, ListeEleves, false,
                    [](TWinControl* zone) { AfficherInfosEleveEntreprise(zone, BandeauHote(*zone)); },
                    MasquerInfosEleveEntreprise, ActualiserInfosEleveEntreprise,
                    DisposerAccrochee(FicheAffichageInfosEleveEntrep)});
}

}  // namespace

void EnregistrerEcransHote() {
  if (!EcransEnregistres().empty()) return;
  EnregistrerRessources();
  EnregistrerCahierDeTextes();
  EnregistrerNotes();
  EnregistrerBulletins();
  EnregistrerResultats();
  EnregistrerAbsences();
  EnregistrerDiscipline();
  EnregistrerStages();
}

}  // namespace korvale
