/*
 * Loads the punishments and sanctions of a list of students into one in-memory table and answers
 * the texts, titles and sort values its two lists need. A load recreates the table with sort
 * values at 0, so a sort has to follow before key 1 gives a column's order. To draw, a caller
 * positions a rank with `PositionnerRecap`, then asks for column texts, which read the current row
 * and fetch the record behind it. Adding, positioning and walking all go through the table's
 * single row buffer, so the functions that scan it restore the position afterwards.
 */
#include "screens/discipline/KorAffRecapPunitionSanction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/EcnSaisiePunition.h"
#include "screens/general/OngletsAffichage.h"
#include "users/DroitsSession.h"

namespace korvale {

// Null while no table exists; most functions below test it before touching the row buffer.
PXi TableRecap = nullptr;
std::string ColonneTriPunitions = "1_P";
std::string ColonneTriSanctions = "1_S";

// The handle points at the row buffer itself, so the reference shows whichever row was last read
// and dies with the table. Nothing is tested here: call it with `TableRecap` non-null.
TLigneRecapPunitionSanction& LigneRecapCourante() { return *reinterpret_cast<TLigneRecapPunitionSanction*>(TableRecap); }

// Setting the pointer to null makes a second call harmless and lets the other functions see that
// there is no table.
void LibererTableRecap() {
  if (TableRecap) DetruireXi(TableRecap);
  TableRecap = nullptr;
}

// The key segments are declared by the address of fields inside the row buffer, so the table has
// to be created before they can be defined. The descending first segment puts 1 before 0: a
// punishment with sort value 900 still comes ahead of a sanction with sort value 3.
void CreerTableRecap() {
  LibererTableRecap();
  CreerXi(TableRecap, 0, sizeof(TLigneRecapPunitionSanction), 1);
  TLigneRecapPunitionSanction& l = LigneRecapCourante();
  DefinirCleXi(TableRecap, 1, 2, false);
  DefinirSegmentCleXi(TableRecap, 1, 1, &l.EstPunition, 1, ComparerOctetsDecroissant);
  DefinirSegmentCleXi(TableRecap, 1, 2, &l.ValeurTri, 4, ComparerCardinaux);
}

namespace {

// Tested before a domain table is read, since a table may be absent or have no open Xi behind it.
bool ServieRPS(const char* extension) { return DonnerTableDomaine(extension) != nullptr && DonnerTableDomaine(extension)->Xi(); }

// The rank of a record in a key of a served table (0: none or not served).
uint32_t RangRPS(const char* extension, uint32_t numero, int32_t cle) {
  // A missing reference and an unserved table both give 0, so such rows sort ahead of those with a
  // real rank.
  if (numero == 0 || !ServieRPS(extension)) return 0;
  return DonnerPositionArticleXi(DonnerTableDomaine(extension)->Xi(), numero, cle);
}

// Times of day are dropped on all three values, so a record dated 45000.75 is kept when the end
// bound is 45000.0.
bool DansBornesRPS(TDateTime date, TDateTime debut, TDateTime fin) {
  const double jour = std::floor(date);
  return jour >= std::floor(debut) && jour <= std::floor(fin);
}

// The binary search needs `tries` in ascending order; an unsorted list would miss values it holds.
// An empty list matches nothing, so a criterion without natures keeps no row.
bool ContientRPS(const std::vector<uint32_t>& tries, uint32_t valeur) {
  return std::binary_search(tries.begin(), tries.end(), valeur);
}

// The row is composed in the table's buffer, which `AjouterXi` then stores, so this overwrites
// whatever row was current. Sort value 0 leaves new rows tied within their kind until a sort runs.
void AjouterLigneRPS(uint32_t numero, bool punition) {
  TLigneRecapPunitionSanction& l = LigneRecapCourante();
  l.ValeurTri = 0;
  l.Numero = numero;
  l.EstPunition = punition ? 1 : 0;
  AjouterXi(TableRecap);
}

// A CR LF pair counts as one break: the CR is skipped and the LF becomes the space. "a\r\nb" gives
// "a b", while "a\n\nb" gives two spaces.
std::string SurUneLigneRPS(const std::string& texte) {
  std::string r;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    r += texte[i] == '\r' || texte[i] == '\n' ? ' ' : texte[i];
  }
  return r;
}

// The current row's record, read without moving the punishment's or sanction's table.
template <typename F>
std::string SurPunitionRPS(F&& texte) {
  // A sanction row answers an empty text here, so asking for a "_P" column on the wrong kind of
  // row does no harm.
  if (!TableRecap || !LigneRecapCourante().EstPunition || !ServieRPS(".PUN")) return {};
  std::string r;
  // The record is current inside the callback, which is why the text is built there and carried
  // out in `r`. If the callback does not run, `r` stays empty.
  TablePunition().SurReference(LigneRecapCourante().Numero, [&] {
    r = texte(PunitionCourante());
    return true;
  });
  return r;
}
template <typename F>
std::string SurSanctionRPS(F&& texte) {
  // Mirror of `SurPunitionRPS`: the test on the row's kind is reversed, because `Numero` is a
  // sanction number only on rows where `EstPunition` is 0.
  if (!TableRecap || LigneRecapCourante().EstPunition || !ServieRPS(".SAN")) return {};
  std::string r;
  TableSanction().SurReference(LigneRecapCourante().Numero, [&] {
    r = texte(SanctionCourante());
    return true;
  });
  return r;
}

// The brackets are added only when both parts exist, so a missing function leaves the bare name
// and a missing name never yields a lone " (function)".
std::string NomAvecFonctionRPS(std::string nom, uint32_t fonction) {
  const std::string libelle = fonction != 0 && ServieRPS(".FCT") ? DonnerLibelleFonction(fonction) : std::string();
  if (!nom.empty() && !libelle.empty()) nom += " (" + libelle + ")";
  return nom;
}

// One column: its identifier, the translation key and default of its title, and a function that
// takes no argument because it reads the table's current row.
struct TColonneTexteRPS {
  const char* Nom;
  const char* Cle;
  const char* Defaut;
  std::function<std::string()> Texte;
};

// Built once on first use and constant afterwards, so the pointers `ColonneTexteRPS` hands out
// stay valid.
const std::vector<TColonneTexteRPS>& ColonnesTexteRPS() {
  // Some literals are split after an accented letter, as in "Dur\xE9" "e", because a hexadecimal
  // escape swallows every hex digit that follows it; joined, the "e" would become part of the
  // escape.
  static const std::vector<TColonneTexteRPS> colonnes = {
      {"1_P", "KorConstDate", "Date", [] { return SurPunitionRPS([](const TArticlePunition&) { return DonnerDateDemandePunition(); }); }},
      {"2_P", "EcnAffRecapPunitionSanctionPunition", "Punition",
       [] { return SurPunitionRPS([](const TArticlePunition&) { return DonnerLibelleNaturePunitionDePunition(); }); }},
      {"3_P", "KorConstMotif", "Motif",
       [] {
         return SurPunitionRPS([](const TArticlePunition& p) {
           return p.NumeroObjetDossier != 0 && ServieRPS(".ODO") ? DonnerNomObjetDossier(p.NumeroObjetDossier) : std::string();
         });
       }},
      {"4_P", "EcnAffRecapPunitionSanctionDemandeur", "Demandeur",
       [] { return SurPunitionRPS([](const TArticlePunition&) { return DonnerTexteDemandeurRecap(TablePunition().NumeroCourant()); }); }},
      {"5_P", "EcnAffRecapPunitionSanctionDureeHeure", "Dur\xE9" "e / Heure",
       [] { return SurPunitionRPS([](const TArticlePunition&) { return DonnerTexteDureeHeureRecap(TablePunition().NumeroCourant()); }); }},
      {"6_P", "EcnAffRecapPunitionSanctionTravailAFaire", "Travail \xE0 faire",
       [] { return SurPunitionRPS([](const TArticlePunition& p) { return SurUneLigneRPS(p.CommentaireDemande.Lire()); }); }},
      {"1_S", "KorConstDate", "Date", [] { return SurSanctionRPS([](const TArticleSanction& s) { return DonnerTexteDateSanction(s); }); }},
      {"2_S", "EcnAffRecapPunitionSanctionSanction", "Sanction",
       [] { return SurSanctionRPS([](const TArticleSanction& s) { return DonnerNomNatureSanction(s); }); }},
      {"3_S", "KorConstMotif", "Motif",
       [] {
         return SurSanctionRPS([](const TArticleSanction& s) {
           return s.NumeroObjetDossier != 0 && ServieRPS(".ODO") ? DonnerNomObjetDossier(s.NumeroObjetDossier) : std::string();
         });
       }},
      {"4_S", "EcnAffRecapPunitionSanctionDecideur", "D\xE9" "cideur",
       [] {
         return SurSanctionRPS([](const TArticleSanction& s) {
           // The staff member's existence is checked before the name and function are asked for,
           // so a reference to a deleted one gives an empty text.
           if (s.NumeroAgent == 0 || !ServieRPS(".AGE") || !TableAgent().Existe(s.NumeroAgent)) return std::string();
           return NomAvecFonctionRPS(DonnerNomAgentSanction(s), DonnerFonctionDeAgent(s.NumeroAgent));
         });
       }},
      {"5_S", "KorConstPeriode", "P\xE9riode",
       [] { return SurSanctionRPS([](const TArticleSanction&) { return DonnerTexteRecapitulatifSanction(); }); }},
      {"6_S", "KorConstDuree", "Dur\xE9" "e",
       [] {
         return SurSanctionRPS([](const TArticleSanction& s) {
           // Without a nature there is no kind to look up, so this test has to come first.
           if (s.NumeroNatureSanction == 0) return std::string();
           const uint8_t genre = DonnerGenreNatureSanction(s.NumeroNatureSanction);
           // Warnings, reprimands and permanent exclusions show no length, whatever duration the
           // record holds.
           if (genre == GNS_Avertissement || genre == GNS_Blame || genre == GNS_ExclusionDefinitive) return std::string();
           return DonnerTexteDureeSanction();
         });
       }},
      {"7_S", "EcnAffRecapPunitionSanctionCommentaire", "Commentaire",
       [] { return SurSanctionRPS([](const TArticleSanction& s) { return SurUneLigneRPS(s.Commentaire.Lire()); }); }},
  };
  return colonnes;
}

// Exact match on the name; null for an unknown column, which both callers turn into an empty
// string.
const TColonneTexteRPS* ColonneTexteRPS(const std::string& nom) {
  for (const TColonneTexteRPS& c : ColonnesTexteRPS())
    if (nom == c.Nom) return &c;
  return nullptr;
}

// Rewrites the sort value of every row of one kind; `valeur` answers false to leave the order.
void TrierRPS(bool punitions, const std::function<bool(uint32_t numero, uint32_t& valeur)>& valeur) {
  // Rows are visited by record number, not along key 1: writing a sort value moves the row in that
  // key, and a walk along it could meet rows twice or skip some. The guard puts the current row
  // back at the end.
  if (!TableRecap) return;
  TGardePositionXi garde(TableRecap);
  const uint32_t n = DonnerNombreArticlesXi(TableRecap);
  for (uint32_t numero = 1; numero <= n; ++numero) {
    TLigneRecapPunitionSanction l{};
    if (!CopierArticleXi(TableRecap, numero, &l) || (l.EstPunition != 0) != punitions) continue;
    // The column is the same for the whole walk, so a refusal comes at the first row of the kind,
    // before anything has been rewritten.
    if (!valeur(l.Numero, l.ValeurTri)) return;
    ModifierArticleXi(TableRecap, numero, &l);
  }
}

// Records of the same day tie whatever their time. A zero or negative date gives 0, which also
// avoids converting a negative number to unsigned.
uint32_t JoursRPS(TDateTime date) { return date > 0 ? uint32_t(std::floor(date)) : 0; }

}  // namespace

