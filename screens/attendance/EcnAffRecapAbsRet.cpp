#include "screens/attendance/EcnAffRecapAbsRet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/MotifsCommuns.h"  // the day texts
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "screens/general/OngletsAffichage.h"
#include "users/DroitsSession.h"

namespace korvale {

PXi LignesAbsRet = nullptr;

TLigneAbsRet& LigneAbsRetCourante() { return *reinterpret_cast<TLigneAbsRet*>(LignesAbsRet); }

void CreerLignesAbsRet(PXi& table) {
  DetruireLignesAbsRet(table);
  CreerXi(table, 0, sizeof(TLigneAbsRet), 4);
  TLigneAbsRet& l = *reinterpret_cast<TLigneAbsRet*>(table);
  struct Segment {
    const void* champ;
    int32_t largeur;
    TComparateurCle comparer;
  };
  const Segment periode{&l.DansPeriode, 1, ComparerOctetsDecroissant}, eleve{&l.PositionEleve, 4, ComparerCardinaux},
      debut{&l.PlaceDebut, 4, ComparerCardinaux}, genre{&l.Genre, 1, ComparerOctets},
      tri{&l.ValeurTri, 4, ComparerCardinaux},
      accompagnateur{&l.TexteAccompagnateur, int32_t(sizeof l.TexteAccompagnateur), ComparerChainesSansCasse};
  const std::vector<std::vector<Segment>> cles = {{periode, eleve, debut, genre}, {eleve, debut, genre}, {genre, tri},
                                                  {accompagnateur}};
  for (size_t c = 0; c < cles.size(); ++c) {
    DefinirCleXi(table, int32_t(c + 1), int32_t(cles[c].size()), c < 2);
    for (size_t s = 0; s < cles[c].size(); ++s)
      DefinirSegmentCleXi(table, int32_t(c + 1), int32_t(s + 1), cles[c][s].champ, cles[c][s].largeur,
                          cles[c][s].comparer);
  }
}

void DetruireLignesAbsRet(PXi& table) {
  if (table) DetruireXi(table);
  table = nullptr;
}

// ---------------------------------------------------------------- queries

bool ParcourirLignesDuGenre(const std::function<bool()>& traitement, uint8_t genre) {
  PXi t = LignesAbsRet;
  if (t == nullptr) return false;
  TGardePositionXi garde(t);
  TLigneAbsRet& l = LigneAbsRetCourante();
  l.Genre = genre;
  l.ValeurTri = 0;
  bool resultat = false;
  const uint32_t position = RechercherXi(t, 3);
  if (position == 0 || position > DonnerNombreArticlesXi(t)) return false;
  while (!resultat && l.Genre == genre) {
    const uint32_t courant = DonnerNumeroCourantXi(t);
    const uint32_t suivant = LireSuivantXi(t, 3) ? DonnerNumeroCourantXi(t) : 0;
    LireArticleXi(t, courant);
    resultat = traitement();
    if (suivant == 0 || !EstArticleXi(t, suivant)) break;
    PositionnerXi(t, 3, DonnerPositionArticleXi(t, suivant, 3));
  }
  return resultat;
}

int32_t CompterLignesDuGenre(uint8_t genre) {
  int32_t nombre = 0;
  ParcourirLignesDuGenre([&] { return ++nombre, false; }, genre);
  return nombre;
}

int32_t SommerNombreDuGenre(uint8_t genre) {
  int32_t somme = 0;
  ParcourirLignesDuGenre([&] { return somme += int32_t(LigneAbsRetCourante().Nombre), false; }, genre);
  return somme;
}

int32_t CompterLignesDansPeriode() {
  PXi t = LignesAbsRet;
  if (t == nullptr) return 0;
  TGardePositionXi garde(t);
  int32_t nombre = 0;
  for (bool ok = LirePremierXi(t, 1); ok && LigneAbsRetCourante().DansPeriode != 0; ok = LireSuivantXi(t, 1)) ++nombre;
  return nombre;
}

// ---------------------------------------------------------------- period tests

namespace {

// The first and last week of a set (weeks 1 to 55); false when it holds none.
bool BornesSemaines(const TypeDomaineHebdomadaire& semaines, int32_t& premiere, int32_t& derniere) {
  premiere = derniere = 0;
  for (int32_t s = 1; s <= 55; ++s)
    if (semaines.Contient(s)) {
      if (premiere == 0) premiere = s;
      derniere = s;
    }
  return premiere != 0;
}

// The span of weeks [de, a] meets the range from the set's first week to its last.
bool ChevaucheSemaines(const TypeDomaineHebdomadaire& semaines, int32_t de, int32_t a) {
  int32_t premiere, derniere;
  return BornesSemaines(semaines, premiere, derniere) && de <= derniere && a >= premiere;
}

bool SemaineRetenue(const TypeDomaineHebdomadaire& semaines, int32_t semaine) {
  return semaine >= 0 && semaine <= 55 && semaines.Contient(semaine);
}

const TypeDomaineHebdomadaire& SemainesSelectionnees() { return EtatAbsRet().SemainesAffichees; }

bool JourDansPeriode(TDateTime date) { return ChevauchePeriodeAbsences(std::floor(date), std::floor(date)); }

// The last place an absence reaches: its effective end (the last worked place up to now while
// it is open).
int32_t SemaineFinAbsence() { return SemaineDePlaceLigne(DonnerFinEffectiveAbsence()); }

}  // namespace

int32_t SemaineDePlaceLigne(int64_t place) {
  const int32_t parSemaine = ParametresBase().GrilleHoraire.PlacesParSemaine;
  if (parSemaine <= 0 || place < 0) return 0;
  return int32_t(place / parSemaine) + 1;
}

int32_t SemaineDeDateLigne(TDateTime date) { return SemaineDePlaceLigne(DonnerPlaceDeDate(date)); }

bool EstAbsenceDansPeriode(bool surDates) {
  const TArticleAbsence& a = AbsenceCourante();
  if (surDates) {
    const TEtatAbsRet& e = EtatAbsRet();
    const bool finAtteinte =
        a.PlaceFin == PLACE_ABSENCE_OUVERTE || DonnerDateDePlace(int32_t(a.PlaceFin)) >= e.PeriodeAbsencesDebut;
    return DonnerDateDePlace(int32_t(a.PlaceDebut)) <= e.PeriodeAbsencesFin && finAtteinte;
  }
  return ChevaucheSemaines(SemainesSelectionnees(), SemaineDePlaceLigne(a.PlaceDebut), SemaineFinAbsence());
}

bool EstRetardDansPeriode(bool surDates) {
  const uint32_t place = RetardCourant().Place;
  if (surDates) return JourDansPeriode(DonnerDateDePlace(int32_t(place)));
  return SemaineRetenue(SemainesSelectionnees(), SemaineDePlaceLigne(place));
}

bool EstAbsenceRepasDansPeriode(bool surDates) {
  const TDateTime date = AbsenceRepasCourante().Date;
  if (surDates) return JourDansPeriode(date);
  return SemaineRetenue(SemainesSelectionnees(), SemaineDeDateLigne(date));
}

bool EstPassageInfirmerieDansPeriode(bool surDates) {
  const TDateTime depart = PassageInfirmerieCourant().HeureDepart;
  if (surDates) return JourDansPeriode(depart);
  return SemaineRetenue(SemainesSelectionnees(), SemaineDeDateLigne(std::floor(depart)));
}

bool EstAbsenceInternatDansPeriode(bool surDates) {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  if (surDates) return ChevauchePeriodeAbsences(a.DateDebut, a.DateFin);
  return ChevaucheSemaines(SemainesSelectionnees(), SemaineDeDateLigne(a.DateDebut), SemaineDeDateLigne(a.DateFin));
}

bool EstExclusionDansPeriode() {
  const TDateTime date = DonnerDateDePlace(PunitionCourante().PlaceExclusion);
  if (OngletCourant == 1) return JourDansPeriode(date);
  const int64_t jours = int64_t(std::floor(date)) - int64_t(std::floor(DebutPremiereSemaine()));
  if (jours < 0) return false;
  return SemaineRetenue(SemainesSelectionnees(), int32_t(jours / 7 + 1));
}

bool EstAbsenceDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  return ChevaucheSemaines(semaines, SemaineDePlaceLigne(AbsenceCourante().PlaceDebut), SemaineFinAbsence());
}

