#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Combos.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheGrilleAbsRetEleve* FicheGrilleAbsRetEleve = nullptr;

namespace {

bool GrilleAbsRetAffichee = false;  // between the opening and the closing of the page

constexpr const char* UNITE_GRILLE_ABS_RET = "EcnAffGrilleAbsRetEleve";
const TColor kGrisSansObjet = TColor(14803425);

TLigneFiche GaMode(const char* nom, const char* cle, const char* texte, int32_t tag) {
  return {nom, "TRadioButton", "PanelModesAbsRet", Repartir(110, 17), {cle, texte}, {}, clNone, tag, {},
          {{"OnClick", "RBModeClick"}}};
}

const TDescriptionFiche DescriptionGrilleAbsRetEleve = {
    {"FicheGrilleAbsRetEleve", "TForm", "", Bornes(0, 0, 820, 580),
     {"EcnAffGrilleAbsRetEleveTitreFenetre", "Absences et retards de l'\xC3\xA9l\xC3\xA8ve"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"ClientWidth", "812"}, {"ClientHeight", "550"}}},
    {"PanelGrilleAbsRetEleve", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelTitreAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Aligner(alTop, 30), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelTitreAbsRet", "TLabel", "PanelTitreAbsRet", EmpilerLigne(8, 8).Taille(380, 16), {},
     TPoliceFiche(8, fsBold, "Arial")},
    {"ComboMotifsAbsRet", "TComboBox", "PanelTitreAbsRet", EmpilerLigne(8, 4).Taille(200, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}, {"DropDownCount", "20"}}, {{"OnChange", "ComboMotifsChange"}}},
    {"BtnFermerAbsence", "TButton", "PanelTitreAbsRet", EmpilerLigne(8, 3).Taille(150, 23),
     {"EcnAffGrilleAbsRetEleveFermerAbsence", "Fermer l'absence"}, {}, clNone, 0, {},
     {{"OnClick", "BtnFermerAbsenceClick"}}},
    {"PanelModesAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Aligner(alTop, 24), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "3"}}},
    GaMode("RBModeAbsences", "EcnAffGrilleAbsRetEleveModeAbsences", "Absences", 0),
    GaMode("RBModeRetards", "EcnAffGrilleAbsRetEleveModeRetards", "Retards", 1),
    GaMode("RBModeExclusions", "EcnAffGrilleAbsRetEleveModeExclusions", "Exclusions", 2),
    GaMode("RBModeInfirmerie", "EcnAffGrilleAbsRetEleveModeInfirmerie", "Infirmerie", 3),
    {"PanelListeAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Aligner(alBottom, 170), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "3"}}},
    {"ListeAbsRet", "TLumSortedStringList", "PanelListeAbsRet", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
     clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
     {{"SurAccederAuPremier", "ListeAbsRetSurAccederAuPremier"},
      {"SurAvancer", "ListeAbsRetSurAvancer"},
      {"SurSauverPointeurs", "ListeAbsRetSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeAbsRetSurRestaurerPointeurs"}}},
    // The week grid is made over this panel once the form is built.
    {"PanelGrilleSemaine", "TPanel", "PanelGrilleAbsRetEleve", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
};

using FGA = TFicheGrilleAbsRetEleve;
const TGestionnairesFiche& GestionnairesGrilleAbsRetEleve() {
  static const TGestionnairesFiche gestionnaires = {
      {"RBModeClick", &FGA::RBModeClick},
      {"ComboMotifsChange", &FGA::ComboMotifsChange},
      {"BtnFermerAbsenceClick", &FGA::BtnFermerAbsenceClick},
      {"ListeAbsRetSurAccederAuPremier", &FGA::ListeAbsRetSurAccederAuPremier},
      {"ListeAbsRetSurAvancer", &FGA::ListeAbsRetSurAvancer},
      {"ListeAbsRetSurSauverPointeurs", &FGA::ListeAbsRetSurSauverPointeurs},
      {"ListeAbsRetSurRestaurerPointeurs", &FGA::ListeAbsRetSurRestaurerPointeurs},
  };
  return gestionnaires;
}

std::string GaTexte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
void GaDessiner(TLumStringList* l, TRect& r, const std::string& texte, uint32_t alignement = DT_LEFT) {
  DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), alignement | DT_SINGLELINE);
}
bool GaAbsence() { return LigneAbsRetCourante().Genre == glaAbsence; }
// A cell of an absence's column: painted by `texte` on an absence row, grey and empty elsewhere.
TPeintreColonne GaPeintreAbsence(std::function<std::string()> texte, uint32_t alignement) {
  return [texte, alignement](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
    if (!GaAbsence()) {
      if (!(etat & gdSelected)) {
        l->Canvas().Brush.Color = kGrisSansObjet;
        l->Canvas().FillRect(r);
      }
      return;
    }
    GaDessiner(l, r, texte(), alignement);
  };
}
TPeintreColonne GaPeintreTexte(std::function<std::string()> texte, uint32_t alignement = DT_LEFT) {
  return [texte, alignement](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    GaDessiner(l, r, texte(), alignement);
  };
}
std::string GaOuiNon(uint8_t v) {
  return v ? GaTexte("EcnAffGrilleAbsenceEleveOui", "Oui") : GaTexte("EcnAffGrilleAbsenceEleveNon", "Non");
}