void RemplirTableRecap(bool avecPunitions, bool avecSanctions, TDateTime debut, TDateTime fin,
                       const std::vector<uint32_t>& eleves) {
  // Created before the student table is tested, so callers get an empty table rather than none
  // when students are not served.
  CreerTableRecap();
  const TFiltrePunitions& criteres = FiltrePunitionsDateDemande();
  TFiltreSanctions& criteresSanctions = FiltreSanctions();
  if (!ServieRPS(".ELE")) return;
  for (uint32_t eleve : eleves) {
    // The sanction walk takes no student number and works on the current student, hence the
    // positioning around both walks. A student listed twice would have the rows added twice.
    TableEleve().SurReference(eleve, [&] {
      // This writes to the shared sanction filter. The rows themselves are tested against `debut`
      // and `fin`, which may be the selected period rather than these dates.
      criteresSanctions.Debut = criteres.DebutDemande;
      criteresSanctions.Fin = criteres.FinDemande;
      if (avecPunitions && ServieRPS(".PUN"))
        ParcourirPunitionsEleve(eleve, [&] {
          const TArticlePunition& p = PunitionCourante();
          if (DansBornesRPS(p.DateDemande, debut, fin) && ContientRPS(criteres.Natures, p.NumeroNaturePunition))
            AjouterLigneRPS(TablePunition().NumeroCourant(), true);
          // False lets the walk go on to the next record.
          return false;
        });
      if (avecSanctions && ServieRPS(".SAN"))
        ParcourirSanctionsEleveCourant([&] {
          const TArticleSanction& s = SanctionCourante();
          if (DansBornesRPS(s.DateSanction, debut, fin) && ContientRPS(criteresSanctions.Natures, s.NumeroNatureSanction))
            AjouterLigneRPS(TableSanction().NumeroCourant(), false);
          return false;
        });
      return true;
    });
  }
}