bool EstRetardDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  return SemaineRetenue(semaines, SemaineDePlaceLigne(RetardCourant().Place));
}

bool EstAbsenceRepasDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  return SemaineRetenue(semaines, SemaineDeDateLigne(AbsenceRepasCourante().Date));
}

bool EstAbsenceInternatDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines) {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  return ChevaucheSemaines(semaines, SemaineDeDateLigne(a.DateDebut), SemaineDeDateLigne(a.DateFin));
}

// ---------------------------------------------------------------- builders

namespace {

// A cleared row of the kind for the source record `numero` of student `eleve`.
TLigneAbsRet& CommencerLigne(uint8_t genre, uint32_t numero, uint32_t eleve) {
  TLigneAbsRet& l = LigneAbsRetCourante();
  std::memset(&l, 0, sizeof l);
  l.Genre = genre;
  l.NumeroArticle = numero;
  l.PositionEleve = DonnerPositionArticleXi(TableEleve().Xi(), eleve, 1);
  return l;
}

// The row goes in; one the unique keys refuse is simply not added.
void AjouterLigne() { AjouterXi(LignesAbsRet); }

// In teacher mode, the weeks the connected teacher may still change.
bool RestreintAuProfesseur(TypeDomaineHebdomadaire& semaines) {
  if (!EstModeProfesseur()) return false;
  DonnerSemainesSaisissablesProfesseur(semaines);
  return true;
}

uint32_t MatiereDuCours(uint32_t cours) {
  return cours != 0 && TableCours().Existe(cours) ? CopieArticle<TArticleCours>(TableCours(), cours).Matiere : 0;
}

void LigneAbsence(bool periode, bool dansPeriode) {
  const TArticleAbsence& a = AbsenceCourante();
  TLigneAbsRet& l = CommencerLigne(glaAbsence, TableAbsence().NumeroCourant(), a.Eleve);
  l.PlaceDebut = a.PlaceDebut;
  l.PlaceFin = a.PlaceFin;
  l.Motif = a.Motif;
  l.DateDebut = DonnerDateDePlace(int32_t(a.PlaceDebut));
  // The end's date: the stored end, or the last worked place up to now while it is open.
  l.DateFin = DonnerDateDePlace(int32_t(DonnerFinEffectiveAbsence()));
  l.Reglee = a.Reglee;
  l.DemiJourneesCalculees = uint32_t(CalculerDemiJourneesCalculees(0, PLACE_ABSENCE_OUVERTE));
  l.DansPeriode = dansPeriode;
  if (periode || dansPeriode) {
    l.Recevable = a.Recevable;
    l.HorsEtablissement = a.HE;
    l.Sante = a.Sante;
    l.PlacesCours = uint32_t(CompterCoursManquesAbsence());
    l.DemiJourneesBrutes = uint32_t(CalculerDemiJourneesBrutes(0, PLACE_ABSENCE_OUVERTE));
    l.DemiJourneesBulletin = uint32_t(a.DemiJournees);
    l.Lettre = a.LettreType;
    l.Echeance = a.Echeance;
    l.SMS = a.SMSType;
    l.AvecResponsable = !EstEleveSansResponsable(a.Eleve);
  }
  AjouterLigne();
}

void LigneRetard(bool periode, bool dansPeriode) {
  const TArticleRetard& r = RetardCourant();
  TLigneAbsRet& l = CommencerLigne(glaRetard, TableRetard().NumeroCourant(), r.Eleve);
  l.PlaceDebut = r.Place;
  l.DateDebut = l.DateFin = DonnerDateDePlace(int32_t(r.Place));
  l.Motif = r.Motif;
  l.Reglee = r.Reglee;
  l.DansPeriode = dansPeriode;
  if (periode || dansPeriode) {
    int32_t decalage = 0;
    l.Matiere = MatiereDuCours(DonnerCoursEleveALaPlace(r.Eleve, int32_t(r.Place), decalage));
    l.Lettre = r.LettreType;
    l.Echeance = r.Echeance;
    l.SMS = r.SMSType;
    l.AvecResponsable = !EstEleveSansResponsable(r.Eleve);
  }
  AjouterLigne();
}

// A meal counts as missed when its state is validated.
void LigneAbsenceRepas(bool dansPeriode) {
  const TArticleAbsenceRepas& a = AbsenceRepasCourante();
  const uint8_t repas = uint8_t(((a.Etat[0] & REPAS_VALIDE) ? 1 : 0) | ((a.Etat[1] & REPAS_VALIDE) ? 2 : 0));
  if (repas == 0) return;
  TLigneAbsRet& l = CommencerLigne(glaAbsenceRepas, TableAbsenceRepas().NumeroCourant(), a.Eleve);
  l.PlaceDebut = uint32_t(DonnerPlaceDeDate(a.Date));
  l.DateDebut = l.DateFin = a.Date;
  l.Repas = repas;
  l.Nombre = uint32_t((repas & 1) + (repas >> 1));
  l.Reglee = a.Reglee;
  l.Lettre = a.LettreType;
  l.Echeance = a.Echeance;
  l.SMS = a.SMSType;
  l.DansPeriode = dansPeriode;
  AjouterLigne();
}

void LigneAbsenceInternat(bool dansPeriode) {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  const uint32_t numero = TableAbsenceInternat().NumeroCourant();
  TLigneAbsRet& l = CommencerLigne(glaAbsenceInternat, numero, a.Eleve);
  l.PlaceDebut = uint32_t(DonnerPlaceDeDate(a.DateDebut));
  l.PlaceFin = uint32_t(DonnerPlaceDeDate(a.DateFin));
  l.DateDebut = a.DateDebut;
  l.DateFin = a.DateFin;
  l.Motif = a.Motif;
  l.Reglee = a.Reglee;
  l.Lettre = a.LettreType;
  l.Echeance = a.Echeance;
  l.SMS = a.SMSType;
  l.Nombre = uint32_t(CompterJoursAbsenceInternat(numero));
  l.DansPeriode = dansPeriode;
  AjouterLigne();
}

void LignePassageInfirmerie(bool dansPeriode) {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  TLigneAbsRet& l = CommencerLigne(glaPassageInfirmerie, TablePassageInfirmerie().NumeroCourant(), p.NumeroEleve);
  l.PlaceDebut = uint32_t(DonnerPlaceDeDateHeure(p.HeureDepart));
  l.TexteMatiere.Ecrire(DonnerLibelleMatierePassageInfirmerie());
  l.TexteDate.Ecrire(DonnerTexteDatePassageInfirmerie());
  l.TexteDureePassage.Ecrire(DonnerTexteDureePassageInfirmerie());
  if (p.NumeroAccompagnateur != 0) l.TexteAccompagnateur.Ecrire(DonnerNomEleveDeReference(p.NumeroAccompagnateur, 2));
  l.TexteCommentaire.Ecrire(DonnerCommentairePassageInfirmerie(true));
  l.DansPeriode = dansPeriode;
  AjouterLigne();
}

}  // namespace