// The reason of the row: a square of its colour, then its label.
void GaDessinerMotif(TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
  const TLigneAbsRet& ligne = LigneAbsRetCourante();
  if (ligne.Genre == glaAbsenceRepas) {
    if (!(etat & gdSelected)) {
      l->Canvas().Brush.Color = kGrisSansObjet;
      l->Canvas().FillRect(r);
    }
    return;
  }
  const bool retard = ligne.Genre == glaRetard;
  uint32_t couleur = 0xFFFFFF;
  std::string libelle;
  if (ligne.Motif != 0) {
    if (retard) {
      const auto m = CopieArticle<TArticleMotifRetard>(TableMotifRetard(), ligne.Motif);
      couleur = m.Couleur, libelle = m.Libelle.Lire();
    } else {
      const auto m = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), ligne.Motif);
      couleur = m.Couleur, libelle = m.Libelle.Lire();
    }
  }
  const int32_t cote = r.Bottom - r.Top - 4;
  TCanvas& c = l->Canvas();
  const TColor fond = c.Brush.Color;
  c.Brush.Color = TColor(couleur);
  c.FillRect({r.Left + 2, r.Top + 2, r.Left + 2 + cote, r.Top + 2 + cote});
  c.Brush.Color = fond;
  TRect texte = r;
  texte.Left += cote + 4;
  GaDessiner(l, texte, libelle);
}

std::vector<uint32_t> GaElevesSelection() {
  std::vector<uint32_t> v;
  const TListeNumeros& n = ListesAnnexes[5].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

}  // namespace

TFicheGrilleAbsRetEleve::TFicheGrilleAbsRetEleve(TComponent* AOwner) : TForm(AOwner) {
  creation_ = true;
  ConstruireFiche(*this, DescriptionGrilleAbsRetEleve, GestionnairesGrilleAbsRetEleve());
  PanelGrilleAbsRetEleve = &ControleFiche<TPanel>(*this, "PanelGrilleAbsRetEleve");
  PanelGrilleSemaine = &ControleFiche<TPanel>(*this, "PanelGrilleSemaine");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitreAbsRet");
  ComboMotifs = &ControleFiche<TComboBox>(*this, "ComboMotifsAbsRet");
  BtnFermerAbsence = &ControleFiche<TButton>(*this, "BtnFermerAbsence");
  const char* modes[4] = {"RBModeAbsences", "RBModeRetards", "RBModeExclusions", "RBModeInfirmerie"};
  for (int32_t i = 0; i < 4; ++i) RBMode[i] = &ControleFiche<TRadioButton>(*this, modes[i]);
  ListeAbsRet = &ControleFiche<TLumSortedStringList>(*this, "ListeAbsRet");
  RBMode[0]->SetChecked(true);
  ReplacerControles(*this);
  creation_ = false;
}