void RemplirTableRecap(bool avecPunitions, bool avecSanctions, bool periodeCourante) {
  TDateTime debut = FiltrePunitionsDateDemande().DebutDemande, fin = FiltrePunitionsDateDemande().FinDemande;
  // The selected period replaces the criteria's dates for the row bounds only; the criteria keep
  // their own.
  if (periodeCourante) {
    TDescriptionPeriode periode;
    DonnerDatesPeriodeSelectionnee(periode);
    debut = periode.Debut;
    fin = periode.Fin;
  }
  RemplirTableRecap(avecPunitions, avecSanctions, debut, fin, DonnerSelectionListeAnnexe(5));
}

uint32_t NombreClassesCritereRecap() {
  return EstModeProfesseur() ? DonnerNombreClassesVisibles() : DonnerNombreClasses();
}

int32_t NombrePunitionsRecap() {
  if (!TableRecap) return 0;
  TGardePositionXi garde(TableRecap);
  int32_t n = 0;
  // Key 1 puts punishments first, so the walk can stop at the first sanction.
  for (bool ok = LirePremierXi(TableRecap, 1); ok && LigneRecapCourante().EstPunition; ok = LireSuivantXi(TableRecap, 1)) ++n;
  return n;
}

int32_t NombreSanctionsRecap() {
  // Whatever is not a punishment is a sanction: 5 rows with 2 punishments leave 3.
  return TableRecap ? int32_t(DonnerNombreArticlesXi(TableRecap)) - NombrePunitionsRecap() : 0;
}

