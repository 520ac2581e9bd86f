/*
 * Counts a student's absences, lateness, exemptions, punishments and sanctions between two days,
 * sums some of the counts over a class, and shows them in a small recap window with one row per
 * subject. The counting functions work on the student table's current record, so
 * ConstruireTableMatieres and CompterEvenementsAbsRet first move it to the wanted student and put
 * it back afterwards. The window is refreshed through ActualiserRecapitulatifVieScolaireEleve,
 * which acts only while FenetreAbsRetAffichee is set; Actualiser then counts, builds the subject
 * map and lays out the list that paints from it.
 */
#include "screens/discipline/EcnAbsRetEleve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// Converts the two days to an inclusive range of places: the last one is the place before the
// first place of the day after `fin`. An inverted period, a start with a negative place or an
// empty range gives 0 before anything is totalled.
float CalculerAbsencesPeriode(bool seulementRecevables, double debut, double fin) {
  if (debut > fin) return 0;
  const int32_t de = DonnerPlaceDeDate(debut);
  const int32_t a = DonnerPlaceDeDate(fin + 1) - 1;
  if (de < 0 || a < de) return 0;
  TFiltreTotaux filtre;
  // 1 keeps the admissible absences alone, 3 lets both states through; the settled state stays at
  // 3 and so has no effect on the total.
  filtre.Recevable = seulementRecevables ? 1 : 3;
  filtre.Reglee = 3;
  return static_cast<float>(TotaliserDemiJourneesBulletin(static_cast<uint32_t>(de), static_cast<uint32_t>(a), filtre));
}

// Unlike the half-days above, the range goes to TotaliserCoursManques with its end excluded: with
// `de` = 40 and `apres` = 50 the places 40 to 49 are counted. Passing the last place instead would
// lose one lesson place.
int32_t CompterPlacesManqueesPeriode(double debut, double fin) {
  if (debut > fin) return 0;
  const int32_t de = DonnerPlaceDeDate(debut);
  const int32_t apres = DonnerPlaceDeDate(fin + 1);  // the first place after the window
  if (de < 0 || apres <= de) return 0;
  return TotaliserCoursManques(static_cast<uint32_t>(de), static_cast<uint32_t>(apres));
}

int32_t CompterRetardsPeriode(double debut, double fin) {
  if (debut > fin) return 0;
  return CompterRetardsEleveEntreDates(debut, fin);
}

namespace {

// Adds `compter`'s value for each student of the current class over the dates, each student once.
template <typename T, typename Compter>
T SommerSurClasse(double debut, double fin, Compter compter) {
  // Stays 0 for an inverted period or when no class is current. The walk makes each student the
  // current record before `compter` runs, which is why the per-student functions need no student
  // number; the false returned keeps the walk going to the last student.
  T somme = 0;
  if (debut > fin) return somme;
  const uint32_t classe = TableClasse().NumeroCourant();
  if (classe == 0) return somme;
  ParcourirElevesDeClasseParOrdre(classe, debut, fin, [&] {
    somme += compter();
    return false;
  });
  return somme;
}

}  // namespace

float CalculerAbsencesPeriodeClasse(bool seulementRecevables, double debut, double fin) {
  return SommerSurClasse<float>(debut, fin, [&] { return CalculerAbsencesPeriode(seulementRecevables, debut, fin); });
}

int32_t CompterRetardsPeriodeClasse(double debut, double fin) {
  return SommerSurClasse<int32_t>(debut, fin, [&] { return CompterRetardsPeriode(debut, fin); });
}

int32_t CompterPlacesManqueesPeriodeClasse(double debut, double fin) {
  return SommerSurClasse<int32_t>(debut, fin, [&] { return CompterPlacesManqueesPeriode(debut, fin); });
}

}  // namespace korvale

// ---------------------------------------------------------------- the per-subject recap window

namespace korvale {

TFicheAbsRetEleve* FicheAbsRetEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAbsRetEleve);