TFicheGrilleAbsRetEleve::~TFicheGrilleAbsRetEleve() {
  ListeAbsRet->Liste()->SupprimerColonnes();
  LibererGrilleAbsences(Grille);
}

void TFicheGrilleAbsRetEleve::DefinirEleves(const std::vector<uint32_t>& eleves) {
  Eleves = eleves;
  std::sort(Eleves.begin(), Eleves.end());
  Eleves.erase(std::unique(Eleves.begin(), Eleves.end()), Eleves.end());
}

void TFicheGrilleAbsRetEleve::ChoisirMode(uint8_t mode) {
  Mode = std::min<uint8_t>(mode, 3);
  creation_ = true;
  RBMode[Mode]->SetChecked(true);
  creation_ = false;
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::Actualiser(bool recharger) {
  const TypeDomaineHebdomadaire& semaines = EtatAbsRet().SemainesAffichees;
  const int32_t semaine = std::max(1, TMethodesDomaine::DonnerPremiereSemaine(semaines));
  DefinirElevesGrilleAbsences(Eleves);
  RemplirExclusionsSemaine(semaine);
  RemplirCacheGrilleAbsences();
  DeclarerColonnes();
  RemplirLignesElevesListe(Mode, Eleves);
  const uint32_t eleve = Eleves.size() == 1 ? Eleves[0] : 0;
  if (Grille == nullptr || recharger) {
    const int32_t colonnes = std::max(1, int32_t(ParametresBase().GrilleHoraire.NombreJoursOuvres));
    CreerGrilleAbsences(Grille, this, PanelGrilleSemaine, colonnes, semaine, eleve);
    Grille->SurGrilleMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int32_t x, int32_t y,
                                        TCoordonneeGrille c) { GrilleMouseDown(s, b, sh, x, y, c); };
    Grille->SurGrilleMouseUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int32_t x, int32_t y,
                                      TCoordonneeGrille c) { GrilleMouseUp(s, b, sh, x, y, c); };
    // Each place first takes the students' absence colour from the presence source, then the
    // grid's own marks (hatching, midday line) over it.
    Grille->OnDrawCell = [this, dessiner = Grille->OnDrawCell](TComponent* s, int32_t col, int32_t row, const TRect& r) {
      auto* surface = dynamic_cast<TGrille*>(s);
      if (surface && DonneesGrilleZoom().Presence) {
        const int32_t place = row + (col + Grille->PremierJour() - 1) * ParametresBase().GrilleHoraire.PlacesParJour;
        surface->Canvas().Brush.Style = bsSolid;
        surface->Canvas().Brush.Color = DonneesGrilleZoom().Presence->DonnerCouleurPlaceEleve(place);
        surface->Canvas().FillRect(r);
      }
      if (dessiner) dessiner(s, col, row, r);
    };
  }
  Grille->SetVisibleRow(DonnerLignesVisiblesGrilleAbsRet(ParametresBase().GrilleHoraire.PlacesParJour, false));
  PositionnerGrilleAbsences(*Grille, semaine);
  ActualiserGrilleAbsences(*Grille, semaines);
  DefinirEleveGrilleAbsences(*Grille, eleve);
  RemplirComboMotifs();
  AfficherTitre();
  AfficherCompteurs();
  Grille->Invalidate();
}