bool PositionnerRecap(uint32_t rang) {
  // Rank 0 and ranks past the row count are refused before the table is asked to move.
  return TableRecap && rang >= 1 && rang <= DonnerNombreArticlesXi(TableRecap) && PositionnerXi(TableRecap, 1, rang);
}

std::string DonnerTexteColonneRecap(const std::string& colonne) {
  const TColonneTexteRPS* c = ColonneTexteRPS(colonne);
  return c ? c->Texte() : std::string();
}

std::string DonnerTitreColonneRecap(const std::string& colonne) {
  const TColonneTexteRPS* c = ColonneTexteRPS(colonne);
  return c ? TraduireCleOuDefaut(c->Cle, c->Defaut) : std::string();
}

// The names must match those in `ColonnesTexteRPS`, or the column would have neither title nor
// text.
const std::vector<TColonneRecap>& ColonnesRecapPunitions() {
  static const std::vector<TColonneRecap> c = {{"1_P", 80}, {"2_P", 80}, {"3_P", 80}, {"4_P", 120}, {"5_P", 100}, {"6_P", 120}};
  return c;
}
const std::vector<TColonneRecap>& ColonnesRecapSanctions() {
  static const std::vector<TColonneRecap> c = {{"1_S", 80},  {"2_S", 80}, {"3_S", 80}, {"4_S", 120},
                                               {"5_S", 120}, {"6_S", 80}, {"7_S", 120}};
  return c;
}