namespace {

constexpr int32_t kCleMatieresOrdre = 2;  // subjects: the order the screens list them in
constexpr int32_t kLignesVisibles = 10;
constexpr int32_t kLargeurLibelle = 200, kLargeurCompte = 95;
// Characters kept of a label. The cut is made on single-byte Windows-1252 text, before the
// conversion to screen text, so it cannot split a character.
constexpr size_t kLongueurLibelle = 30;
// True from the opening to the closing of the window. The form object outlives a closing, so its
// pointer alone does not tell whether the window shows.
bool FenetreAbsRetAffichee = false;

// Returns text in the base's encoding, which must go through TexteBaseVersEcran before it reaches
// a control; the accented defaults given to it are therefore Windows-1252.
std::string TexteAbsRet(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// Position counted from 1; 0 stands for a subject that is not found or a table that is not open.
// That 0 must not become a row key, as key 0 is the school-life row.
uint32_t OrdreMatiereAbsRet(uint32_t matiere) {
  return TableMatiere().Xi() == nullptr ? 0 : DonnerPositionArticleXi(TableMatiere().Xi(), matiere, kCleMatieresOrdre);
}

// The row of subject `matiere`, added (with its label) when missing; none for an unknown subject.
TLigneMatiereAbsRet* LigneMatiereAbsRet(TTableMatieres& t, uint32_t matiere) {
  const uint32_t ordre = OrdreMatiereAbsRet(matiere);
  if (ordre == 0) return nullptr;
  // try_emplace leaves an existing row untouched, so absences, lateness, punishments and
  // exemptions build up in the same row, whose order and label are set once. The pointer returned
  // stays valid when later rows are added, since a std::map does not move its elements.
  auto [it, nouvelle] = t.try_emplace(ordre);
  if (nouvelle) {
    it->second.Ordre = ordre;
    it->second.Libelle = DonnerLibelleMatiereDeReference(matiere, false).substr(0, kLongueurLibelle);
  }
  return &it->second;
}

bool DansJoursAbsRet(double date, double debut, double fin) {
  const double jour = std::floor(date);
  return jour >= std::floor(debut) && jour <= std::floor(fin);
}

}  // namespace

// Fills the map in passes, each adding its own counter to the subject's row: missed places,
// exclusions, lateness, exemptions, then the events outside a lesson. The key order is the display
// order, which puts key 0 first and kOrdreSansMatiere last. No student, an inverted period or a
// closed student table gives an empty map.
TTableMatieres ConstruireTableMatieres(uint32_t eleve, double debut, double fin) {
  TTableMatieres t;
  if (eleve == 0 || debut > fin || TableEleve().Xi() == nullptr) return t;
  // The end is floored before a day is added, so a `fin` carrying an hour still ends with its own
  // day. Once the test below has passed, `apres` is at least 1 and the unsigned `a`, the last
  // place included, cannot wrap.
  const int32_t de = DonnerPlaceDeDate(debut), apres = DonnerPlaceDeDate(std::floor(fin) + 1);
  if (de < 0 || apres <= de) return t;
  const uint32_t a = uint32_t(apres - 1);
  TTableDomaine::TPosition eleves(TableEleve()), matieres(TableMatiere());
  TableEleve().SurReference(eleve, [&] {
    // Absences: the lesson places missed inside the period, per subject.
    std::vector<int32_t> places;
    if (TableAbsence().Xi() != nullptr)
      ParcourirAbsencesEleve([&] {
        // One entry per subject, entry 0 being the subject at position 1 of the subjects' order.
        // The sum grows to the longest result, and places stay plain counts until the whole period
        // is added, so each subject is converted to minutes once.
        std::vector<int32_t> absence;
        CompterCoursManquesParMatiere(absence, uint32_t(de), a);
        if (places.size() < absence.size()) places.resize(absence.size(), 0);
        for (size_t i = 0; i < absence.size(); ++i) places[i] += absence[i];
        return false;
      });
    // The punishments that are no exclusion from class.
    if (TablePunition().Xi() != nullptr) {
      const int32_t horsExclusion = int32_t(CompterPunitionsHorsExclusionEleveEntreDates(debut, fin));
      if (horsExclusion != 0) {
        TLigneMatiereAbsRet& l = t[0];
        l.Libelle = TexteAbsRet("EcnAbsRetEleveVieSco", "Vie scolaire").substr(0, kLongueurLibelle);
        l.NombrePunitions = horsExclusion;
      }
    }
    // Read through the same key as OrdreMatiereAbsRet, so places[i] belongs to ordreMatieres[i]:
    // places[2] goes to the third subject of the order. The loop stops at the shorter of the two
    // lists.
    const std::vector<uint32_t> ordreMatieres = TableMatiere().Xi() ? TableMatiere().Numeros(kCleMatieresOrdre)
                                                                     : std::vector<uint32_t>{};
    for (size_t i = 0; i < places.size() && i < ordreMatieres.size(); ++i) {
      const int32_t minutes = NombrePlacesVersMinutes(places[i]);
      if (minutes == 0) continue;
      if (TLigneMatiereAbsRet* l = LigneMatiereAbsRet(t, ordreMatieres[i])) l->MinutesAbsence += minutes;
    }
    // Exclusions from a course: counted in the course's subject.
    if (TablePunition().Xi() != nullptr)
      ParcourirPunitionsEleve(eleve, [&] {
        const TArticlePunition& p = PunitionCourante();
        if (p.NumeroMatiere != 0 && DansJoursAbsRet(p.DateDemande, debut, fin))
          if (TLigneMatiereAbsRet* l = LigneMatiereAbsRet(t, p.NumeroMatiere)) ++l->NombrePunitions;
        return false;
      });
    // Lateness during a lesson.
    if (TableRetard().Xi() != nullptr)
      ParcourirRetardsEleve([&] {
        const uint32_t place = RetardCourant().Place;
        if (place < uint32_t(de) || place > a) return false;
        if (const uint32_t matiere = DonnerMatiereDuRetard(); matiere != 0)
          if (TLigneMatiereAbsRet* l = LigneMatiereAbsRet(t, matiere)) ++l->NombreRetards;
        return false;
      });
    // Exemptions meeting the period: the lesson time they make the student lose.
    if (TableDispense().Xi() != nullptr)
      TableDispense().ParcourirNumeros(DonnerDispensesEleve(eleve), [&] {
        const TArticleDispense d = DispenseCourante();
        // The exemption only has to overlap the period: days 10 to 20 count for a period from 18
        // to 30. One without a subject has no row to go to and is left out of the table, although
        // CompterEvenementsAbsRet still counts it.
        if (d.Matiere == 0 || std::floor(d.Debut) > std::floor(fin) || std::floor(d.Fin) < std::floor(debut)) return false;
        const int32_t minutes = NombrePlacesVersMinutes(DonnerNombrePlacesDispense());
        if (minutes != 0)
          if (TLigneMatiereAbsRet* l = LigneMatiereAbsRet(t, d.Matiere)) l->MinutesDispense += minutes;
        return false;
      });
    // What falls outside any lesson.
    const int32_t absences = TableAbsence().Xi() ? CompterPlacesAbsentCoursEleve(eleve, debut, fin) : 0;
    const int32_t retards = TableRetard().Xi() ? CompterRetardsEleveSansCoursEntreDates(eleve, debut, fin) : 0;
    const int32_t exclusions = TablePunition().Xi() ? int32_t(CompterExclusionsSansCoursEleveEntreDates(eleve, debut, fin)) : 0;
    // The three counts share the last row, created when at least one of them is not 0. Its
    // exemption time stays 0.
    if (absences != 0 || retards != 0 || exclusions != 0) {
      TLigneMatiereAbsRet& l = t[kOrdreSansMatiere];
      l.Ordre = kOrdreSansMatiere;
      l.Libelle = TexteAbsRet("EcnAbsRetEleveSansMatiere", "Hors cours").substr(0, kLongueurLibelle);
      l.MinutesAbsence = NombrePlacesVersMinutes(absences);
      l.NombreRetards = retards;
      l.NombrePunitions = exclusions;
    }
    return true;
  });
  return t;
}

// Each count is read only when its table is open and stays 0 otherwise. Most functions called here
// take no student number and work on the current record, hence SurReference around them.
TCompteursAbsRet CompterEvenementsAbsRet(uint32_t eleve, double debut, double fin) {
  TCompteursAbsRet c;
  if (eleve == 0 || debut > fin || TableEleve().Xi() == nullptr) return c;
  TTableDomaine::TPosition eleves(TableEleve());
  TableEleve().SurReference(eleve, [&] {
    if (TableRetard().Xi()) c.Retards = CompterRetardsPeriode(debut, fin);
    if (TableAbsence().Xi()) {
      c.Absences = CompterAbsencesEleveEntreDates(debut, fin);
      c.DemiJournees = CalculerAbsencesPeriode(false, debut, fin);
    }
    if (TableDispense().Xi())
      TableDispense().ParcourirNumeros(DonnerDispensesEleve(eleve), [&] {
        const TArticleDispense& d = DispenseCourante();
        if (std::floor(d.Debut) <= std::floor(fin) && std::floor(d.Fin) >= std::floor(debut)) ++c.Dispenses;
        return false;
      });
    if (TablePunition().Xi()) c.Punitions = int32_t(CompterPunitionsEleveEntreDates(debut, fin));
    if (TableSanction().Xi()) c.Sanctions = int32_t(CompterSanctionsEleveEntreDates(debut, fin));
    return true;
  });
  return c;
}

namespace {

// Built on the first call and kept, since both the constructor and InitialiserAbsRetEleve use it.
// The accented texts here are UTF-8, unlike those given to TexteAbsRet. The constructor looks the
// controls up by these names, and the event names must match the keys of GestionnairesAbsRetEleve.
const TDescriptionFiche& DescriptionAbsRetEleve() {
  static const TDescriptionFiche description = [] {
    const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
    const TPoliceFiche gras(8, fsBold, "Arial");
    TDescriptionFiche d = {
        {"FicheAbsRetEleve", "TForm", "", Calculer("PlacerFenetreAbsRet", 0, 0, 560, 240),
         {"EcnAbsRetEleveTitre", "Absences et retards de l'\xC3\xA9l\xC3\xA8ve"}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
         {{"BorderStyle", "bsToolWindow"}, {"Position", "poScreenCenter"}}, {{"OnClose", "FormClose"}}},
        {"LigneTitre", "TPanel", "", Empiler(4, 0).Taille(TPlacement::Reste, 20), {}, {}, clWhite, 0, plat},
        {"LabelTitre", "TLabel", "LigneTitre", EmpilerLigne(0, 3).Taille(TPlacement::Reste, 16), {}, gras},
        {"ImagePetiteCroix", "TLabel", "LigneTitre", EmpilerLigne(8, 2).Taille(12, 16).EcartApres(8), {"", "X"}, gras, clNone, 0,
         {}, {{"OnMouseDown", "ImagePetiteCroixMouseDown"}}},
        {"PanelRecapitulatif", "TPanel", "", Empiler(4, 4).Taille(0, 22), {}, {}, clWhite, 0, plat},
        {"PanelRecapAbsence", "TLumPanel", "PanelRecapitulatif", EmpilerLigne(8, 0).Taille(100, 20), {}, gras, clWhite, 0,
         {{"BevelOuter", "bvLowered"}}},
        {"PanelRecapRetard", "TLumPanel", "PanelRecapitulatif", EmpilerLigne(4, 0).Taille(100, 20), {}, gras, clWhite, 0,
         {{"BevelOuter", "bvLowered"}}},
        {"PanelRecapDispense", "TLumPanel", "PanelRecapitulatif", EmpilerLigne(4, 0).Taille(100, 20), {}, gras, clWhite, 0,
         {{"BevelOuter", "bvLowered"}}},
        {"PanelRecapPunition", "TLumPanel", "PanelRecapitulatif", EmpilerLigne(4, 0).Taille(100, 20), {}, gras, clWhite, 0,
         {{"BevelOuter", "bvLowered"}}},
        {"PanelRecapSanction", "TLumPanel", "PanelRecapitulatif", EmpilerLigne(4, 0).Taille(100, 20).EcartApres(8), {}, gras,
         clWhite, 0, {{"BevelOuter", "bvLowered"}}},
        {"LabelDetail", "TLabel", "", Empiler(8, 8).Taille(360, 16),
         {"EcnAbsRetEleveDetail", "D\xC3\xA9tail par mati\xC3\xA8re des \xC3\xA9v\xC3\xA8nements de la vie scolaire :"}},
        {"ListeAbsRet", "TLumStringList", "", Empiler(8, 4).Taille(200, 100).EcartApres(8), {}, {}, clWhite, 0,
         {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "2"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssVertical"}}},
    };
    return d;
  }();
  return description;
}

using FAR = TFicheAbsRetEleve;
const TGestionnairesFiche& GestionnairesAbsRetEleve() {
  static const TGestionnairesFiche gestionnaires = {
      {"ImagePetiteCroixMouseDown", &FAR::ImagePetiteCroixMouseDown},
      {"FormClose", &FAR::FormClose},
      PlaceurFenetre<FAR>("PlacerFenetreAbsRet", &FAR::PlaceFenetre),
  };
  return gestionnaires;
}

std::string TexteCompteAbsRet(int32_t n, bool duree) {
  if (n == 0) return "-";
  std::string t;
  if (duree)
    MinutesVersTexteDuree(n, t);
  else
    t = std::to_string(n);
  return t;
}

void DonnerPeriodeAbsRet(double& debut, double& fin) {
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  debut = periode.Debut;
  fin = periode.Fin;
}

}  // namespace

TFicheAbsRetEleve::TFicheAbsRetEleve(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionAbsRetEleve(), GestionnairesAbsRetEleve());
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  LabelDetail = &ControleFiche<TLabel>(*this, "LabelDetail");
  ImagePetiteCroix = &ControleFiche<TLabel>(*this, "ImagePetiteCroix");
  ListeAbsRet = &ControleFiche<TLumStringList>(*this, "ListeAbsRet");
  PanelRecapitulatif = &ControleFiche<TPanel>(*this, "PanelRecapitulatif");
  PanelRecapAbsence = &ControleFiche<TLumPanel>(*this, "PanelRecapAbsence");
  PanelRecapRetard = &ControleFiche<TLumPanel>(*this, "PanelRecapRetard");
  PanelRecapDispense = &ControleFiche<TLumPanel>(*this, "PanelRecapDispense");
  PanelRecapPunition = &ControleFiche<TLumPanel>(*this, "PanelRecapPunition");
  PanelRecapSanction = &ControleFiche<TLumPanel>(*this, "PanelRecapSanction");
  ImagePetiteCroix->SetCursor(crHandPoint);
}

TRect TFicheAbsRetEleve::PlaceFenetre() {
  // As wide as the list, or as the counts when they show alone; 400 for the no-event line. As high
  // as what shows.
  int32_t largeur = 400, bas = 0;
  const int32_t recapitulatif = PanelRecapitulatif->Left() + PanelRecapitulatif->Width();
  if (ListeAbsRet->Visible())
    largeur = std::max(ListeAbsRet->Left() + ListeAbsRet->Width() + 10, recapitulatif + 8);
  else if (PanelRecapitulatif->Visible())
    largeur = recapitulatif + 10;
  largeur = std::max(largeur, Canvas().TextWidth(LabelTitre->Caption()) + 60);
  for (TControl* c : std::initializer_list<TControl*>{LabelTitre->Parent(), PanelRecapitulatif, LabelDetail, ListeAbsRet})
    if (c->Visible()) bas = std::max(bas, c->Top() + c->Height());
  // The sizes found are those of the client area; the difference between outer and client size
  // adds the window's frame. The position is unchanged.
  return Bounds(Left(), Top(), largeur + Width() - ClientWidth(), bas + 8 + Height() - ClientHeight());
}

void TFicheAbsRetEleve::ImagePetiteCroixMouseDown(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) { Close(); }

// caHide keeps the form, so OuvrirAbsRetEleve can reuse it; clearing the flag stops the refreshes
// other screens ask for meanwhile.
void TFicheAbsRetEleve::FormClose(TComponent*, TCloseAction& Action) {
  FenetreAbsRetAffichee = false;
  Action = caHide;
}

// Expects TableMatieres to be filled already. The columns are removed and declared again on each
// call, and OrdresLignes turns a row index into a map key: the cell painter looks that key up with
// at(), which throws when the map lacks it.
void TFicheAbsRetEleve::DisposerListeMatieres() {
  TLumStringList& l = *ListeAbsRet;
  OrdresLignes.clear();
  for (const auto& [ordre, ligne] : TableMatieres) OrdresLignes.push_back(ordre);
  l.ViderSelection();
  l.SupprimerColonnes();
  l.SetFixedRows(1);
  l.SetRowCount(int32_t(OrdresLignes.size()) + 1);
  struct TColonne {
    const char* nom;
    int32_t largeur;
    const char* cle;
    const char* defaut;
  };
  static const TColonne colonnes[] = {
      {"1", kLargeurLibelle, "EcnAbsRetEleveMatieres", "Mati\xE8res"},
      {"2", kLargeurCompte, "EcnAbsRetEleveAbsences", "Absences"},
      {"3", kLargeurCompte, "EcnAbsRetEleveRetards", "Retards"},
      {"4", kLargeurCompte, "EcnAbsRetElevePunitions", "Punitions"},
      {"5", kLargeurCompte, "EcnAbsRetEleveDispenses", "Dispenses"},
  };
  for (int32_t i = 0; i < 5; ++i) {
    const TColonne& c = colonnes[i];
    l.AjouterColonne(
        c.nom, c.largeur, PeintreTitreListeSelection(c.cle, c.defaut), nullptr,
        [this, i](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          // Row 0 holds the titles, so list row 1 is index 0; an index outside the rows paints
          // nothing. Columns 1 and 4 hold minutes and print as durations, columns 2 and 3 as plain
          // numbers, and a 0 as a dash.
          const int32_t indice = row - liste->FixedRows();
          if (indice < 0 || indice >= int32_t(OrdresLignes.size())) return;
          const TLigneMatiereAbsRet& ligne = TableMatieres.at(OrdresLignes[size_t(indice)]);
          const int32_t valeurs[5] = {0, ligne.MinutesAbsence, ligne.NombreRetards, ligne.NombrePunitions,
                                      ligne.MinutesDispense};
          const std::string texte = i == 0 ? TexteBaseVersEcran(ligne.Libelle) : TexteCompteAbsRet(valeurs[i], i == 1 || i == 4);
          DessinerTexteCellule(liste->Canvas(), r, 4, 2, texte, uint16_t((i == 0 ? DT_LEFT : DT_CENTER) | DT_SINGLELINE));
        },
        nullptr, "");
  }
  // With rows 18 pixels high, three subjects give (1 + 3) * 19 + 4 = 80 pixels, and ten or more
  // give 213.
  const int32_t lignes = std::min<int32_t>(int32_t(OrdresLignes.size()), kLignesVisibles);
  const int32_t hauteur = (1 + lignes) * (l.DefaultRowHeight() + 1) + 4;
  // Each column takes its width plus a 1-pixel line: 4 + 201 + 4 * 96 = 589 pixels, before the
  // scroll bar.
  int32_t largeur = 4;
  for (const TColonne& c : colonnes) largeur += c.largeur + 1;
  if (int32_t(OrdresLignes.size()) > kLignesVisibles) largeur += GetSystemMetrics(SM_CXVSCROLL);
  DefinirTailleEmpilee(*this, l, largeur, hauteur);
  l.InvaliderListe();
}

// The order matters: the captions come first, since the widths of the count panels are measured on
// them, then what is visible and the list's size, then the layout, which depends on both.
void TFicheAbsRetEleve::Actualiser(uint32_t eleve, double debut, double fin) {
  const TCompteursAbsRet c = CompterEvenementsAbsRet(eleve, debut, fin);
  // The literals are split after \xE9 because the next letter, c, is a hexadecimal digit and would
  // be read as part of the escape.
  std::string titre = "  " + TexteAbsRet("EcnAbsRetEleveR\xE9" "capitulatifVieSco", "R\xE9" "capitulatif vie scolaire") + " - ";
  titre += eleve != 0 ? DonnerNomEleveDeReference(eleve, 3) : std::string("?");
  LabelTitre->SetCaption(TexteBaseVersEcran(titre));
  auto panneau = [](TLumPanel* p, int32_t n, const std::string& texte) {
    p->SetCaption(TexteBaseVersEcran(std::to_string(n) + " " + texte));
  };
  // lround rounds a half away from zero, so 2.5 half-days show as 3.
  PanelRecapAbsence->SetCaption(TexteBaseVersEcran(std::to_string(c.Absences) + " " + TexteAbsRet("EcnAbsRetEleveAbsences", "Absences") +
                                                   " (" + std::to_string(int32_t(std::lround(c.DemiJournees))) + " 1/2j)"));
  panneau(PanelRecapRetard, c.Retards, TexteAbsRet("EcnAbsRetEleveRetards", "Retards"));
  panneau(PanelRecapDispense, c.Dispenses, TexteAbsRet("EcnAbsRetEleveDispenses", "Dispenses"));
  panneau(PanelRecapPunition, c.Punitions, TexteAbsRet("EcnAbsRetElevePunitions", "Punitions"));
  panneau(PanelRecapSanction, c.Sanctions, TexteAbsRet("EcnAbsRetEleveSanctions", "Sanctions"));
  for (TLumPanel* p : {PanelRecapAbsence, PanelRecapRetard, PanelRecapDispense, PanelRecapPunition, PanelRecapSanction})
    DefinirTailleEmpilee(*this, *p, Canvas().TextWidth(p->Caption()) + 16, 20);
  if (c.Aucun()) {
    TableMatieres.clear();
    ListeAbsRet->SetVisible(false);
    PanelRecapitulatif->SetVisible(false);
    LabelDetail->SetVisible(true);
    LabelDetail->SetCaption(TexteCleVersEcran("EcnAbsRetEleveAucunEvenement", "Aucun \xE9v\xE8nement sur la p\xE9riode"));
  } else {
    PanelRecapitulatif->SetVisible(true);
    TableMatieres = ConstruireTableMatieres(eleve, debut, fin);
    DisposerListeMatieres();
    const bool liste = c.Absences != 0 || c.Retards != 0 || c.Punitions != 0;
    ListeAbsRet->SetVisible(liste);
    LabelDetail->SetVisible(liste);
    LabelDetail->SetCaption(TexteBaseVersEcran("  " + TexteAbsRet("EcnAbsRetEleveDetail", "D\xE9tail par mati\xE8re des \xE9v\xE8nements de la vie scolaire :")));
  }
  DefinirTailleEmpilee(*this, *LabelDetail, Canvas().TextWidth(LabelDetail->Caption()) + 8, 16);
  // Twice: the window takes its size from what the first lays out, then the title row spans it.
  ReplacerControles(*this);
  ReplacerControles(*this);
}

// Callers need not know whether the window is open: without it the function returns before reading
// the selected period.
void ActualiserRecapitulatifVieScolaireEleve(uint32_t eleve) {
  if (!FenetreAbsRetAffichee || FicheAbsRetEleve == nullptr) return;
  double debut = 0, fin = 0;
  DonnerPeriodeAbsRet(debut, fin);
  FicheAbsRetEleve->Actualiser(eleve, debut, fin);
}

// The flag must be raised before the refresh, which would otherwise return at once and leave old
// contents in the window. The form is created on the first opening and reused after that.
void OuvrirAbsRetEleve(uint32_t eleve) {
  if (FicheAbsRetEleve == nullptr) FicheAbsRetEleve = new TFicheAbsRetEleve(&Application());
  FenetreAbsRetAffichee = true;
  ActualiserRecapitulatifVieScolaireEleve(eleve);
  FicheAbsRetEleve->Show();
}

void InitialiserAbsRetEleve() {
  EnregistrerDescriptionFiche("FicheAbsRetEleve", DescriptionAbsRetEleve(), GestionnairesAbsRetEleve());
  // The class-council display refreshes its windows for the student selected in the students list.
  CrochetsEcrans().ActualiserRecapitulatifEleve.Installer("EcnAbsRetEleve", [](int32_t) {
    const TListeNumeros& s = ListesAnnexes[5].Selection;
    ActualiserRecapitulatifVieScolaireEleve(s.nombre > 0 ? s.valeurs[0] : 0);
  });
}

}  // namespace korvale