void TFicheGrilleAbsRetEleve::DeclarerColonnes() {
  TLumStringList& l = *ListeAbsRet->Liste();
  l.ViderSelection();
  l.SupprimerColonnes();
  l.SetLumOptions(TLumOptions(AvecMultiSelec));
  l.SetFixedRows(1);
  const auto titre = [](const char* cle, const char* defaut) { return PeintreTitreListeSelection(cle, defaut); };
  const auto colonne = [&l](const char* nom, int32_t largeur, TPeintreColonne t, TPeintreColonne p, const char* cle,
                            const char* defaut) {
    l.AjouterColonne(nom, largeur, std::move(t), nullptr, std::move(p), nullptr, TraduireCleOuDefaut(cle, defaut));
  };
  if (Eleves.size() > 1)
    colonne("1", 140, titre("EcnAffGrilleAbsenceEleveNom", "\xC9l\xE8ve"), GaPeintreTexte([] {
              TTableDomaine::TPosition p(TableEleve());
              return PositionnerXi(TableEleve().Xi(), 1, LigneAbsRetCourante().PositionEleve) ? DonnerNomEleve(4)
                                                                                               : std::string();
            }),
            "EcnAffGrilleAbsenceEleveNom", "\xC9l\xE8ve");
  const auto date = [] {
    switch (LigneAbsRetCourante().Genre) {
      case glaAbsence: return DonnerTextePeriodeAbsence(true);
      case glaAbsenceRepas: return DonnerTexteLigneAbsenceRepas(true);
      case glaAbsenceInternat: return DonnerTexteLigneAbsenceInternat(true);
      default: return DonnerTexteDateLigne() + " " + DonnerTexteHeureLigne();
    }
  };
  colonne("2", 220, titre("EcnAffGrilleAbsenceEleveDate", "Date"), GaPeintreTexte(date), "EcnAffGrilleAbsenceEleveDate",
          "Date");
  colonne("3", 170, titre("EcnAffGrilleAbsenceEleveMotif", "Motif"), GaDessinerMotif, "EcnAffGrilleAbsenceEleveMotif",
          "Motif");
  if (Mode != 0) return;
  colonne("4", 50, titre("EcnAffGrilleAbsenceEleveHeuresCours", "H. cours"),
          GaPeintreAbsence(DonnerTexteHeuresCours, DT_RIGHT), "EcnAffGrilleAbsenceEleveHeuresCours", "H. cours");
  colonne("5", 30, titre("EcnAffGrilleAbsRetEleveOuv", "Ouv."), GaPeintreAbsence([] {
            return LigneAbsRetCourante().PlaceFin == PLACE_LIGNE_OUVERTE ? GaTexte("EcnAffGrilleAbsRetEleveO", "O")
                                                                        : std::string();
          }, DT_CENTER),
          "EcnAffGrilleAbsRetEleveOuv", "Ouv.");
  colonne("7", 40, titre("EcnAffGrilleAbsenceEleveDemiJourBrut", "Brut"),
          GaPeintreAbsence(DonnerTexteDemiJourneesBrutes, DT_RIGHT), "EcnAffGrilleAbsenceEleveDemiJourBrut", "Brut");
  colonne("8", 40, titre("EcnAffGrilleAbsenceEleveDemiJourCal", "Calc."),
          GaPeintreAbsence(DonnerTexteDemiJourneesCalculees, DT_RIGHT), "EcnAffGrilleAbsenceEleveDemiJourCal", "Calc.");
  colonne("9", 40, titre("EcnAffGrilleAbsenceEleveJourBul", "Bull."),
          GaPeintreAbsence(DonnerTexteDemiJourneesBulletin, DT_RIGHT), "EcnAffGrilleAbsenceEleveJourBul", "Bull.");
  colonne("10", 30, titre("EcnAffGrilleAbsenceEleveRecevable", "Rec."),
          GaPeintreAbsence([] { return GaOuiNon(LigneAbsRetCourante().Recevable); }, DT_CENTER),
          "EcnAffGrilleAbsenceEleveRecevable", "Rec.");
  colonne("11", 30, titre("EcnAffGrilleAbsenceEleveHorsEtablissement", "HE"),
          GaPeintreAbsence([] { return GaOuiNon(LigneAbsRetCourante().HorsEtablissement); }, DT_CENTER),
          "EcnAffGrilleAbsenceEleveHorsEtablissement", "HE");
  colonne("12", 40, titre("EcnAffGrilleAbsenceEleveSante", "Sant\xE9"),
          GaPeintreAbsence([] { return GaOuiNon(LigneAbsRetCourante().Sante); }, DT_CENTER),
          "EcnAffGrilleAbsenceEleveSante", "Sant\xE9");
  colonne("6", 30, titre("EcnAffGrilleAbsRetEleveRA", "R.A."),
          GaPeintreTexte([] { return std::string(LigneAbsRetCourante().Reglee ? "X" : ""); }, DT_CENTER),
          "EcnAffGrilleAbsRetEleveRA", "R.A.");
}