bool AjouterLigneAbsence() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstAbsenceDansSemainesSaisissables(ouvertes)) return false;
  LigneAbsence(false, EstAbsenceDansPeriode(false));
  return false;
}

bool AjouterLigneAbsencePeriode(bool surDates) {
  if (EstAbsenceDansPeriode(surDates)) LigneAbsence(true, false);
  return false;
}

bool AjouterLigneRetard() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstRetardDansSemainesSaisissables(ouvertes)) return false;
  LigneRetard(false, EstRetardDansPeriode(false));
  return false;
}

bool AjouterLigneRetardPeriode(bool surDates) {
  if (EstRetardDansPeriode(surDates)) LigneRetard(true, false);
  return false;
}

bool AjouterLigneAbsenceRepas() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstAbsenceRepasDansSemainesSaisissables(ouvertes)) return false;
  LigneAbsenceRepas(EstAbsenceRepasDansPeriode(false));
  return false;
}

bool AjouterLigneAbsenceRepasPeriode(bool surDates) {
  if (EstAbsenceRepasDansPeriode(surDates)) LigneAbsenceRepas(false);
  return false;
}

bool AjouterLigneExclusion() {
  const TArticlePunition& p = PunitionCourante();
  TLigneAbsRet& l = CommencerLigne(glaExclusion, TablePunition().NumeroCourant(), p.NumeroEleve);
  l.PlaceDebut = uint32_t(p.PlaceExclusion);
  l.DateDebut = l.DateFin = DonnerDateDePlace(p.PlaceExclusion);
  l.TexteDureeExclusion.Ecrire(DonnerTexteDureeExclusion());
  uint32_t matiere = 0, professeur = 0;
  DonnerCoursExclusionCourante(matiere, professeur);
  l.Matiere = matiere;
  l.DansPeriode = EstExclusionDansPeriode();
  AjouterLigne();
  return false;
}