// Stops at the first character that is not a digit: "6_P" gives 6 and "_P" gives 0, a number
// neither sort accepts.
int32_t NumeroColonneRecap(const std::string& colonne) {
  int32_t n = 0;
  for (char c : colonne) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string DonnerTexteDemandeurRecap(uint32_t punition) {
  const TArticlePunition p = CopiePunition(punition);
  std::string nom;
  // The teacher comes first. The staff member is tried when there is no teacher number, and also
  // when the teacher cannot be found.
  if (p.NumeroProfesseurDemandeur != 0 && ServieRPS(".PRO") && TableProfesseur().Existe(p.NumeroProfesseurDemandeur))
    nom = DonnerNomProfesseurDeReference(p.NumeroProfesseurDemandeur, false, 0);
  else if (p.NumeroAgentDemandeur != 0 && ServieRPS(".AGE") && TableAgent().Existe(p.NumeroAgentDemandeur))
    nom = DonnerNomAgentFormateDeArticle(p.NumeroAgentDemandeur, 0, false, false);
  if (nom.empty()) return {};
  const std::string fonction = DonnerFonctionDemandeurPunition(punition);
  return fonction.empty() ? nom : nom + " (" + fonction + ")";
}

std::string DonnerTexteDureeHeureRecap(uint32_t punition) {
  const TArticlePunition p = CopiePunition(punition);
  const uint8_t genre = p.NumeroNaturePunition != 0 ? DonnerGenreNaturePunition(p.NumeroNaturePunition) : uint8_t(GNP_Autre);
  if (genre == GNP_ExclusionCours) {
    // The fraction of the day times 1440 gives minutes: 0.34375 gives 495, shown as "8h15".
    // Rounding keeps a fraction stored slightly low from losing a minute.
    const double heure = DonnerDateHeureDePlace(p.PlaceExclusion, false);
    const int32_t minutes = int32_t(std::lround((heure - std::floor(heure)) * 1440));
    char debut[16];
    std::snprintf(debut, sizeof debut, "%dh%02d", minutes / 60, minutes % 60);
    // For this kind the duration counts time slots, so it is multiplied by the grid's step to get
    // minutes; for the other kinds it is already in minutes.
    return std::string(debut) + " - " + TexteDureeMinutes(p.DureePunition * ParametresBase().GrilleHoraire.PasHoraire);
  }
  return p.DureePunition > 0 ? TexteDureeMinutes(p.DureePunition) : std::string();
}

void TrierPunitionsRecap(int32_t colonne) {
  TrierRPS(true, [colonne](uint32_t numero, uint32_t& valeur) {
    const TArticlePunition p = CopiePunition(numero);
    switch (colonne) {
      case 1: valeur = JoursRPS(p.DateDemande); return true;
      case 2: valeur = RangRPS(".NAP", p.NumeroNaturePunition, 3); return true;
      case 3: valeur = RangRPS(".ODO", p.NumeroObjetDossier, 2); return true;
      case 4:
        // Teachers and staff in one sequence: a teacher's rank less one, a staff member's rank.
        if (p.NumeroProfesseurDemandeur != 0) {
          const uint32_t r = RangRPS(".PRO", p.NumeroProfesseurDemandeur, 7);
          // The test keeps a rank of 0 from wrapping to the largest unsigned value, which would
          // send the row to the end.
          valeur = r > 0 ? r - 1 : 0;
        } else {
          valeur = RangRPS(".AGE", p.NumeroAgentDemandeur, 3);
        }
        return true;
      // Negative durations are brought to 0 before the unsigned conversion, for the same reason.
      case 5: valeur = uint32_t(std::max(0, p.DureePunition)); return true;
      // Column 6, free text, has no sort value and ends here like any unknown number.
      default: return false;
    }
  });
}

void TrierSanctionsRecap(int32_t colonne) {
  TrierRPS(false, [colonne](uint32_t numero, uint32_t& valeur) {
    if (!ServieRPS(".SAN")) return false;
    const TArticleSanction s = CopieArticle<TArticleSanction>(TableSanction(), numero);
    switch (colonne) {
      case 1: valeur = JoursRPS(s.DateSanction); return true;
      case 2: valeur = RangRPS(".NAS", s.NumeroNatureSanction, 3); return true;
      case 3: valeur = RangRPS(".ODO", s.NumeroObjetDossier, 2); return true;
      case 4: valeur = RangRPS(".AGE", s.NumeroAgent, 3); return true;
      // The period column sorts on its start date, not on the text it shows.
      case 5: valeur = JoursRPS(s.DateDebut); return true;
      case 6: valeur = s.DureeSanction > 0 ? uint32_t(s.DureeSanction) : 0; return true;
      default: return false;
    }
  });
}

}  // namespace korvale