void TFicheGrilleAbsRetEleve::RemplirComboMotifs() {
  creation_ = true;
  ComboMotifs->Items().Clear();
  ComboMotifs->Items().Add("");
  TTableDomaine& t = Mode == 1 ? TableMotifRetard() : TableMotifAbsence();
  const uint32_t defaut = Mode == 1 ? EtatAbsRet().MotifRetardCourant : EtatAbsRet().MotifAbsenceCourant;
  int32_t choisi = 0;
  if (t.Xi() && Mode <= 1)
    for (uint32_t numero : t.Numeros(2)) {
      const std::string libelle = Mode == 1 ? DonnerLibelleMotifRetard(numero) : DonnerLibelleMotifAbsence(numero);
      ComboMotifs->Items().Add(TexteBaseVersEcran(libelle));
      if (numero == defaut) choisi = ComboMotifs->Items().Count() - 1;
    }
  ComboMotifs->SetItemIndex(choisi);
  ComboMotifs->SetVisible(Mode <= 1);
  creation_ = false;
}

void TFicheGrilleAbsRetEleve::ComboMotifsChange(TComponent*) {
  if (creation_ || Mode > 1) return;
  TTableDomaine& t = Mode == 1 ? TableMotifRetard() : TableMotifAbsence();
  const int32_t item = ComboMotifs->ItemIndex();
  uint32_t motif = 0;
  if (item > 0 && t.Xi()) {
    const std::vector<uint32_t> numeros = t.Numeros(2);
    if (size_t(item) <= numeros.size()) motif = numeros[size_t(item) - 1];
  }
  (Mode == 1 ? EtatAbsRet().MotifRetardCourant : EtatAbsRet().MotifAbsenceCourant) = motif;
}

void TFicheGrilleAbsRetEleve::AfficherTitre() {
  static const char* const cles[4][2] = {{"EcnAffGrilleAbsRetEleveAbsencesDe", "Absences de"},
                                         {"EcnAffGrilleAbsRetEleveRetardsDe", "Retards de"},
                                         {"EcnAffGrilleAbsRetEleveExclusionDe", "Exclusions de"},
                                         {"EcnAffGrilleAbsRetEleveInfirmerieDe", "Passages \xE0 l'infirmerie de"}};
  std::string titre;
  if (Eleves.empty()) {
    titre = "  " + GaTexte("EcnAffGrilleAbsRetEleveSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  } else if (Eleves.size() == 1) {
    std::string nom;
    TableEleve().SurReference(Eleves[0], [&] { return nom = DonnerNomEleve(3), true; });
    titre = "  " + GaTexte(cles[Mode][0], cles[Mode][1]) + " " + nom;
  } else {
    titre = "  " + GaTexte(cles[Mode][0], cles[Mode][1]) + " " + std::to_string(Eleves.size()) + " " +
            GaTexte("EcnAffGrilleAbsRetEleveEleves", "\xE9l\xE8ves");
  }
  LabelTitre->SetCaption(TexteBaseVersEcran(titre));
}

void TFicheGrilleAbsRetEleve::AfficherCompteurs() {
  const int32_t lignes = LignesAbsRet ? CompterLignesDansPeriode() : 0;
  ListeAbsRet->Liste()->DefinirNombreLignes(lignes, 1, 0);
  ListeAbsRet->Liste()->InvaliderListe();
  // The close-absence button.
  TEtatFermetureAbsence e;
  e.NombreEleves = int32_t(Eleves.size());
  e.Mode = Mode;
  e.Aujourdhui = std::floor(MaintenantCalendrier());
  e.DebutSemaine1 = DebutPremiereSemaine();
  e.FinAnnee = ParametresBase().FinAnneeScolaire;
  e.PlacesParSemaine = ParametresBase().GrilleHoraire.PlacesParSemaine;
  e.PlaceMaintenant = DonnerPlaceDeDateHeure(MaintenantCalendrier());
  e.Semaines = EtatAbsRet().SemainesAffichees;
  e.AbsencesOuvertesAutorisees = ParametresBase().AutoriserAbsenceOuverte != 0;
  e.ModeProfesseur = EstModeProfesseur();
  e.DroitSaisieAbsences = AvecDroitSaisieAbsencesAdministration();
  e.ProfesseurPeutFermer = false;  // the teachers' profiles hold no closing right yet
  if (Eleves.size() == 1 && TableAbsence().Xi())
    TableEleve().SurReference(Eleves[0], [&] {
      const uint32_t derniere = DonnerDerniereAbsenceEleve();
      if (derniere == 0) return true;
      const TArticleAbsence a = CopieArticle<TArticleAbsence>(TableAbsence(), derniere);
      e.AvecDerniereAbsence = true;
      e.PlaceDebut = a.PlaceDebut;
      e.PlaceFin = a.PlaceFin == PLACE_LIGNE_OUVERTE ? -1 : int64_t(a.PlaceFin);
      return true;
    });
  BtnFermerAbsence->SetEnabled(EstFermetureAbsencePossible(e));
}

bool TFicheGrilleAbsRetEleve::SaisieAutorisee(int32_t placeSemaine) const {
  if (Mode != 0 || Eleves.empty() || EtatAbsRet().SemainesAffichees.EstVide()) return false;
  if (!EstModeProfesseur()) return AvecDroitSaisieAbsencesAdministration();
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(EtatAbsRet().SemainesAffichees);
  return EstSaisieAutoriseeProfesseur(DonnerDateDePlace(DonnerPlaceAnnuelle(placeSemaine, semaine)));
}

void TFicheGrilleAbsRetEleve::GrilleMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t,
                                              TCoordonneeGrille Cellule) {
  enfoncee_ = false;
  if (Button != mbLeft || Cellule.X < 0 || Cellule.Y < 0) return;
  placeEnfoncee_ = Cellule.X * ParametresBase().GrilleHoraire.PlacesParJour + Cellule.Y;
  enfoncee_ = SaisieAutorisee(placeEnfoncee_);
}