bool AjouterLignePassageInfirmerie() {
  LignePassageInfirmerie(EstPassageInfirmerieDansPeriode(false));
  return false;
}

bool AjouterLignePassageInfirmeriePeriode(bool surDates) {
  if (EstPassageInfirmerieDansPeriode(surDates)) LignePassageInfirmerie(false);
  return false;
}

bool AjouterLigneAbsenceInternat() {
  TypeDomaineHebdomadaire ouvertes;
  if (RestreintAuProfesseur(ouvertes) && !EstAbsenceInternatDansSemainesSaisissables(ouvertes)) return false;
  LigneAbsenceInternat(EstAbsenceInternatDansPeriode(false));
  return false;
}

bool AjouterLigneAbsenceInternatPeriode(bool surDates) {
  if (EstAbsenceInternatDansPeriode(surDates)) LigneAbsenceInternat(false);
  return false;
}

// ---------------------------------------------------------------- collectors

void RemplirLignesEleveCourant(uint8_t choix, bool surDates) {
  const uint8_t genre = choix & 0x7F;
  const auto absences = [&] { ParcourirAbsencesEleve([&] { return AjouterLigneAbsencePeriode(surDates); }); };
  const auto retards = [&] { ParcourirRetardsEleve([&] { return AjouterLigneRetardPeriode(surDates); }); };
  const auto repas = [&] { ParcourirAbsencesRepasEleve([&] { return AjouterLigneAbsenceRepasPeriode(surDates); }); };
  const auto internat = [&] {
    ParcourirAbsencesInternatEleveCourant([&] { return AjouterLigneAbsenceInternatPeriode(surDates); });
  };
  switch (genre) {
    case carAbsencesEtRetards:
      absences();
      retards();
      repas();
      internat();
      break;
    case carAbsences: absences(); break;
    case carRetards: retards(); break;
    case carAbsencesRepas: repas(); break;
    case carPassagesInfirmerie:
      ParcourirPassagesInfirmerieEleve([&] { return AjouterLignePassageInfirmeriePeriode(surDates); });
      break;
    case carAbsencesInternat: internat(); break;
    default: break;
  }
}

