/*
 * Stores the periods during which a student is excused from one subject, and answers whether a
 * date, a week or a stretch of timetable places falls in one. Creation by request, by import or by
 * direct call goes through CreerDispense, which checks both references before the table applies
 * its unique key. The yes-or-no questions all come down to EstEleveDispenseMatiereLe, while the
 * place counts walk the student's courses. Several functions read the current exemption, student
 * or course, so the caller must have positioned those tables first.
 */
#include "domain/schoollife/KorDispense.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/text/Traduction.h"

namespace korvale {

#define CHAMPS_DISPENSE(X)                                                                   \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(Matiere, champ::Reference(".MAT").Effacer()) \
  X(Debut, champ::Valeur) X(Fin, champ::Valeur) X(Commentaire, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampDispense, TArticleDispense, CHAMPS_DISPENSE)
#undef CHAMPS_DISPENSE

namespace {
namespace CD = ChampDispense;

// Position has no place here and exists in memory only. Three fields of 4 bytes and 4 of padding
// put Debut at 16; two dates of 8, a comment of 41 and 7 of padding then bring the record to 80,
// the value of TAILLE_FICHIER_DISPENSE.
inline constexpr TPlaceFichier PLACES_DISPENSE[] = {{CD::Ident}, {CD::Eleve},       {CD::Matiere}, Bourrage(4),
                                                    {CD::Debut}, {CD::Fin},         {CD::Commentaire}, Bourrage(7)};
inline constexpr TDispositionFichier DISPOSITIONS_DISPENSE[] = {{.Taille = TAILLE_FICHIER_DISPENSE, .Places = PLACES_DISPENSE}};
inline constexpr int32_t CLE_ELEVE_MATIERE_DATES = 3;
inline constexpr int32_t CLE_MATIERE = 4;
// Numbering starts at ClePosition, which is 2, so these rows are keys 2, 3 and 4, and the two
// constants above must follow any reordering. The leading true makes key 3 unique.
inline constexpr TCleTable CLES_DISPENSE[] = {
    {false, {KORVALE_SEGMENT(TArticleDispense, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticleDispense, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TArticleDispense, Matiere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleDispense, Debut, ComparerReels), KORVALE_SEGMENT(TArticleDispense, Fin, ComparerReels)}},
    {false, {KORVALE_SEGMENT(TArticleDispense, Matiere, ComparerCardinaux)}}};

// 0x0100: a file record (its ident not read); the student and the subject must exist.
bool CreerDispenseRecue(TContexteRequete& r) {
  TArticleDispense a{};
  r.Table().FichierVersArticle(r.Octets(0), reinterpret_cast<uint8_t*>(&a));
  return CreerDispense(a.Eleve, a.Matiere, a.Commentaire.Lire(), a.Debut, a.Fin);
}
// 0x0301: the listed exemptions deleted; the answer lists the idents that named none.
inline constexpr TRequeteTable REQUETES_DISPENSE[] = {{0x0100, lu::UN_ARTICLE, CreerDispenseRecue},
                                                      {0x0301, {}, SupprimerIdentsRequete<SupprimerDispense>}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_DISPENSE = {.Extension = ".DIS",
                                                           .Code = 108,
                                                           .Compteur = 109,
                                                           .Famille = 0x71,
                                                           .TailleMemoire = sizeof(TArticleDispense),
                                                           .Champs = CD::CHAMPS,
                                                           .Dispositions = DISPOSITIONS_DISPENSE,
                                                           .Cles = CLES_DISPENSE,
                                                           .ClePosition = 2,
                                                           .CreerParDefaut = [] {},  // no default records
                                                           .Requetes = REQUETES_DISPENSE};
static_assert(EstDescriptionValide(DESCRIPTION_DISPENSE));

namespace {
// Dates count days, with the time of day as the fraction: 45000.75 and 45000.0 both give 45000.
// Comparing floors is what makes both ends of an exemption whole days.
double Jour(TDateTime date) { return std::floor(date); }
// The last second of a day, from its midnight.
constexpr double FIN_DE_JOUR = 1.0 - 1.0 / 86400;
}  // namespace

void InitialiserDispense() {
  InitialiserMatiere();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_DISPENSE);
  t.DefinirCascadeSuppression([] {
    if (CrochetsDispense().SupprimerElementsDossier)
      CrochetsDispense().SupprimerElementsDossier(TableDispense().NumeroCourant());
  });
  // The second argument is ignored, so the exemptions go whatever its value, unlike the dossiers,
  // which stay when the student moves to the history.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorDispense",
                                                     [](uint32_t eleve, bool) { SupprimerDispensesEleve(eleve); });
  ImportsAutreBase().Installer(".DIS", "KorDispense", ImporterDispense);
}

KORVALE_DEFINIR_ALIAS(ALIAS_DISPENSE, TableDispense, DESCRIPTION_DISPENSE, CD)

bool CreerDispense(uint32_t eleve, uint32_t matiere, std::string_view commentaire, TDateTime debut, TDateTime fin) {
  TTableDomaine& t = TableDispense();
  if (t.Xi() == nullptr) return false;
  // A missing student or subject is reported to the table through RefuserCreation as well as by
  // the result, whereas a null Xi() above just returns false.
  if (eleve == 0 || matiere == 0 || !TableEleve().Existe(eleve) || !TableMatiere().Existe(matiere)) {
    t.RefuserCreation();
    return false;
  }
  TArticleDispense a{};
  a.Eleve = eleve;
  a.Matiere = matiere;
  a.Debut = debut;
  a.Fin = fin;
  a.Commentaire.Ecrire(commentaire.substr(0, 40));
  return t.Creer(OctetsArticle(a));
}

bool EstEleveDispenseMatiereLe(uint32_t eleve, uint32_t matiere, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  const double jour = Jour(date);
  if (jour < Jour(p.DebutAnneeScolaire) || jour > Jour(p.FinAnneeScolaire)) return false;
  TTableDomaine& t = TableDispense();
  TArticleDispense modele{};
  modele.Matiere = matiere;
  // Key 3 begins with student then subject, so the model carries the subject and the loop sees
  // that pair's exemptions alone, whatever their dates.
  for (uint32_t numero : NumerosParChamp(t, CLE_ELEVE_MATIERE_DATES, &TArticleDispense::Eleve, eleve, modele,
                                         &TArticleDispense::Matiere)) {
    const TArticleDispense d = CopieArticle<TArticleDispense>(t, numero);
    if (Jour(d.Debut) <= jour && Jour(d.Fin) >= jour) return true;
  }
  return false;
}

bool EstEleveDispenseCoursLe(TDateTime date) {
  return EstEleveDispenseMatiereLe(TableEleve().NumeroCourant(), CoursCourant().Matiere, date);
}

bool EstEleveDispenseSemaine(int32_t semaine) {
  // The course's date that week; one outside the school year is never exempted.
  if (semaine < 1) return false;
  const int32_t place = DonnerPlaceAnnuelle(static_cast<int32_t>(CoursCourant().Place), semaine);
  return place >= 0 && EstEleveDispenseMatiereLe(TableEleve().NumeroCourant(), CoursCourant().Matiere,
                                                 DonnerDateDePlace(place));
}

// The last instant comes before the first in the parameters, and both have the same type, so a
// swap would compile. Counts are added without a reset, which lets CompterPlacesDispensesEleve
// gather several exemptions in one result.
void CompterPlacesDispense(TPlacesDispense& resultat, TDateTime dernier, TDateTime premier) {
  const TArticleDispense d = DispenseCourante();
  const int32_t placesJour = ParametresBase().GrilleHoraire.PlacesParJour;
  if (placesJour <= 0) return;
  const TDateTime debut = std::max(premier, d.Debut);
  // The window includes placeDebut and excludes placeFin. With 10 places a day, a last date
  // falling on place 40 gives placeFin 50, so place 49 still counts.
  const int32_t placeDebut = DonnerPlaceDeDateHeure(debut);
  // The window ends before the day after the earlier last day.
  const int32_t placeFin = std::min(DonnerPlaceDeDateHeure(dernier), DonnerPlaceDeDateHeure(d.Fin)) + placesJour;
  if (placeDebut < 0 || placeFin <= placeDebut) return;
  int32_t premiereSemaine = 0, derniereSemaine = 0;
  bool ouvre = false;
  DecomposerPlaceAnnuelle(placeDebut, premiereSemaine, ouvre);
  DecomposerPlaceAnnuelle(placeFin - 1, derniereSemaine, ouvre);
  // The walk gets whole days: a start of 120.4 and an earlier last date of 125.0 ask for courses
  // from 120.0 to one second before 126.0. The callback returns false throughout, so that no
  // course ends the walk early.
  ParcourirCoursEleve(
      d.Eleve,
      [&] {
        const TArticleCours c = CoursCourant();
        if (c.Matiere != d.Matiere) return false;
        for (int32_t semaine = premiereSemaine; semaine <= derniereSemaine; ++semaine) {
          const int32_t place = static_cast<int32_t>(c.Place);
          if (!c.Domaine.Contient(semaine) || !EstPlaceOuvree(DonnerPlaceAnnuelle(place, semaine)) ||
              EstCoursAnnuleOuRemplaceSemaine(semaine))
            continue;
          for (int32_t k = 0; k < static_cast<int32_t>(c.Duree); ++k) {
            const int32_t annuelle = DonnerPlaceAnnuelle(place + k, semaine);
            // The weeks are a coarse filter, and a course of several places can straddle the
            // window's edge, so each place is tested. With a window of 40 to 50, a course of 3
            // places starting at 48 adds 2.
            if (annuelle < placeDebut || annuelle >= placeFin) continue;
            ++resultat.Total;
            if (!EstPlaceApresMidi(annuelle)) ++resultat.Matin;
          }
        }
        return false;
      },
      false, std::floor(debut), std::floor(std::min(dernier, d.Fin)) + FIN_DE_JOUR);
}

int32_t DonnerNombrePlacesDispense() {
  TPlacesDispense places;
  CompterPlacesDispense(places, DispenseCourante().Fin, DispenseCourante().Debut);
  return places.Total;
}

std::string DonnerTexteDureeDispense() {
  std::string texte;
  NombrePlacesVersTexteDuree(DonnerNombrePlacesDispense(), texte);
  return texte;
}

void CompterPlacesDispensesEleve(uint32_t eleve, TPlacesDispense& resultat, TDateTime dernier, TDateTime premier) {
  TableDispense().ParcourirNumeros(DonnerDispensesEleve(eleve), [&] {
    CompterPlacesDispense(resultat, dernier, premier);
    return false;
  });
}

bool EstEleveDispenseCoursEntre(int32_t dePlace, int32_t aPlace) {
  const uint32_t eleve = TableEleve().NumeroCourant();
  const TFenetrePlaces fenetre = DonnerFenetrePlaces(dePlace, aPlace);
  return ParcourirCoursEleve(
      eleve,
      [&] {
        // In each week of the window the occurrence must itself fall between the two places before
        // its date is worked out and tested. The first exempted one ends the walk, and that true
        // becomes the answer.
        for (int32_t semaine = fenetre.PremiereSemaine; semaine <= fenetre.DerniereSemaine; ++semaine)
          if (EstOccurrenceCoursDansFenetre(fenetre, semaine) &&
              EstEleveDispenseMatiereLe(eleve, CoursCourant().Matiere,
                                        DonnerDateDePlace(DonnerPlaceAnnuelle(static_cast<int32_t>(CoursCourant().Place), semaine))))
            return true;
        return false;
      },
      false, DonnerDateHeureDePlace(dePlace, false), DonnerDateHeureDePlace(aPlace, true));
}

int32_t CompterDispensesMatiere(uint32_t matiere, TDateTime debut, TDateTime fin) {
  TTableDomaine& t = TableDispense();
  int32_t nombre = 0;
  for (uint32_t numero : DispensesDeMatiere(matiere)) {
    const TArticleDispense d = CopieArticle<TArticleDispense>(t, numero);
    // Two periods meet when each starts no later than the other ends. An exemption from day 10 to
    // 20 counts for a request of 20 to 25, but not for 21 to 25.
    if (Jour(d.Debut) <= Jour(fin) && Jour(d.Fin) >= Jour(debut)) ++nombre;
  }
  return nombre;
}

void DonnerPlageDispenses(TDateTime& premier, TDateTime& dernier) {
  ParcourirDispenses([&] {
    // The caller's own values take part in the minimum and maximum, so both must be set before the
    // call.
    premier = std::min(premier, DispenseCourante().Debut);
    dernier = std::max(dernier, DispenseCourante().Fin);
    return false;
  });
}

void LimiterDispensesAnnee() {
  const double fin = Jour(ParametresBase().FinAnneeScolaire);
  ParcourirDispenses([fin] {
    TArticleDispense d = DispenseCourante();
    if (Jour(d.Fin) <= fin) return false;
    d.Fin = fin;
    // With a year ending on day 100, an exemption from 90 to 110 becomes 90 to 100, one starting
    // on 100 keeps that single day, and one from 105 to 110 is deleted.
    if (Jour(d.Debut) > fin)
      SupprimerDispense();
    else
      ModifierDispense(d);
    return false;
  });
}

std::string DonnerTextePeriodeDispense() {
  const TArticleDispense& d = DispenseCourante();
  return Traduire("KorDispenseDu") + " " + DateCourteVersTexte(d.Debut) + " " + Traduire("KorDispenseAu") + " " +
         DateCourteVersTexte(d.Fin);
}

void ImporterDispense(const TArticleDispense& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableDispense();
  if (t.Xi() == nullptr) return;
  TArticleDispense a = autre;
  a.Eleve = TraduireReferenceImport(importateur.Translateur, ".ELE", autre.Eleve);
  a.Matiere = TraduireReferenceImport(importateur.Translateur, ".MAT", autre.Matiere);
  if (a.Eleve == 0 || a.Matiere == 0) return;
  {
    TTableDomaine::TPosition position(t);
    // The search uses the translated student and subject, since key 3 holds this base's record
    // numbers. It runs in its own scope so that the table's position is restored before the
    // creation, whose new record NumeroCourant then gives below.
    if (t.Rechercher(CLE_ELEVE_MATIERE_DATES, OctetsArticle(a))) return;
  }
  if (!CreerDispense(a.Eleve, a.Matiere, a.Commentaire.Lire(), a.Debut, a.Fin)) return;
  importateur.Translateur.AjouterTraduction(".DIS", identifiant, t.NumeroCourant());
}

}  // namespace korvale