void TFicheGrilleAbsRetEleve::GrilleMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t,
                                            TCoordonneeGrille Cellule) {
  if (!enfoncee_ || Button != mbLeft) return;
  enfoncee_ = false;
  if (Cellule.X < 0 || Cellule.Y < 0) return;
  const int32_t place = Cellule.X * ParametresBase().GrilleHoraire.PlacesParJour + Cellule.Y;
  // A drag from a half-day not worked writes nothing.
  if (EstDemiJourneeNonOuvree(placeEnfoncee_)) return;
  const int32_t debut = std::min(placeEnfoncee_, place), fin = std::max(placeEnfoncee_, place);
  // A teacher's entry was checked on the first displayed week's date: it writes that week alone.
  const TypeDomaineHebdomadaire affichees = EtatAbsRet().SemainesAffichees;
  const TypeDomaineHebdomadaire ecrites = SemainesEcritesGrille(
      affichees, EstModeProfesseur(), TMethodesDomaine::DonnerPremiereSemaine(affichees));
  if (!(ecrites == affichees)) {
    EtatAbsRet().SemainesAffichees = ecrites;
    RemplirCacheGrilleAbsences();
  }
  SaisirAbsencesGrille(debut, fin, debut == fin);
  EtatAbsRet().SemainesAffichees = affichees;
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::BtnFermerAbsenceClick(TComponent*) {
  if (Eleves.size() != 1 || !BtnFermerAbsence->Enabled()) return;
  TableEleve().SurReference(Eleves[0], [] {
    if (const uint32_t derniere = DonnerDerniereAbsenceEleve()) {
      TTableDomaine::TPosition p(TableAbsence());
      TModificationBase modification;
      if (LireArticleXi(TableAbsence().Xi(), derniere))
        FermerAbsenceOuverteA(uint32_t(std::max(0, DonnerPlaceDeDateHeure(MaintenantCalendrier()))));
    }
    return true;
  });
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::RBModeClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  if (creation_ || bouton == nullptr || !bouton->Checked()) return;
  Mode = uint8_t(std::clamp(int32_t(bouton->Tag), 0, 3));
  Actualiser(false);
}

bool TFicheGrilleAbsRetEleve::ListeAbsRetSurAccederAuPremier(TComponent*, TListCoord Cellule) {
  rang_ = Cellule.Y - ListeAbsRet->Liste()->FixedRows() + 1;
  return LignesAbsRet && rang_ >= 1 && PositionnerXi(LignesAbsRet, 1, uint32_t(rang_));
}
bool TFicheGrilleAbsRetEleve::ListeAbsRetSurAvancer(TComponent*, TListCoord) {
  ++rang_;
  return LignesAbsRet && PositionnerXi(LignesAbsRet, 1, uint32_t(rang_));
}
void TFicheGrilleAbsRetEleve::ListeAbsRetSurSauverPointeurs(TComponent*) { rangs_.push_back(rang_); }
void TFicheGrilleAbsRetEleve::ListeAbsRetSurRestaurerPointeurs(TComponent*) {
  if (rangs_.empty()) return;
  rang_ = rangs_.back();
  rangs_.pop_back();
  if (LignesAbsRet && rang_ >= 1) PositionnerXi(LignesAbsRet, 1, uint32_t(rang_));
}

// ---------------------------------------------------------------- opening and closing

void OuvrirGrilleAbsRetEleve(TWinControl* parent, const std::vector<uint32_t>& eleves) {
  if (RetirerFicheALiberer(FicheGrilleAbsRetEleve)) delete FicheGrilleAbsRetEleve;
  FicheGrilleAbsRetEleve = new TFicheGrilleAbsRetEleve(&Application());
  if (parent) FicheGrilleAbsRetEleve->PanelGrilleAbsRetEleve->SetParent(parent);
  DonneesGrilleZoom().Presence = &SourcePresenceGrilleAbsences();
  GrilleAbsRetAffichee = true;
  FicheGrilleAbsRetEleve->DefinirEleves(eleves);
  FicheGrilleAbsRetEleve->Actualiser(true);
}

void FermerGrilleAbsRetEleve() {
  GrilleAbsRetAffichee = false;
  if (DonneesGrilleZoom().Presence == &SourcePresenceGrilleAbsences()) DonneesGrilleZoom().Presence = nullptr;
  TFicheGrilleAbsRetEleve* f = FicheGrilleAbsRetEleve;
  if (f == nullptr) return;
  f->PanelGrilleAbsRetEleve->SetParent(f);
  AjouterFicheALiberer(FicheGrilleAbsRetEleve, FicheGrilleAbsRetEleve);
}

void EnregistrerFicheGrilleAbsRetEleve() {
  EnregistrerDescriptionFiche("FicheGrilleAbsRetEleve", DescriptionGrilleAbsRetEleve, GestionnairesGrilleAbsRetEleve());
  TCrochetsEcrans& c = CrochetsEcrans();
  const auto affichee = [] { return GrilleAbsRetAffichee && FicheGrilleAbsRetEleve != nullptr; };
  c.ActualiserGrilleAbsRetEleveSurSelection.Installer(UNITE_GRILLE_ABS_RET, [affichee] {
    if (!affichee()) return;
    FicheGrilleAbsRetEleve->DefinirEleves(GaElevesSelection());
    FicheGrilleAbsRetEleve->Actualiser(false);
  });
  c.ActualiserAbsencesEleve.Installer(UNITE_GRILLE_ABS_RET, [affichee] {
    if (affichee()) FicheGrilleAbsRetEleve->Actualiser(true);
  });
  c.GrilleAvecSelectionSMS.Installer(UNITE_GRILLE_ABS_RET, [affichee] {
    return affichee() && FicheGrilleAbsRetEleve->Mode != 3 && !FicheGrilleAbsRetEleve->Eleves.empty();
  });
  c.RassemblerElevesSelectionnesGrille.Installer(UNITE_GRILLE_ABS_RET, [affichee](TListeNumeros& eleves) {
    if (!affichee()) return;
    for (uint32_t e : FicheGrilleAbsRetEleve->Eleves) AjouterDansListeNumeros(e, eleves);
  });
}

}  // namespace korvale