namespace {

// Each existing student of `eleves` current in turn (the student table's position kept).
void ParcourirElevesLignes(const std::vector<uint32_t>& eleves, const std::function<void()>& parEleve) {
  PXi t = TableEleve().Xi();
  if (t == nullptr) return;
  TGardePositionXi garde(t);
  for (uint32_t eleve : eleves)
    if (LireArticleXi(t, eleve)) parEleve();
}

}  // namespace

void RemplirLignesAbsRet(uint8_t choix, bool surDates, const std::vector<uint32_t>& eleves) {
  CreerLignesAbsRet(LignesAbsRet);
  ParcourirElevesLignes(eleves, [&] { RemplirLignesEleveCourant(choix, surDates); });
}

void RemplirLignesElevesListe(uint8_t mode, const std::vector<uint32_t>& eleves) {
  CreerLignesAbsRet(LignesAbsRet);
  ParcourirElevesLignes(eleves, [&] {
    switch (mode) {
      case 0:
        ParcourirAbsencesEleve(AjouterLigneAbsence);
        ParcourirAbsencesRepasEleve(AjouterLigneAbsenceRepas);
        ParcourirAbsencesInternatEleveCourant(AjouterLigneAbsenceInternat);
        break;
      case 1: ParcourirRetardsEleve(AjouterLigneRetard); break;
      case 2: ParcourirExclusionsEleveCourant(AjouterLigneExclusion); break;
      case 3: ParcourirPassagesInfirmerieEleve(AjouterLignePassageInfirmerie); break;
      default: break;
    }
  });
}

// ---------------------------------------------------------------- cell texts

namespace {

std::string TexteCentiemes(uint32_t centiemes) {
  if (centiemes == 0) return "-";
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2f", double(centiemes) / 100);
  for (char* c = texte; *c; ++c)
    if (*c == '.') *c = ReglagesRegionaux().SeparateurDecimal;
  return texte;
}

}  // namespace

std::string DonnerTexteDemiJourneesBrutes() {
  const uint32_t n = LigneAbsRetCourante().DemiJourneesBrutes;
  return n == 0 ? "-" : std::to_string(n);
}

std::string DonnerTexteDemiJourneesCalculees() { return TexteCentiemes(LigneAbsRetCourante().DemiJourneesCalculees); }
std::string DonnerTexteDemiJourneesBulletin() { return TexteCentiemes(LigneAbsRetCourante().DemiJourneesBulletin); }

std::string DonnerTexteHeuresCours() {
  const uint32_t places = LigneAbsRetCourante().PlacesCours;
  if (places == 0) return "-";
  std::string texte;
  NombrePlacesVersTexteDuree(int32_t(places), texte);
  return texte;
}

std::string DonnerTexteDateLigne() { return DonnerTexteJourDate(LigneAbsRetCourante().DateDebut, true); }

std::string DonnerTexteHeureLigne() {
  const int32_t parJour = DonnerPlacesParJour();
  if (parJour <= 0) return "";
  return DonnerLibelleHeurePlace(int32_t(LigneAbsRetCourante().PlaceDebut % uint32_t(parJour)));
}

}  // namespace korvale
